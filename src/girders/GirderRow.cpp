// Girder rows: which field holds which girder value.
//
// Row field  girder value           Row field  girder value
// Type       "SB" / "SBE"           A, B       DesiredLength, Height
// Litt       Mark                   C, D       Radius, DesiredWidth
// StlSort    top bar grade          G          bottom bar grade (blank: the top's)
// Total      NrGirders              X, Y       bottom, diagonal bar diameter code
// Dim        top bar diameter code  V S T U    heat treated, painted, half step, even top
// Length     ActualLength           Remarks    Notes
#include "girders/GirderRow.h"

#include <exception>
#include <string>
#include <string_view>

#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "girders/DiameterCode.h"
#include "girders/GirderWeights.h"

namespace koltra {
namespace {

constexpr std::string_view kSingleCode = "SBE";
constexpr std::string_view kDoubleCode = "SB";
constexpr int kLargestTotal = 99999;  // what the five characters of Total hold

bool IsChecked(std::string_view field) {
  return UpperSwedish(TrimView(field)) == "X";
}

std::string_view CheckMark(bool checked) {
  return checked ? "X" : "-";
}

int IntegerOf(std::string_view field) {
  return StrToIntDefault(field, 0);
}

bool SameGrade(std::string_view a, std::string_view b) {
  return UpperSwedish(TrimView(a)) == UpperSwedish(TrimView(b));
}

// An empty row, or one where only a girder code has been typed so far: the
// girder starts from the defaults. Rows that hold anything else are read, so
// that what the user wrote is never replaced by defaults. The grid classifies a
// row as soon as its code is typed, so a bare code may already carry the girder kind.
bool IsEmptyGirderRow(const ScheduleRow& row) {
  if (!IsEmptyRow(row.RowKind) && !IsLatticeGirder(row.RowKind)) return false;
  for (int no = kFieldLitt; no <= kFieldRevision; ++no) {
    if (!TrimView(RowFieldText(row, no)).empty()) return false;
  }
  return true;
}

// Total when it holds a count, otherwise groups times pieces per group.
int GirderCount(const ScheduleRow& row) {
  const int total = IntegerOf(row.Total);
  if (total > 0) return total;
  return IntegerOf(row.NoGrps) * IntegerOf(row.NoStpGrp);
}

// The g column is narrower than a grade: a blank g means the top bar's grade,
// and a grade cut to its width is made whole again.
std::string BottomGrade(const ScheduleRow& row) {
  if (TrimView(row.G).empty()) return row.StlSort.str();
  return WholeGirderGrade(row.G);
}

// What g holds: the bottom bar's grade. One longer than the column is left out when
// it is the top bar's, as a blank g reads as that; a different one is kept cut to the
// column, and BottomGrade makes it whole again, so the row reads back the same girder.
std::string BottomGradeText(const Girder& girder) {
  const std::string_view grade = TrimView(girder.BottomBar.SteelGrade);
  const bool fits = grade.size() <= decltype(ScheduleRow::G)::kCapacity;
  if (!fits && SameGrade(grade, girder.TopBar.SteelGrade)) return {};
  return std::string(grade);
}

void WriteCounts(int count, ScheduleRow& row) {
  // A count too large for Total is left to groups and pieces per group.
  row.Total = count <= kLargestTotal ? std::to_string(count) : std::string();
  if (IntegerOf(row.NoGrps) * IntegerOf(row.NoStpGrp) != count) {
    row.NoGrps.clear();
    row.NoStpGrp.clear();
  }
}

void WriteGirder(const Girder& girder, ScheduleRow& row) {
  row.Type = girder.IsSingle() ? kSingleCode : kDoubleCode;
  row.Litt = girder.Mark;
  row.StlSort = girder.TopBar.SteelGrade;
  row.G = BottomGradeText(girder);
  WriteCounts(girder.NrGirders, row);
  row.Dim = std::to_string(girder.TopBar.Dimension);
  row.Length = std::to_string(girder.ActualLength);
  row.End1.clear();
  row.A = std::to_string(girder.DesiredLength);
  row.B = std::to_string(girder.Height);
  row.C = std::to_string(girder.Radius);
  row.D = std::to_string(girder.DesiredWidth);
  row.X = std::to_string(girder.BottomBar.Dimension);
  row.Y = std::to_string(girder.DiagonalBar.Dimension);
  row.V = CheckMark(girder.HeatTreat);
  row.S = CheckMark(girder.Paint);
  row.T = CheckMark(girder.HalfStep);
  row.U = CheckMark(girder.EvenTop);
  row.Remarks = girder.Notes;
  row.Calculated = girder.GirderWeight > 0.0001 && girder.ActualLength == girder.DesiredLength;
  row.Weight = row.Calculated ? girder.GirderWeight : 0.0;
  row.RowKind = kKindLatticeGirder;
}

}  // namespace

bool RowToGirder(const ScheduleRow& row, Girder& girder) {
  if (IsEmptyGirderRow(row)) {
    GirderDefaults(girder);
    if (TrimView(row.Type) == kSingleCode) girder.GirderType = kGirderSingle;
    return true;
  }
  girder.Designation.clear();
  girder.Mark = row.Litt.str();
  girder.Notes = row.Remarks.str();
  girder.NrGirders = GirderCount(row);
  girder.GirderWeight = 0.0;
  girder.GirderType = TrimView(row.Type) == kSingleCode ? kGirderSingle : kGirderDouble;
  girder.EvenTop = IsChecked(row.U);
  girder.HeatTreat = IsChecked(row.V);
  girder.Paint = IsChecked(row.S);
  girder.HalfStep = IsChecked(row.T);
  girder.Height = IntegerOf(row.B);
  girder.DesiredLength = IntegerOf(row.A);
  girder.DesiredWidth = IntegerOf(row.D);
  girder.Radius = IntegerOf(row.C);
  girder.DiagonalBar.SteelGrade = kDiagonalGrade;
  girder.DiagonalBar.Dimension = DiameterCodeFromText(row.Y);
  girder.TopBar.SteelGrade = row.StlSort.str();
  girder.TopBar.Dimension = DiameterCodeFromText(row.Dim);
  girder.BottomBar.SteelGrade = BottomGrade(row);
  girder.BottomBar.Dimension = DiameterCodeFromText(row.X);
  return true;
}

bool GirderToRow(const Girder& girder, ScheduleRow& row) {
  try {
    WriteGirder(girder, row);
    return true;
  } catch (const std::exception&) {
    row.Weight = 0.0;
    row.Calculated = false;
    return false;
  }
}

}  // namespace koltra
