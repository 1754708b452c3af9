// One schedule row inside the shape engine: its geometry, mark, grade, cut length and
// weight, which measures were given as reference values, and the radius kind. Reads
// itself from the all-text row and writes its results back.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ShapeMeasures.h"
#include "core/ScheduleRecords.h"

namespace koltra {

// How the bending radius of a row is settled.
enum RadiusKindCode : int {
  kRadiusNone = 0,
  kRadiusStirrup = 1,   // "Bygel": the smallest radius of the grade
  kRadiusWritten = 2,   // "Skriven": the R column's number
  kRadiusComputed = 4,  // "BeräknadBBK": computed so that the concrete does not split
};

// What LoadRow reads of a row, as views: the 26 fields and the values the engine carries
// beside them, named as in EngineRowText. A schedule row's difference neighbours are read
// this way straight from the page, without copying them into an all-text row first.
struct RowToLoad {
  std::array<std::string_view, kRowFieldCount> ItemArray{};  // items 1..26 through Item()
  std::int32_t MarkNo = 0;
  std::int32_t MarkSubNo = 0;
  std::string_view MarkText;
  double Weight = 0.0;
  std::int32_t LoadWidth = 0;
  std::int32_t LoadLength = 0;
  std::string_view RadiusControl;

  std::string_view Item(int no) const { return ItemArray[static_cast<std::size_t>(no - 1)]; }
};

class EngineRow {
 public:
  ShapeMeasures Geometry;
  std::string MarkText;
  std::string Grade;  // Windows-1252, as typed
  int MarkNo = 0;
  int MarkSub = 0;
  int CutLength = 0;    // mm; for FL the ordered length in metres
  double Weight = 0.0;  // kg per bar; kept in double so that stored weights carry no rounding noise
  std::array<bool, 17> Given{};  // indexed by token 7..16; false = a reference value "(250)"
  int RadiusKind = kRadiusNone;
  bool StockFlag = false;  // the "LG" / "L" suffix of stock-length rows

  EngineRow() { Given.fill(true); }
  // Member by member, as ShapeMeasures::Clear: every row computed is loaded into a
  // cleared bar.
  void Clear();
  bool operator==(const EngineRow&) const = default;

  bool LoadRow(const EngineRowText& row);
  bool LoadRow(const RowToLoad& row);
  bool StoreRow(EngineRowText& row) const;
  // "[code][mark][grade]...[sum note 2]": the row as the correction report shows it.
  std::string Summary() const;
  // The text of one item: 0 code, 1 mark number, 2 sub-number, 3 grade, 4 diameter,
  // 5 cut length, 6 end 1, 7..13 a..g, 14 end 2, 15..21 x..R, 22/23 sum notes,
  // 24 mark text, 25 weight, 27 box width. Never empty: at least one blank.
  std::string FieldText(int index) const;
  // Start angles (degrees) of the view of the bar for drawings.
  std::array<double, 3> ViewAngles() const;
  // Number of segments of the plane outline used for the smallest width.
  int SegmentCount() const;
  // True when at least one measure a..g, x, y was given as a reference value.
  bool HasGiven() const;
  // The first measure a..g, x..R whose text as StoreRow writes it is longer than its
  // schedule column holds; 0 when all fit.
  int MeasureBeyondColumn() const;
  // Drops the sum notes that StoreRow could not write: they go into the columns c..u
  // whose measure is 0, and a note that is not written is not read back either.
  void FitSumNotes();

 private:
  // LoadRow of either kind of row: they offer the same names.
  template <typename Row>
  bool LoadFrom(const Row& row);
  // The measure `token` (a..g, x..R) into `text` as StoreRow writes it: empty for 0.
  void StoreMeasure(int token, std::string& text) const;
  // The same text written into `buffer` ("(" sign, ten digits, ")"), for a look at its
  // width without storing it.
  using MeasureBuffer = std::array<char, 16>;
  std::string_view MeasureText(int token, MeasureBuffer& buffer) const;
  // The columns c..u that StoreRow leaves empty for the sum notes, in their order.
  std::vector<int> SumNoteColumns() const;
};

// The radius text of the names used in RadiusControl.
const char* RadiusKindText(int kind);  // Windows-1252
int RadiusKindOfControlText(std::string_view text);

}  // namespace koltra
