// The exact instructions: field values by their field names, written where the
// format's elements lose them and read back over them; and the ExactRow and ExactHead
// elements of earlier versions, which hold the same names as attributes.
#include "XmlExactFields.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/XmlInstructionValues.h"
#include "document/XmlNodes.h"

namespace koltra::xml {
namespace {

constexpr int kFortNoIndex = 17;  // HeadFieldName index of the schedule number

// The field number of a row field name, 0 for any other name. Only the names that
// begin with the same letter are compared: every exact value is looked up here.
int RowFieldNumber(std::string_view name) {
  struct Names {
    std::array<std::string_view, kRowFieldCount + 1> byNumber{};
    std::array<std::uint32_t, 256> byFirst{};  // bit n: field n begins with the letter
  };
  static const Names names = [] {
    Names all;
    for (int no = 1; no <= kRowFieldCount; ++no) {
      const std::string_view fieldName = RowFieldName(no);
      all.byNumber[static_cast<std::size_t>(no)] = fieldName;
      all.byFirst[static_cast<unsigned char>(fieldName.front())] |= std::uint32_t{1} << no;
    }
    return all;
  }();
  if (name.empty()) return 0;
  for (std::uint32_t candidates = names.byFirst[static_cast<unsigned char>(name.front())];
       candidates != 0; candidates &= candidates - 1) {
    const int no = std::countr_zero(candidates);
    if (names.byNumber[static_cast<std::size_t>(no)] == name) return no;
  }
  return 0;
}

// The head field index of a head field name that an ExactHead may carry, -1 otherwise.
int HeadFieldIndex(std::string_view name) {
  for (int index = 0; index < kHeadFieldCount; ++index) {
    if (index != kFortNoIndex && HeadFieldName(index) == name) return index;
  }
  return -1;
}

// The format reads one group of pieces as a total of pieces and empties both
// counts; that is its rule, not a loss, so such counts are not carried. Counts that
// say anything else (no pieces, a "DIFF" mark) are.
bool AreSingleGroupCounts(const ScheduleRow& row, const ScheduleRow& readBack, int no) {
  return (no == kFieldNoGrps || no == kFieldNoStpGrp) && readBack.NoGrps.empty() &&
         readBack.NoStpGrp.empty() && ReadInt(Trim(row.NoGrps), 1) == 1 &&
         ReadInt(Trim(row.NoStpGrp), 0) > 0;
}

// A value of the row that the reading of the elements did not give back.
bool IsLost(const ScheduleRow& row, const ScheduleRow& readBack, int no, std::string_view text,
            std::string_view readText) {
  return text != readText && !AreSingleGroupCounts(row, readBack, no);
}

}  // namespace

void WriteExactRow(XmlTextWriter& out, int rowId, const ScheduleRow& row,
                   const ScheduleRow& readBack) {
  const auto texts = RowFieldViews(row);
  const auto readTexts = RowFieldViews(readBack);
  std::array<bool, kRowFieldCount> lost{};
  bool anyLost = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    lost[i] = IsLost(row, readBack, static_cast<int>(i) + 1, texts[i], readTexts[i]);
    anyLost |= lost[i];
  }
  // Equal numbers of the same sign write the same text; only others are formatted to
  // compare.
  const bool sameWeight =
      row.Weight == readBack.Weight && std::signbit(row.Weight) == std::signbit(readBack.Weight);
  const bool weightDiffers = !sameWeight && FormatReal(row.Weight) != FormatReal(readBack.Weight);
  const bool differs = anyLost || weightDiffers || row.LoadWidth != readBack.LoadWidth ||
                       row.LoadLength != readBack.LoadLength || row.RowKind != readBack.RowKind;
  if (!differs) return;

  InstructionValues values;
  values.Add("RowId", rowId);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (lost[i]) values.AddField(RowFieldName(static_cast<int>(i) + 1), texts[i]);
  }
  if (weightDiffers) values.Add("Weight", FormatReal(row.Weight));
  if (row.LoadWidth != readBack.LoadWidth) values.Add("LoadWidth", row.LoadWidth);
  if (row.LoadLength != readBack.LoadLength) values.Add("LoadLength", row.LoadLength);
  // The kind comes along with any change: the classifier, run again on the exact
  // fields, then starts from what the row was.
  values.Add("RowKind", row.RowKind);
  out.Instruction(kExactTarget, values.Text());
}

