// The picture of the shape descriptions on the shape sheet "TYPBLAD 2A": every
// built-in shape code as a small bar drawing of a sample row, in a grid of cells
// with the code as caption. A code whose computed sample has no outline the bar
// drawing can follow (SX, X, XX) is sketched flat from its token sequence instead.
#pragma once

#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "output/ShapeSketch.h"
#include "shapes/EngineRow.h"

namespace koltra {

class Canvas;

// One cell of the grid, in pixels of the picture.
struct TypeSheetCellRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

struct TypeSheetCell {
  int No = 0;             // code number (ShapeCodeNo modulo 100)
  std::string Code;       // "A", "EX", ...
  bool Drawable = false;  // the sample row was computed and has an outline
  EngineRow Row;          // the computed sample row when drawable
  ShapeSketch Sketch;     // the flat sketch of a computed sample that is not drawable
  bool HasPicture() const { return Drawable || !Sketch.IsEmpty(); }
};

class TypeSheetPicture {
 public:
  static constexpr int kWidth = 1500;
  static constexpr int kHeight = 797;
  static constexpr int kColumns = 8;
  // Pixels of the caption line at the top of each cell.
  static constexpr int kCaptionHeight = 26;

  // Builds the cells of every built-in code, in code order.
  TypeSheetPicture();

  const std::vector<TypeSheetCell>& Cells() const { return cells_; }
  int RowCount() const;
  TypeSheetCellRect CellRect(int index) const;
  // The part of a cell below its caption, where the bar is drawn.
  TypeSheetCellRect DrawingRect(int index) const;

  // The built-in code numbers, A .. Z.
  static std::vector<int> BuiltInShapeNumbers();
  // A sample row of code `no`: grade K500C-T, diameter 12, one bar, and the lengths
  // a..g, x, y and the angles the code asks for, from sample set 0, 1 or 2.
  static ScheduleRow SampleRow(int no, int sampleSet = 0);
  // The first sample row the shape engine computes without a message; false when it
  // takes none.
  static bool ComputeSample(int no, EngineRow& total);
  // The flat sketch of a computed sample row, from its code's token sequence and its
  // measures; empty when the code has no sequence.
  static ShapeSketch SketchSample(const EngineRow& row);
  // Draws the whole picture, cell frames, captions, bars and sketches, on a window
  // canvas of kWidth × kHeight pixels (a BoxCanvas puts it on paper).
  void Draw(Canvas& canvas) const;

  // Draws the bar of `row` shrunk into a window canvas of width × height pixels whose
  // top-left corner is the canvas's (0, 0). False when there is nothing to draw.
  static bool DrawBar(const EngineRow& row, Canvas& canvas, int width, int height);

 private:
  std::vector<TypeSheetCell> cells_;
};

}  // namespace koltra
