// The columns of the schedule grid: their headings, how much can be typed and shown in
// each, and how they align. The grid and the windows that show a row's fields in boxes
// of the same width ("Bekräfta") size themselves by this one table.
#pragma once

namespace koltra {

struct GridColumn {
  const char* heading;
  int typingWidth;
  bool rightAligned;
  // The most characters the column shows: what can be typed, or more where the rules
  // write longer values (raised measures of five digits in d..g).
  int shownWidth;
  bool digits;
};

// Whether `field` is a row field (1..26).
bool IsGridField(int field);

// The column of row field `field`; call only for a field IsGridField accepts.
const GridColumn& GridColumnOf(int field);

}  // namespace koltra