void WriteExactHead(XmlTextWriter& out, const SchedulePage& page, const SchedulePage& readBack) {
  bool differs = false;
  for (int index = 0; index < kHeadFieldCount && !differs; ++index)
    differs = index != kFortNoIndex && HeadFieldText(page, index) != HeadFieldText(readBack, index);
  if (!differs) return;

  InstructionValues values;
  for (int index = 0; index < kHeadFieldCount; ++index) {
    std::string_view text = HeadFieldText(page, index);
    if (index != kFortNoIndex && text != HeadFieldText(readBack, index))
      values.AddField(HeadFieldName(index), text);
  }
  out.Instruction(kExactTarget, values.Text());
}

bool IsExactInstruction(pugi::xml_node node) {
  return node.type() == pugi::node_pi && IsText(kExactTarget, node.name());
}

namespace {

// Hands each name and UTF-8 value of an exact instruction, or of the attributes of
// an element of an earlier version, to `use`.
template <typename Use>
void ForEachExactValue(pugi::xml_node node, Use&& use) {
  if (node.type() == pugi::node_pi) {
    ForEachInstructionValue(node.value(), use);
    return;
  }
  for (pugi::xml_attribute attribute : node.attributes()) use(attribute.name(), attribute.value());
}

// The values of one row's exact instruction or element, gathered before its row
// number is known: the last value of a name counts, as it would stored one by one.
// The fields are kept as the node holds them (views into the parsed document, an
// instruction's still with its "%" escapes) and decoded only into the row.
class ExactRowValues {
 public:
  explicit ExactRowValues(bool encoded) : encoded_(encoded) {}

  int RowId() const { return rowId_; }
  void SetRowId(int rowId) { rowId_ = rowId; }

  void Take(std::string_view name, std::string_view raw) {
    if (const int no = RowFieldNumber(name); no > 0) {
      fields_[static_cast<std::size_t>(no)] = raw;
      fieldsGiven_ |= std::uint32_t{1} << no;
    } else if (name == "RowId") {
      rowId_ = ReadInt(Decoded(raw), 0);
    } else if (name == "Weight") {
      weight_ = StrToFloatTolerant(Decoded(raw), 0.0);
    } else if (name == "LoadWidth") {
      loadWidth_ = ReadInt(Decoded(raw), 0);
    } else if (name == "LoadLength") {
      loadLength_ = ReadInt(Decoded(raw), 0);
    } else if (name == "RowKind") {
      rowKind_ = ReadInt(Decoded(raw), 0);
    }
  }

  void PutInto(ScheduleRow& row) {
    for (std::uint32_t given = fieldsGiven_; given != 0; given &= given - 1) {
      const int no = std::countr_zero(given);
      AsField(Decoded(fields_[static_cast<std::size_t>(no)]),
              [&row, no](std::string_view text) { SetRowField(row, no, text); });
    }
    if (weight_) row.Weight = *weight_;
    if (loadWidth_) row.LoadWidth = *loadWidth_;
    if (loadLength_) row.LoadLength = *loadLength_;
    if (rowKind_) row.RowKind = *rowKind_;
  }

 private:
  // The UTF-8 a value stands for; valid until the next value is decoded.
  std::string_view Decoded(std::string_view raw) {
    return encoded_ ? DecodedInstructionValue(raw, storage_) : raw;
  }

  bool encoded_;
  int rowId_ = 0;
  std::array<std::string_view, kRowFieldCount + 1> fields_{};
  std::uint32_t fieldsGiven_ = 0;  // bit n: field n
  std::optional<double> weight_;
  std::optional<std::int32_t> loadWidth_;
  std::optional<std::int32_t> loadLength_;
  std::optional<std::int32_t> rowKind_;
  std::string storage_;
};

}  // namespace

int ReadExactRow(pugi::xml_node node, SchedulePage& page) {
  // One reading of the values: the row number may stand anywhere among them.
  const bool instruction = node.type() == pugi::node_pi;
  ExactRowValues values(instruction);
  if (instruction) {
    const std::string_view text = node.value();
    std::size_t at = 0;
    std::string_view name;
    std::string_view raw;
    while (NextInstructionValue(text, at, name, raw)) values.Take(name, raw);
  } else {
    for (pugi::xml_attribute attribute : node.attributes())
      values.Take(attribute.name(), attribute.value());
    // An element of an earlier version names its row in its first RowId attribute.
    values.SetRowId(ReadInt(node.attribute("RowId").value(), 0));
  }
  if (values.RowId() < 1 || values.RowId() > kRowsPerPage) return 0;
  values.PutInto(page.Row(values.RowId()));
  return values.RowId();
}

void ReadExactHead(pugi::xml_node node, SchedulePage& page) {
  ForEachExactValue(node, [&page](std::string_view name, std::string_view value) {
    const int index = HeadFieldIndex(name);
    if (index >= 0)
      AsField(value, [&page, index](std::string_view text) { SetHeadField(page, index, text); });
  });
}

}  // namespace koltra::xml
