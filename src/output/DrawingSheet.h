// The drawing surface of a bar drawing: the primitives the projected bar is drawn with
// (centre lines, dimension lines with values or letters, angle marks, bend circles, mark
// labels, the paper frame) and, on a sheet, the table of the row's values above the
// drawing area with an optional info box. It is a printed form, so every text goes
// through the layout language, and it draws on any Canvas: the drawing window, a
// printer page or, with the PDF target, a PDF page. The class is implemented over a file
// per idea: DrawingSheet.cpp (colours, styles, positions, plain lines and texts),
// DrawingDimensions.cpp, DrawingAngleMarks.cpp, DrawingMarkLabels.cpp and
// DrawingRowTable.cpp (the row's table on a sheet).
//
// Positions: primitives named after model points take ModelPoint (mm in the drawing
// plane); the others take sheet units (0.1 mm, y up, the canvas's own coordinates with
// the form's origin already added). A model point p lies at
//   x = OriginX + round(10 × (OffsetX + Scale × p.X)),
//   y = round(10 × (Scale × p.Y − OffsetY)) − OriginY.
// Texts are Windows-1252, like all layout data.
#pragma once

#include <array>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/Canvas.h"
#include "output/DrawingMarks.h"
#include "output/LayoutSheet.h"
#include "output/PrintTarget.h"

namespace koltra {

class EngineRow;

// The colours of a drawing, set as one block.
struct DrawingColours {
  CanvasColor Background;
  CanvasColor DimensionPen;   // linear and aligned dimensions
  CanvasColor DimensionText;  // their texts, and DrawText
  CanvasColor AnglePen;       // angle marks
  CanvasColor AngleText;
  CanvasColor Box;       // boxes given in sheet millimetres
  CanvasColor Frame;     // the paper frame and its rulers
  CanvasColor TablePen;  // the row table and numbered polylines
  CanvasColor TableText;
  CanvasColor VisibleLine;  // bar lines
  CanvasColor HiddenLine;   // bar lines behind other parts
  CanvasColor MarkPen;      // mark boxes and their leaders
  CanvasColor MarkText;
  CanvasColor BendCircle;  // mandrel circles of the bends
  CanvasColor FreeText;    // the drawing window's free text lines

  // Dark background of the drawing window.
  static DrawingColours Screen();
  // White paper: printer, PDF and the window's print preview.
  static DrawingColours Paper();
};

// The process-wide text sizes of drawings, in units; set by the drawing window.
struct DrawingTextHeights {
  int TextHeight = 50;          // every dimension text and mark label
  int DimensionDistance = 100;  // aligned dimension lines from their segment
  // Sets the text height and keeps the dimension distance at twice it.
  void SetTextHeight(int height);
};
DrawingTextHeights& DrawingTextSizes();

// Sets the process-wide drawing text height for one drawing and puts the sizes back.
class ScopedDrawingTextHeight {
 public:
  explicit ScopedDrawingTextHeight(int height) : saved_(DrawingTextSizes()) {
    DrawingTextSizes().SetTextHeight(height);
  }
  ~ScopedDrawingTextHeight() { DrawingTextSizes() = saved_; }
  ScopedDrawingTextHeight(const ScopedDrawingTextHeight&) = delete;
  ScopedDrawingTextHeight& operator=(const ScopedDrawingTextHeight&) = delete;

 private:
  DrawingTextHeights saved_;
};

// A bend of the projected bar for its angle mark: two legs from the corner (where the
// outside dimensions meet), the angle being the one between them.
struct DrawingBend {
  ModelPoint Start;
  ModelPoint End;
  ModelPoint Corner;
  // With letters, the dimension code that names the angle (0: none); -1 names it by
  // the angle itself.
  int LetterCode = -1;
};

class DrawingSheet : public LayoutSheet {
 public:
  static constexpr int MaxMarks = 50;
  static constexpr int MaxStyles = 5;
  // Paper mode of the large paper; every other mode is the small one.
  static constexpr int LargePaperMode = 2;

