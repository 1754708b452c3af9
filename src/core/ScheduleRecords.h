// The core room: what every other room builds on, with the standard library only (the
// schedule records, settings, text and file helpers, the reference tables, the steel
// catalogue and the message interface).
//
// The three records through which every module exchanges schedule data: the row
// (ScheduleRow), the page (SchedulePage) and the all-text row of the shape engine
// (EngineRowText), with access to the 26 row fields by their number.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FixedText.h"
#include "PageHead.h"

namespace koltra {

inline constexpr int kRowsPerPage = 20;
inline constexpr int kMaxPages = 1000;
inline constexpr int kMaxMeshPages = 300;
inline constexpr int kRowFieldCount = 26;

// Field numbers 1..26: grid column, text-file item and free-text slot.
enum RowField : int {
  kFieldType = 1,
  kFieldLitt,
  kFieldStlSort,
  kFieldNoGrps,
  kFieldNoStpGrp,
  kFieldTotal,
  kFieldDim,
  kFieldLength,
  kFieldEnd1,
  kFieldA,
  kFieldB,
  kFieldC,
  kFieldD,
  kFieldE,
  kFieldF,
  kFieldG,
  kFieldEnd2,
  kFieldX,
  kFieldY,
  kFieldV,
  kFieldS,
  kFieldT,
  kFieldU,
  kFieldR,
  kFieldRemarks,
  kFieldRevision,
};

// One row of a schedule page. The 26 texts are what the user types (field numbers 1..26,
// grid headings in quotes); the values after them are computed by the shape engine and
// the row classifier.
struct ScheduleRow {
  FixedText<3> Type;      // 1 "Typ": the shape code, or a product, ring or support code
  FixedText<10> Litt;     // 2 "Littera": the bar mark
  FixedText<10> StlSort;  // 3 "Stålsort": the steel grade
  FixedText<3> NoGrps;    // 4 "Gr": the number of groups
  FixedText<5> NoStpGrp;  // 5 "St/Gr": pieces a group; "DIFF" marks a difference row
  FixedText<5> Total;     // 6 "Totalt": pieces in all; "/GR" or "/ST" qualify a difference
  FixedText<3> Dim;       // 7 "Ø": the bar diameter, mm
  FixedText<5> Length;    // 8 "Längd": the cut length, mm ("m" in it: metres of length goods)
  FixedText<3> End1;      // 9 "Ä": the end code of the first end
  FixedText<6> A, B, C, D, E, F, G;  // 10..16 "a".."g": the part measures, mm
  FixedText<3> End2;                 // 17 "Ä": the end code of the second end
  FixedText<5> X;                    // 18 "x", mm
  FixedText<5> Y;                    // 19 "y", mm
  FixedText<3> V, S, T, U;           // 20..23 "v", "s", "t", "u": angles, degrees
  FixedText<3> R;                    // 24 "R": the bend radius, or a word for how it is chosen
  FixedText<15> Remarks;             // 25 "Konstr del": the construction part
  FixedText<3> Revision;             // 26 "r": the row's revision letter

  bool Calculated = true;       // the computed values below are valid
  double Weight = 0.0;          // kg per piece
  std::int32_t RowKind = 0;     // the row-kind code (core/RowKinds.h), 0 for a blank row
  std::int32_t LoadWidth = 0;   // the bent piece's load width, mm; 0 when not computed
  std::int32_t LoadLength = 0;  // its load length, mm; 0 when not computed
  std::string RowNote;          // an aid text kept through undo, written by no file
  std::string RadiusControl;    // the outcome of the bend-radius check; empty: not checked
};

// A schedule page: its head and 20 rows, the concrete values its minimum rules use, and
// the selection the editor last showed on it.
struct SchedulePage : PageHead {
  std::array<ScheduleRow, kRowsPerPage> RowArray;  // rows 1..20 through Row()
  // The concrete values of the bend-radius check: the cover factor c/Ø and the concrete's
  // characteristic tensile strength f ctk (MPa), each times ten.
  std::int32_t ConcreteCoverFactor10 = 15;
  std::int32_t ConcreteFctk10 = 17;
  // The block of cells last selected for copying (rows 1..20, columns 1..25).
  std::int32_t SelFirstRow = 0, SelLastRow = 0, SelFirstCol = 0, SelLastCol = 0;
  bool PageFlag = false;  // kept as read; cleared when a page is cleared or read from KTX

  // Rows are numbered 1..20 as everywhere in the schedule.
  ScheduleRow& Row(int index) { return RowArray[static_cast<std::size_t>(index - 1)]; }
  const ScheduleRow& Row(int index) const { return RowArray[static_cast<std::size_t>(index - 1)]; }
};

// A row as the shape engine reads and writes it: the 26 fields as free texts, and what the
// engine adds to them.
struct EngineRowText {
  std::array<std::string, kRowFieldCount> ItemArray;  // items 1..26 through Item()
  std::int32_t MarkNo = 0;                            // the mark's number and sub-number
  std::int32_t MarkSubNo = 0;
  double Weight = 0.0;  // kg per bar; kept in double so that stored weights carry no rounding noise
  std::int32_t RowKind = 0;
  bool Flag = false;
  std::string MarkText;
  std::int32_t Carried = 0;  // carried through the engine untouched
  std::string SumNote1;      // the engine's notes for the sums ("BPP", …)
  std::string SumNote2;
  std::int32_t LoadWidth = 0;
  std::int32_t LoadLength = 0;
  std::string RadiusControl;

  std::string& Item(int no) { return ItemArray[static_cast<std::size_t>(no - 1)]; }
  const std::string& Item(int no) const { return ItemArray[static_cast<std::size_t>(no - 1)]; }
};

// Row fields by number (1..26). A number outside that range reads as empty and
// ignores writes.
std::string_view RowFieldText(const ScheduleRow& row, int no);
// Every field of a row at once, field `no` at index no - 1: for the loops over all
// fields that run for every computed row.
inline std::array<std::string_view, kRowFieldCount> RowFieldViews(const ScheduleRow& row) {
  return {row.Type.view(),     row.Litt.view(),    row.StlSort.view(), row.NoGrps.view(),
          row.NoStpGrp.view(), row.Total.view(),   row.Dim.view(),     row.Length.view(),
          row.End1.view(),     row.A.view(),       row.B.view(),       row.C.view(),
          row.D.view(),        row.E.view(),       row.F.view(),       row.G.view(),
          row.End2.view(),     row.X.view(),       row.Y.view(),       row.V.view(),
          row.S.view(),        row.T.view(),       row.U.view(),       row.R.view(),
          row.Remarks.view(),  row.Revision.view()};
}
void SetRowField(ScheduleRow& row, int no, std::string_view text);
int RowFieldCapacity(int no);
// The field's name as used in code, files and JSON ("Type", "Litt", ... "Revision").
std::string_view RowFieldName(int no);

void ClearRow(ScheduleRow& row);
// Clears every row and head text and zeroes the six integers and PageFlag; whoever
// creates a new page sets the concrete values afterwards.
void ClearPage(SchedulePage& page);

// Copies a row into the engine's all-text form field by field (marks zeroed).
EngineRowText CommonFromRow(const ScheduleRow& row);
// The same into `common`, every member set.
void CopyRowToCommon(const ScheduleRow& row, EngineRowText& common);

}  // namespace koltra
