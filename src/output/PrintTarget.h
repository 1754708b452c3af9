// What a printed form needs to know about where it goes: a paper printer or a PDF
// file. The two differ only in data (font sizes, text margins, text angle, colours,
// bitmaps, the column shift of the page sheets), held here so that one form class
// draws both; the print settings in force are captured with it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace koltra {

class SettingValues;

enum class PrintTargetKind { Paper, Pdf };

struct PrintTarget {
  PrintTargetKind Kind = PrintTargetKind::Paper;

  // Font height = round(FontSizes(fontSize) × FontRelSize × UnitsPerFontSize), in units.
  double FontRelSize = 1.0;
  // The paper forms give font sizes in canvas units (0.1 mm); the PDF writer's sizes
  // are hundredths of an inch, 2.54 units each, which keeps its texts inside their cells
  // as the paper's are (a value and its label share a 7 mm head cell).
  double UnitsPerFontSize = 1.0;
  // Sizes the forms pass (the paper sizes) and the size this target draws them at;
  // a size not listed is drawn as passed.
  std::vector<std::pair<int, int>> FontSizeMap;

  // Gap between a cell's edges and its text, in units.
  int TextMargin = 4;
  // An upwards text centred in a cell of width w with text height th is placed at
  // X + (UpwardCentreWidths × w − th) div 2. The PDF writer of old turned text about
  // another point and needed 2; every canvas here turns text alike, so both targets use 1.
  int UpwardCentreWidths = 1;
  // Canvas text angle = layout angle × 10 × AngleSign (tenths of a degree,
  // counter-clockwise on the page).
  int AngleSign = 1;
  // Each cell text is drawn in the pen's colour rather than the font's.
  bool TextInPenColor = false;
  // Bitmaps are stretched into their rectangle even when asked to keep their size.
  bool AlwaysStretchBitmaps = false;

  // Columns (22 units) the schedule, content and type sheets are moved to the right,
  // and the smaller move of their indented head values and company rows.
  int PageColumnShift = 0;
  int IndentedColumnShift = 0;
  // Alignment of the upwards column headings of the content list.
  std::string VerticalHeadingAlign = "PDC*";

  // The print settings in force when the target was made.
  int PrintTopMargin = -160;     // units, negative: below the page top
  bool PrintCurrentDate = true;  // stamp date and time on every sheet
  std::string KLogoFileName;     // company logo bitmap; empty or missing = none

  // Printer: FontRelSize, sign from PrintAngleSign. PDF: FontRelSize_PDF, the
  // smaller font sizes, margins of 10 units, sheets five columns to the right.
  static PrintTarget Paper(const SettingValues& settings);
  static PrintTarget Pdf(const SettingValues& settings);

  // The size this target draws a form's font size at.
  int MappedFontSize(int fontSize) const;
  // The canvas font height for a form's font size.
  int FontHeight(int fontSize) const;
};

}  // namespace koltra