  // A form for the paper printer with the process-wide settings.
  DrawingSheet();
  explicit DrawingSheet(PrintTarget target);

  // --- settings ---
  void SetPaperMode(int mode);
  // Also gives the canvas a solid pen of width 1.
  void SetColours(const DrawingColours& colours);
  void SetUseLetters(bool useLetters) { UseLetters = useLetters; }
  void ClearMarks() { Marks.clear(); }
  int MarkCount() const { return static_cast<int>(Marks.size()); }
  // The drawing area of the paper: 410 × 285 mm on the large paper, else 285 × 195.
  int PaperWidthMm() const;
  int PaperHeightMm() const;
  // Where the bar is drawn, in units; mark boxes stand at its right. Until set it is
  // the paper from the page's top-left corner.
  void SetDrawingArea(const PrintRect& area);
  PrintRect DrawingArea() const;
  // Seeds the random part of the aligned dimensions' stand-off.
  void SeedStandOff(unsigned seed) { standOffRandom_.seed(seed); }

  // Saves pen colour, font colour, pen width and pen style and sets new ones; false
  // (nothing changed) beyond the fifth level. PopStyle restores the last saved.
  bool PushStyle(CanvasColor penColour, CanvasColor fontColour, CanvasPenStyle penStyle,
                 int penWidth);
  void PopStyle();

  // A model point on the sheet; false when it cannot be converted (not a number).
  bool ToSheet(const ModelPoint& point, int& x, int& y) const;
  // The same for a point that must lie in the drawing plane (depth below 0.01).
  bool ToSheetInPlane(const ModelPoint& point, int& x, int& y) const;

  // --- primitives ---
  // The bar's centre line: a negative depth draws it hidden (dashed, width 1), else
  // visible at the bar's width on the sheet. A point that cannot be converted breaks it.
  void DrawPolyline(std::span<const ModelPoint> points, double depth);
  // A horizontal dimension of (x1, y1)-(x2, y2) with its line at yLine, labelled with
  // `text` or, when empty, `value`; nothing for a value of 0.
  void DrawLinearDimension(int x1, int y1, std::string_view text, int value, int yLine, int y2,
                           int x2);
  // The vertical twin, its line at xLine, the text reading upwards left of it.
  void DrawVerticalDimension(int x1, int y1, std::string_view text, int value, int xLine, int x2,
                             int y2);
  // A stroke of width 3 through (x, y), 10 units to each side, at `angle` degrees.
  void DrawTick(int x, int y, double angle);
  // A dimension along the oblique segment (x1, y1)-(x2, y2), on the side away from
  // (refX, refY). With UseLetters `value` is a dimension code.
  void DrawAlignedDimension(int x1, int y1, int value, int refX, int refY, int x2, int y2);
  // Aligned dimensions of the visible segments of a point chain, valued by their model
  // length. With UseLetters, segment k is labelled by letterCodes[k] when given (0 =
  // unlabelled).
  void DrawSegmentDimensions(std::span<const ModelPoint> points,
                             std::span<const int> letterCodes = {});
  // The angle between the legs from the vertex (xV, yV) to (x1, y1) and (x2, y2). With
  // UseLetters the text names `letterCode` (or, when it is -1, `angle`).
  void DrawAngleMark(int x1, int y1, int extension, int angle, int x2, int y2, int xV, int yV,
                     int letterCode = -1);
  // An angle mark for every bend; the legs grow by `extensionMm` model millimetres.
  void DrawBendAngles(std::span<const DrawingBend> bends, double extensionMm);
  // The mandrel circle of a bend, radius in model millimetres.
  void DrawBendCircle(const ModelPoint& centre, double radiusMm);
  // The bar's overall width (xFrom..xTo) above its top and height (yFrom..yTo) left of
  // its left edge.
  void DrawOverallDimensions(const ModelPoint& xFrom, const ModelPoint& yFrom,
                             const ModelPoint& yTo, const ModelPoint& xTo);
  // Chains of positions along x (above the top) and y (left of the left edge); with
  // combineEqual a run of equal spacings is one dimension labelled "4x150=600".
  void DrawChainDimensions(std::span<const ModelPoint> xPoints, std::span<const ModelPoint> yPoints,
                           bool combineEqual);
  // A polyline in the table colours, pen width 3, with `number` written at the middle
  // of its first and its last segment.
  void DrawNumberedPolyline(std::span<const ModelPoint> points, int number);
  // A rectangle in sheet millimetres from the page's top-left corner (downwards
  // positive), in the box colour.
  void DrawBox(double leftMm, double topMm, double rightMm, double bottomMm);
  // Attaches `point` to the label of the same (trimmed) text, or starts a new label
  // while fewer than MaxMarks exist. False when the point was not taken.
  bool AddMark(std::string_view text, const ModelPoint& point, int total);
  // The mark labels in boxes right of the drawing area, highest first, with leaders.
  void DrawMarks();
  // Rulers along the top and left edges of the paper; -1 takes the paper's size.
  void DrawPaperFrame(int widthMm, int heightMm);
  // A text with its corner at (x, -|y|) units (before the origin) in the dimension
  // text colour.
  void DrawText(int x, int y, std::string_view text);

