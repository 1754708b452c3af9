// The bar of one schedule row as a drawing: the row's BF2D record, its 3D chain turned
// to the code's view, fitted onto the drawing sheet and projected, and handed to a
// drawing form as centre line, bend circles, dimensions, angle marks and marks. Also
// the printed drawing sheet of a row, on a printer page or a PDF page.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "output/DrawingMarks.h"
#include "output/PrintDrawingForm.h"
#include "shapes/AutoCreateDrawing.h"
#include "shapes/GraphConvert.h"
#include "shapes/PlaneProj.h"

namespace koltra {

class Canvas;
class T2ATotal;
struct TPrintTarget;

// How the bar is viewed and fitted.
struct TBarDrawingView {
  double Rotation = 0.0;  // degrees, added to the code's third start angle
  double Scale = 0.0;     // sheet mm per bar mm; below 0.009 a standard scale is chosen
  bool AutoScale = true;  // off: an unset scale draws 1:1
  // The drawing window's margins; the document window's small frame uses 10 all round.
  TSheetMargins Margins{10.0, 25.0, 15.0, 25.0};
};

class TBarDrawing {
 public:
  TBarDrawing() = default;
  // The projection points into the chain held here.
  TBarDrawing(const TBarDrawing&) = delete;
  TBarDrawing& operator=(const TBarDrawing&) = delete;

  // Builds the drawing of a computed row. False, with an empty drawing, when the row
  // has no bent size yet (BoxWidth below 1), is a user-defined shape or has no outline.
  bool Build(const T2ATotal& row, const TBarDrawingView& view = {});
  bool IsEmpty() const { return centreLine_.empty() && spirals_.empty(); }

  // The chosen scale and the sheet the drawing needs (mm, margins included).
  double Scale() const { return plane_.Scale; }
  double SheetWidth() const { return sheetWidth_; }
  double SheetHeight() const { return sheetHeight_; }
  const TPlane& Plane() const { return plane_; }

  // Model points in the drawing plane (mm, relative to the sheet's top-left corner).
  // The centre line in walking order, bends as arcs.
  const std::vector<TModelPoint>& CentreLine() const { return centreLine_; }
  // Where the outside dimensions run: the bar's start, the corner of every bend, its end.
  const std::vector<TModelPoint>& Outline() const { return outline_; }
  const std::vector<TDrawingBend>& Bends() const { return bends_; }
  // Where a mark label is attached: the middle of the longest straight part.
  TModelPoint MarkPoint() const { return markPoint_; }
  // With letters: the dimension code of each outline segment (0 = not labelled).
  const std::vector<int>& LetterCodes() const { return letterCodes_; }

  // Hands the drawing to `form`: its scale, bar width, extent and drawing area (the
  // sheet at the form's offsets), then centre line, bend circles, dimensions and angle
  // marks, and the overall size when a segment runs obliquely.
  void Draw(TPrintDrawingForm& form) const;

 private:
  struct Spiral {
    std::vector<TModelPoint> Outline;
    std::vector<TModelPoint> Turns;
    TModelPoint AxisStart;
    TModelPoint AxisEnd;
    double OuterRadius = 0.0;  // mm
  };
  struct BendCircle {
    TModelPoint Centre;
    double Radius = 0.0;  // mm
  };

  void Clear();
  bool BuildChain(const T2ATotal& row);
  bool Fit(const TBarDrawingView& view, const std::array<double, 3>& angles);
  void Collect(const tPlaneProj& projection);
  void MatchLetters(const T2ATotal& row);
  TModelPoint Model(const TSheetPoint& point) const;

  TBVBS_GraphConvert chain_;
  TPlane plane_;
  double sheetWidth_ = 0.0;
  double sheetHeight_ = 0.0;
  std::vector<TModelPoint> centreLine_;
  std::vector<TModelPoint> outline_;
  std::vector<TDrawingBend> bends_;
  std::vector<BendCircle> circles_;
  std::vector<Spiral> spirals_;
  std::vector<int> letterCodes_;
  TModelPoint markPoint_;
};

// What the printed drawing sheet of a row shows beyond the row itself.
struct TRowDrawingOptions {
  TBarDrawingView View;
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
bool DrawRowDrawing(TPrintDrawingForm& form, const T2ATotal& row,
                    const TRowDrawingOptions& options);
// The same with a drawing built by the caller (who wants its sheet size first, to set
// up a window canvas that shows all of it).
bool DrawRowDrawing(TPrintDrawingForm& form, const TBarDrawing& drawing, const T2ATotal& row,
                    const TRowDrawingOptions& options);

// A built drawing shrunk into a box of `width` × `height` pixels of a window canvas and
// centred in it, with `roomPixels` kept free around it for the dimensions and its texts
// `textPixels` high (the small pictures: the row frame, the cells of the type sheet).
bool DrawRowShrunk(const TBarDrawing& drawing, const T2ATotal& row,
                   const TRowDrawingOptions& options, const TDrawingColours& colours,
                   Canvas& canvas, int width, int height, int textPixels, int roomPixels);

// The drawing sheet of one row, on a printer page or, with the PDF target, a PDF page:
// the bar, its mark label, the table of values, the drawing area's frame and the info
// box. The caller owns the document (title, begin, end). False when the bar could not
// be drawn; the sheet's table is printed all the same.
bool PrintRowDrawing(const T2ATotal& row, const TRowDrawingOptions& options, Canvas& canvas,
                     const TPrintTarget& target);

// Titles of the printer job and of the PDF document of a drawing.
inline constexpr const char* kDrawingPrintTitle = "Koltra ritning";
inline constexpr const char* kDrawingPdfTitle = "Koltra - Ritning";

}  // namespace koltra
