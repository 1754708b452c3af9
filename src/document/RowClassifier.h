// The row classifier: gives every row of a schedule page its row kind (length goods,
// straight or bent bar, difference group, remark, product, free text, girder, ring,
// element row) from what the row holds and from its neighbours.
#pragma once

#include <cstdint>

#include "core/ScheduleRecords.h"

namespace koltra {

class RowClassifier {
 public:
  // Classifies rows 1..20 of `page` in place: writes the kinds and the fields that
  // classification fills in.
  void ClassifyPage(SchedulePage& page);
  // Classifies the rows of `page` whose bits are set in `rows` (bit 0: row 1) and leaves
  // the others as they are: a row as a new page has it is classified as it stands, so a
  // reader passes over the rows it never wrote.
  void ClassifyRows(SchedulePage& page, std::uint32_t rows);

  // Whether field `no` (1..26) of the row being classified is non-blank after trimming.
  bool Filled(int no) const { return (filled_ >> no & 1) != 0; }

 private:
  void ComputeFilled(const ScheduleRow& row);
  bool AnyFilled(int firstField, int lastField) const;
  // Rows 2..19 whose pieces-per-group column says "DIFF"; rows 1 and 20 never are.
  bool IsDiffMarked(int rowNo) const;
  std::int32_t ClassifyElementRow(int rowNo) const;
  // Applies the rules in their order of precedence; may fill in fields of the row.
  std::int32_t ClassifyRow(int rowNo);
  bool IsLengthGoodsRow(const ScheduleRow& row) const;
  bool IsStraightBarRow(const ScheduleRow& row) const;
  bool IsBentBarRow(const ScheduleRow& row, int rowNo) const;
  bool IsProductRow(const ScheduleRow& row) const;
  static std::int32_t KindByTypeOrPrevious(const ScheduleRow& row);

  // The page being classified. Only the row being classified changes (its code is
  // upper-cased, fields are filled in); the rows around it are read for "DIFF" marks
  // alone, which classification never writes.
  SchedulePage* page_ = nullptr;
  // Bit n: row n of the page is marked "DIFF" (IsDiffMarked), read as classification starts.
  std::uint32_t diffMarked_ = 0;
  // Bit n: field n of the row being classified is filled (Filled).
  std::uint32_t filled_ = 0;
};

}  // namespace koltra