  // The sheet: headings and values of the row, the drawing area's frame and, when
  // `infoText` (comma-separated lines) is not empty, the info box; then the frame
  // lines. With `noValues` only the shape code is printed.
  void PrintRowSheet(const EngineRow& shapeResult, std::string_view infoText, bool noValues);

  // The name of a dimension code: "a".."g" for lengths, "x:u°", "y:180°", "v°", "s°",
  // "t°", "u°" for angles, within ±9 of the code; "-" for anything else.
  static std::string DimensionName(int code, bool isAngle);
  // "1:25" for 0.04; "*****" for a scale that is not above 0.0001.
  static std::string ScaleText(double scale);

  int PaperMode = 0;
  int OffsetY = 40;  // mm from the page top to the model origin
  int OffsetX = 25;  // mm from the page's left edge
  // Paper length per model length (0.05 prints 1:20). Not the window's pixel scale,
  // which is LayoutSheet::Scale.
  float Scale = 0.05f;
  std::vector<DrawingMark> Marks;
  DrawingColours Colours = DrawingColours::Paper();
  bool UseLetters = false;
  // Bar diameter (mm): visible bar lines are drawn as wide as the bar on the sheet.
  double BarDiameter = 0.0;
  // Top and left edges of the bar on the sheet (units); the overall and chain
  // dimensions stand off from them.
  int ExtentTop = 0;
  int ExtentLeft = 0;

 private:
  struct SavedStyle {
    CanvasColor Pen;
    CanvasColor Font;
    int Width = 1;
    CanvasPenStyle Style = CanvasPenStyle::Solid;
  };

  int TextHeight() const { return DrawingTextSizes().TextHeight; }
  // The font size that draws at `height` units on this form's target.
  int FontSizeForHeight(int height) const;
  int BarLineWidth() const;
  int StandOffJitter();
  // The UX token value that puts a cell's left edge at unit x.
  int UxUnits(int x) const;
  void PrintTextCell(int x, int top, int height, int columns, std::string_view alignment,
                     const std::string& text, int fontHeight, bool avoidOverlap);
  void DrawChain(std::span<const ModelPoint> points, bool alongX, bool combineEqual);
  void DrawLeaders(const DrawingMark& label, int boxLeft, int boxTop, int boxHeight);
  int MarkBoxColumns(int textHeight, const std::vector<std::string>& texts);

  std::array<SavedStyle, MaxStyles> styles_{};
  int styleCount_ = 0;
  bool areaSet_ = false;
  PrintRect area_;
  std::minstd_rand standOffRandom_{20240601u};
};

// The PDF twin: the same drawing through the PDF writer's profile.
class DrawingSheetPdf : public DrawingSheet {
 public:
  explicit DrawingSheetPdf(const SettingValues& settings)
      : DrawingSheet(PrintTarget::Pdf(settings)) {}
};

}  // namespace koltra
