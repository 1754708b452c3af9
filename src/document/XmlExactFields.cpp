// The ExactRow and ExactHead elements: field values by their field names as
// attributes, written where the format's elements lose them and read back over them.
#include "XmlExactFields.h"

#include <string>
#include <string_view>

#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "document/XmlNodes.h"

namespace koltra::xml {
namespace {

constexpr int kFortNoIndex = 17;  // HeadFieldName index of the schedule number

// The field number of a row field name, 0 for any other name.
int RowFieldNumber(std::string_view name) {
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (RowFieldName(no) == name) return no;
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
bool IsLost(const ScheduleRow& row, const ScheduleRow& readBack, int no) {
  return RowFieldText(row, no) != RowFieldText(readBack, no) &&
         !AreSingleGroupCounts(row, readBack, no);
}

}  // namespace

void WriteExactRow(XmlTextWriter& out, int rowId, const ScheduleRow& row,
                   const ScheduleRow& readBack) {
  const std::string weight = FormatReal(row.Weight);
  const bool weightDiffers = weight != FormatReal(readBack.Weight);
  bool differs = weightDiffers || row.LoadWidth != readBack.LoadWidth ||
                 row.LoadLength != readBack.LoadLength || row.RowKind != readBack.RowKind;
  for (int no = 1; no <= kRowFieldCount && !differs; ++no) differs = IsLost(row, readBack, no);
  if (!differs) return;

  out.Open("ExactRow");
  out.Attribute("RowId", rowId);
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (IsLost(row, readBack, no)) out.FieldAttribute(RowFieldName(no), RowFieldText(row, no));
  }
  if (weightDiffers) out.Attribute("Weight", weight);
  if (row.LoadWidth != readBack.LoadWidth) out.Attribute("LoadWidth", row.LoadWidth);
  if (row.LoadLength != readBack.LoadLength) out.Attribute("LoadLength", row.LoadLength);
  // The kind comes along with any change: the classifier, run again on the exact
  // fields, then starts from what the row was.
  out.Attribute("RowKind", row.RowKind);
  out.Close();
}

void WriteExactHead(XmlTextWriter& out, const SchedulePage& page, const SchedulePage& readBack) {
  bool differs = false;
  for (int index = 0; index < kHeadFieldCount && !differs; ++index)
    differs = index != kFortNoIndex && HeadFieldText(page, index) != HeadFieldText(readBack, index);
  if (!differs) return;

  out.Open("ExactHead");
  for (int index = 0; index < kHeadFieldCount; ++index) {
    std::string_view text = HeadFieldText(page, index);
    if (index != kFortNoIndex && text != HeadFieldText(readBack, index))
      out.FieldAttribute(HeadFieldName(index), text);
  }
  out.Close();
}

void ReadExactRow(pugi::xml_node element, SchedulePage& page) {
  const int index = ReadInt(element.attribute("RowId").value(), 0);
  if (index < 1 || index > kRowsPerPage) return;
  ScheduleRow& row = page.Row(index);
  for (pugi::xml_attribute attribute : element.attributes()) {
    const std::string_view name = attribute.name();
    const char* value = attribute.value();
    if (const int no = RowFieldNumber(name); no > 0) {
      SetRowField(row, no, Utf8ToCp1252(value));
    } else if (name == "Weight") {
      row.Weight = StrToFloatTolerant(value, 0.0);
    } else if (name == "LoadWidth") {
      row.LoadWidth = ReadInt(value, 0);
    } else if (name == "LoadLength") {
      row.LoadLength = ReadInt(value, 0);
    } else if (name == "RowKind") {
      row.RowKind = ReadInt(value, 0);
    }
  }
}

void ReadExactHead(pugi::xml_node element, SchedulePage& page) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    const int index = HeadFieldIndex(attribute.name());
    if (index >= 0) SetHeadField(page, index, Utf8ToCp1252(attribute.value()));
  }
}

}  // namespace koltra::xml
