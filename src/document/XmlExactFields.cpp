// The exact instructions: field values by their field names, written where the
// format's elements lose them and read back over them; and the ExactRow and ExactHead
// elements of earlier versions, which hold the same names as attributes.
#include "XmlExactFields.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "document/XmlInstructionValues.h"
#include "document/XmlNodes.h"

namespace koltra::xml {
namespace {

constexpr int kFortNoIndex = 17;  // HeadFieldName index of the schedule number

// The field number of a row field name, 0 for any other name.
int RowFieldNumber(std::string_view name) {
  static const std::array<std::string_view, kRowFieldCount> names = [] {
    std::array<std::string_view, kRowFieldCount> all;
    for (int no = 1; no <= kRowFieldCount; ++no)
      all[static_cast<std::size_t>(no - 1)] = RowFieldName(no);
    return all;
  }();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i) + 1;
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
struct ExactRowValues {
  int rowId = 0;
  ScheduleRow fields;
  std::uint32_t fieldsGiven = 0;  // bit n: field n
  std::optional<double> weight;
  std::optional<std::int32_t> loadWidth;
  std::optional<std::int32_t> loadLength;
  std::optional<std::int32_t> rowKind;

  void Take(std::string_view name, std::string_view value) {
    if (const int no = RowFieldNumber(name); no > 0) {
      SetRowField(fields, no, Utf8ToCp1252(value));
      fieldsGiven |= std::uint32_t{1} << no;
    } else if (name == "RowId") {
      rowId = ReadInt(value, 0);
    } else if (name == "Weight") {
      weight = StrToFloatTolerant(value, 0.0);
    } else if (name == "LoadWidth") {
      loadWidth = ReadInt(value, 0);
    } else if (name == "LoadLength") {
      loadLength = ReadInt(value, 0);
    } else if (name == "RowKind") {
      rowKind = ReadInt(value, 0);
    }
  }

  void PutInto(ScheduleRow& row) const {
    for (int no = 1; no <= kRowFieldCount; ++no) {
      if ((fieldsGiven >> no & 1u) != 0) SetRowField(row, no, RowFieldText(fields, no));
    }
    if (weight) row.Weight = *weight;
    if (loadWidth) row.LoadWidth = *loadWidth;
    if (loadLength) row.LoadLength = *loadLength;
    if (rowKind) row.RowKind = *rowKind;
  }
};

}  // namespace

void ReadExactRow(pugi::xml_node node, SchedulePage& page) {
  // One reading of the values: the row number may stand anywhere among them.
  ExactRowValues values;
  ForEachExactValue(
      node, [&values](std::string_view name, std::string_view value) { values.Take(name, value); });
  // An element of an earlier version names its row in its first RowId attribute.
  if (node.type() != pugi::node_pi) values.rowId = ReadInt(node.attribute("RowId").value(), 0);
  if (values.rowId < 1 || values.rowId > kRowsPerPage) return;
  values.PutInto(page.Row(values.rowId));
}

void ReadExactHead(pugi::xml_node node, SchedulePage& page) {
  ForEachExactValue(node, [&page](std::string_view name, std::string_view value) {
    const int index = HeadFieldIndex(name);
    if (index >= 0) SetHeadField(page, index, Utf8ToCp1252(value));
  });
}

}  // namespace koltra::xml
