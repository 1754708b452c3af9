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

struct ScheduleRow {
  FixedText<3> Type;
  FixedText<10> Litt;
  FixedText<10> StlSort;
  FixedText<3> NoGrps;
  FixedText<5> NoStpGrp;
  FixedText<5> Total;
  FixedText<3> Dim;
  FixedText<5> Length;
  FixedText<3> End1;
  FixedText<6> A, B, C, D, E, F, G;
  FixedText<3> End2;
  FixedText<5> X;
  FixedText<5> Y;
  FixedText<3> V, S, T, U;
  FixedText<3> R;
  FixedText<15> Remarks;
  FixedText<3> Revision;

  bool Calculated = true;
  double Weight = 0.0;  // kg per piece
  std::int32_t RowKind = 0;
  std::int32_t LoadWidth = 0;
  std::int32_t LoadLength = 0;
  std::string RowNote;
  std::string RadiusControl;
};

struct SchedulePage {
  std::array<ScheduleRow, kRowsPerPage> RowArray;  // rows 1..20 through Row()
  FixedText<40> HeadText1, HeadText2, HeadText3, HeadText4;
  FixedText<40> ObjectRow1, ObjectRow2, ObjectRow3, ObjectRow4;
  FixedText<15> Date;
  FixedText<15> DateRev;
  FixedText<15> ProjectNo;
  FixedText<15> Colour1;
  FixedText<15> Colour2;
  FixedText<15> DesignedBy;
  FixedText<15> CheckedBy;
  FixedText<15> Drawing;
  FixedText<15> TypePage;
  FixedText<15> FortNo;
  FixedText<15> HeadSpare;
  FixedText<15> PageRevision;
  std::int32_t ConcreteCoverFactor10 = 15;
  std::int32_t ConcreteFctk10 = 17;
  std::int32_t SelFirstRow = 0, SelLastRow = 0, SelFirstCol = 0, SelLastCol = 0;
  bool PageFlag = false;

  // Rows are numbered 1..20 as everywhere in the schedule.
  ScheduleRow& Row(int index) { return RowArray[static_cast<std::size_t>(index - 1)]; }
  const ScheduleRow& Row(int index) const { return RowArray[static_cast<std::size_t>(index - 1)]; }
};

struct EngineRowText {
  std::array<std::string, kRowFieldCount> ItemArray;  // items 1..26 through Item()
  std::int32_t MarkNo = 0;
  std::int32_t MarkSubNo = 0;
  double Weight = 0.0;  // kg per bar; kept in double so that stored weights carry no rounding noise
  std::int32_t RowKind = 0;
  bool Flag = false;
  std::string MarkText;
  std::int32_t Carried = 0;
  std::string SumNote1;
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

// Page head fields in their stored order (HeadText1 .. PageRevision).
inline constexpr int kHeadFieldCount = 20;
std::string_view HeadFieldText(const SchedulePage& page, int index);  // index 0..19
void SetHeadField(SchedulePage& page, int index, std::string_view text);
std::string_view HeadFieldName(int index);
int HeadFieldCapacity(int index);

// Copies a row into the engine's all-text form field by field (marks zeroed).
EngineRowText CommonFromRow(const ScheduleRow& row);
// The same into `common`, every member set.
void CopyRowToCommon(const ScheduleRow& row, EngineRowText& common);

}  // namespace koltra
