// The bar of one schedule row as a drawing: the row's BF2D record, its 3D chain turned
// to the code's view, fitted onto the drawing sheet and projected, and handed to a
// drawing form as centre line, bend circles, dimensions, angle marks and marks. Also
// the printed drawing sheet of a row, on a printer page or a PDF page.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "output/DrawingMarks.h"
#include "output/DrawingSheet.h"
#include "shapes/BarChain.h"
#include "shapes/DrawingPlacement.h"
#include "shapes/PlaneProjection.h"

namespace koltra {

class Canvas;
class EngineRow;
struct PrintTarget;

// How the bar is viewed and fitted.
struct BarDrawingView {
  double Rotation = 0.0;  // degrees, added to the code's third start angle
  double Scale = 0.0;     // sheet mm per bar mm; below 0.009 a standard scale is chosen
  bool AutoScale = true;  // off: an unset scale draws 1:1
  // The drawing window's margins; the document window's small frame uses 10 all round.
  SheetMargins Margins{10.0, 25.0, 15.0, 25.0};
};

class BarDrawing {
 public:
  BarDrawing() = default;
  // The projection points into the chain held here.
  BarDrawing(const BarDrawing&) = delete;
  BarDrawing& operator=(const BarDrawing&) = delete;

  // Builds the drawing of a computed row. False, with an empty drawing, when the row
  // has no bent size yet (BoxWidth below 1), is a user-defined shape or has no outline.
  bool Build(const EngineRow& row, const BarDrawingView& view = {});
  bool IsEmpty() const { return centreLine_.empty() && spirals_.empty(); }

  // The chosen scale and the sheet the drawing needs (mm, margins included).
  double Scale() const { return plane_.Scale; }
  double SheetWidth() const { return sheetWidth_; }
  double SheetHeight() const { return sheetHeight_; }
  const DrawingPlane& Plane() const { return plane_; }

  // Model points in the drawing plane (mm, relative to the sheet's top-left corner).
  // The centre line in walking order, bends as arcs.
  const std::vector<ModelPoint>& CentreLine() const { return centreLine_; }
  // Where the outside dimensions run: the bar's start, the corner of every bend, its end.
  const std::vector<ModelPoint>& Outline() const { return outline_; }
  const std::vector<DrawingBend>& Bends() const { return bends_; }
  // Where a mark label is attached: the middle of the longest straight part.
  ModelPoint MarkPoint() const { return markPoint_; }
  // With letters: the dimension code of each outline segment (0 = not labelled).
  const std::vector<int>& LetterCodes() const { return letterCodes_; }

  // Hands the drawing to `form`: its scale, bar width, extent and drawing area (the
  // sheet at the form's offsets), then centre line, bend circles, dimensions and angle
  // marks, and the overall size when a segment runs obliquely.
  void Draw(DrawingSheet& form) const;

 private:
  struct Spiral {
    std::vector<ModelPoint> Outline;
    std::vector<ModelPoint> Turns;
    ModelPoint AxisStart;
    ModelPoint AxisEnd;
    double OuterRadius = 0.0;  // mm
  };
  struct BendCircle {
    ModelPoint Centre;
    double Radius = 0.0;  // mm
  };

  void Clear();
  bool BuildChain(const EngineRow& row);
  bool Fit(const BarDrawingView& view, const std::array<double, 3>& angles);
  void Collect(const PlaneProjection& projection);
  void MatchLetters(const EngineRow& row);
  ModelPoint Model(const SheetPoint& point) const;

  BarChain chain_;
  DrawingPlane plane_;
  double sheetWidth_ = 0.0;
  double sheetHeight_ = 0.0;
  std::vector<ModelPoint> centreLine_;
  std::vector<ModelPoint> outline_;
  std::vector<DrawingBend> bends_;
  std::vector<BendCircle> circles_;
  std::vector<Spiral> spirals_;
  std::vector<int> letterCodes_;
  ModelPoint markPoint_;
};

// What the printed drawing sheet of a row shows beyond the row itself.
struct RowDrawingOptions {
  BarDrawingView View;
  int PaperMode = 0;
  int OffsetX = 25;  // mm
  int OffsetY = 40;  // mm
  bool UseLetters = false;
  bool NoValues = false;  // the table shows only the shape code
  std::string InfoText;   // the window's note, lines separated by "," (UTF-8)
  int MarkTotal = 0;      // bars of the row; above 0 the mark gets a label
};

// Draws the bar of `row` and its mark label on a form already set up on its canvas
// (what the drawing window and the small frame paint): the options' paper mode,
// letters and offsets go to the form first. False for an empty drawing.
bool DrawRowDrawing(DrawingSheet& form, const EngineRow& row, const RowDrawingOptions& options);
// The same with a drawing built by the caller (who wants its sheet size first, to set
// up a window canvas that shows all of it).
bool DrawRowDrawing(DrawingSheet& form, const BarDrawing& drawing, const EngineRow& row,
                    const RowDrawingOptions& options);

// A built drawing shrunk into a box of `width` × `height` pixels of a window canvas and
// centred in it, with `roomPixels` kept free around it for the dimensions and its texts
// `textPixels` high (the small pictures: the row frame, the cells of the type sheet).
bool DrawRowShrunk(const BarDrawing& drawing, const EngineRow& row,
                   const RowDrawingOptions& options, const DrawingColours& colours, Canvas& canvas,
                   int width, int height, int textPixels, int roomPixels);

// The drawing sheet of one row, on a printer page or, with the PDF target, a PDF page:
// the bar, its mark label, the table of values, the drawing area's frame and the info
// box. The caller owns the document (title, begin, end). False when the bar could not
// be drawn; the sheet's table is printed all the same.
bool PrintRowDrawing(const EngineRow& row, const RowDrawingOptions& options, Canvas& canvas,
                     const PrintTarget& target);

// Titles of the printer job and of the PDF document of a drawing.
inline constexpr const char* kDrawingPrintTitle = "Koltra ritning";
inline constexpr const char* kDrawingPdfTitle = "Koltra - Ritning";

}  // namespace koltra
