// Bar tags: one label per exported bar, laid out in columns and rows on A4 portrait
// sheets of labels. A tag shows the project, schedule number, mark, grade, diameter,
// count, cut length and weight, a small drawing of the bar and a QR code holding the
// bar's BF2D record, so that a bending machine's scanner or a phone reads the bar back.
#pragma once

#include <string>

#include "core/Settings.h"

namespace koltra {

class Canvas;
struct ExportRow;
struct ExportRows;

// The sheet of labels, in units of 0.1 mm.
inline constexpr int kTagPaperWidth = 2100;
inline constexpr int kTagPaperHeight = 2970;
// The smallest label that holds a readable tag, in mm.
inline constexpr int kTagMinWidthMm = 50;
inline constexpr int kTagMinHeightMm = 25;

// The title of the PDF document of a run of tags.
inline constexpr const char* kTagsPdfTitle = "Koltra - Etiketter";

// One label on a sheet: top-left corner (y up, so the top is the larger y) and size, in
// units.
struct TagBox {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TagBox&, const TagBox&) = default;
};

// What is wrong with a layout (Swedish, UTF-8); empty when tags can be printed on it.
std::string TagLayoutProblem(const TagLabelLayout& layout);

int TagsPerSheet(const TagLabelLayout& layout);

// The label at `index` (0-based, row by row from the top left) of a sheet; the labels
// stand edge to edge, the block of them centred on the paper.
TagBox TagBoxAt(const TagLabelLayout& layout, int index);

// What the QR code of a tag holds: the row's record without its line end, UTF-8.
std::string TagBarcodeText(const ExportRow& row);

// Draws one tag into `box`. False when the QR code could not be made; the texts and the
// drawing are there all the same.
bool DrawTag(const ExportRow& row, const TagBox& box, Canvas& canvas);

// Every row's tag, sheet after sheet, a new page when a sheet is full. False when there
// are no rows, the layout is unusable or a QR code could not be made.
bool PrintTags(const ExportRows& rows, const TagLabelLayout& layout, Canvas& canvas);

}  // namespace koltra
