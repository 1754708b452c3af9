/*
 * Gives access to a ScheduleRow's 26 fixed-size texts by field number: one switch hands the
 * matching member to a callable, and reading, writing and asking a field's capacity all go through
 * it after a range check. It also fills the shape engine's all-text row from a row, and resets
 * rows and pages to their defaults.
 */
#include "ScheduleRecords.h"

#include <array>

namespace koltra {
namespace {

// Visits the field `no` of a row with a callable taking the FixedText by reference.
template <typename Row, typename Fn>
auto WithRowField(Row& row, int no, Fn&& fn) {
  // Any number without its own case lands on Revision, so every caller checks ValidField first or
  // field 26 would be read or overwritten. The return type is deduced from all branches, so the
  // callable must give the same type for every field, which is why the capacity lambda casts to
  // int.
  switch (no) {
    case kFieldType:
      return fn(row.Type);
    case kFieldLitt:
      return fn(row.Litt);
    case kFieldStlSort:
      return fn(row.StlSort);
    case kFieldNoGrps:
      return fn(row.NoGrps);
    case kFieldNoStpGrp:
      return fn(row.NoStpGrp);
    case kFieldTotal:
      return fn(row.Total);
    case kFieldDim:
      return fn(row.Dim);
    case kFieldLength:
      return fn(row.Length);
    case kFieldEnd1:
      return fn(row.End1);
    case kFieldA:
      return fn(row.A);
    case kFieldB:
      return fn(row.B);
    case kFieldC:
      return fn(row.C);
    case kFieldD:
      return fn(row.D);
    case kFieldE:
      return fn(row.E);
    case kFieldF:
      return fn(row.F);
    case kFieldG:
      return fn(row.G);
    case kFieldEnd2:
      return fn(row.End2);
    case kFieldX:
      return fn(row.X);
    case kFieldY:
      return fn(row.Y);
    case kFieldV:
      return fn(row.V);
    case kFieldS:
      return fn(row.S);
    case kFieldT:
      return fn(row.T);
    case kFieldU:
      return fn(row.U);
    case kFieldR:
      return fn(row.R);
    case kFieldRemarks:
      return fn(row.Remarks);
    default:
      return fn(row.Revision);
  }
}

// Indexed by field number minus one, in the order of the RowField enum.
constexpr std::array<std::string_view, kRowFieldCount> kRowFieldNames = {
    "Type", "Litt", "StlSort", "NoGrps", "NoStpGrp", "Total", "Dim",     "Length",  "End1",
    "A",    "B",    "C",       "D",      "E",        "F",     "G",       "End2",    "X",
    "Y",    "V",    "S",       "T",      "U",        "R",     "Remarks", "Revision"};

bool ValidField(int no) {
  return no >= 1 && no <= kRowFieldCount;
}

}  // namespace

std::string_view RowFieldText(const ScheduleRow& row, int no) {
  if (!ValidField(no)) return {};
  return WithRowField(row, no, [](const auto& field) { return field.view(); });
}

void SetRowField(ScheduleRow& row, int no, std::string_view text) {
  if (!ValidField(no)) return;
  WithRowField(row, no, [text](auto& field) { field.assign(text); });
}

int RowFieldCapacity(int no) {
  if (!ValidField(no)) return 0;
  // A default row only serves to reach the member of the right FixedText size.
  ScheduleRow row;
  return WithRowField(row, no,
                      [](const auto& field) { return static_cast<int>(field.capacity()); });
}

std::string_view RowFieldName(int no) {
  // For example, number 7 reads index 6, "Dim".
  return ValidField(no) ? kRowFieldNames[static_cast<std::size_t>(no - 1)] : std::string_view();
}

EngineRowText CommonFromRow(const ScheduleRow& row) {
  EngineRowText common;
  CopyRowToCommon(row, common);
  return common;
}

void CopyRowToCommon(const ScheduleRow& row, EngineRowText& common) {
  // Assigned in place: the texts keep the room they had.
  const auto fields = RowFieldViews(row);
  // Field number i + 1 goes to ItemArray[i], which is what Item(no) reads.
  for (std::size_t i = 0; i < fields.size(); ++i) common.ItemArray[i].assign(fields[i]);
  // Every engine-only member is reset so that a reused object carries nothing over from the
  // previous row.
  common.MarkNo = 0;
  common.MarkSubNo = 0;
  common.Weight = row.Weight;
  common.RowKind = row.RowKind;
  common.Flag = false;
  common.MarkText.clear();
  common.Carried = 0;
  common.SumNote1.clear();
  common.SumNote2.clear();
  common.LoadWidth = row.LoadWidth;
  common.LoadLength = row.LoadLength;
  common.RadiusControl = row.RadiusControl;
}

void ClearRow(ScheduleRow& row) {
  row = ScheduleRow{};
}

void ClearPage(SchedulePage& page) {
  // A fresh page has the concrete values 15 and 17; they are zeroed afterwards.
  page = SchedulePage{};
  page.ConcreteCoverFactor10 = 0;
  page.ConcreteFctk10 = 0;
}

}  // namespace koltra
