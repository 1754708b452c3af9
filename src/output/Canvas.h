// The abstract drawing surface every printed form draws on: a page, a PDF page or a
// window, in logical units of 0.1 mm with x to the right and y upwards. Backends: the
// QPainter canvas of the shell (screen, printer, PDF) and RecordingCanvas for tests.
//
// Conventions shared by every backend:
// - Coordinates and sizes are integer logical units (0.1 mm). The page top is y = 0 and
//   everything on a page has negative y.
// - Texts are UTF-8. Forms hold Windows-1252 bytes and convert before drawing.
// - The current font, pen and brush are plain state kept here; drawing calls use the
//   state in force when they are made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace koltra {

struct CanvasColor {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  friend bool operator==(const CanvasColor&, const CanvasColor&) = default;
};

inline constexpr CanvasColor kCanvasBlack{0, 0, 0};
inline constexpr CanvasColor kCanvasWhite{255, 255, 255};

struct CanvasFont {
  // A face name as the forms know it: "Arial" or "Courier New" (a backend may map
  // them to metric-compatible faces).
  std::string Name = "Arial";
  // The character cell height (ascent + descent), in units. TextHeight reports it.
  int Height = 30;
  bool Bold = false;
  bool Italic = false;
  // Orientation of the baseline in tenths of a degree, counter-clockwise as seen on
  // the page: 900 reads upwards, -900 downwards.
  int Angle = 0;
  CanvasColor Color = kCanvasBlack;
  friend bool operator==(const CanvasFont&, const CanvasFont&) = default;
};

enum class CanvasPenStyle { Solid, Dash, Dot, Clear };

struct CanvasPen {
  // Line width in units; 0 draws the thinnest line the device has.
  int Width = 0;
  CanvasColor Color = kCanvasBlack;
  CanvasPenStyle Style = CanvasPenStyle::Solid;
  friend bool operator==(const CanvasPen&, const CanvasPen&) = default;
};

enum class CanvasBrushStyle { Clear, Solid };

struct CanvasBrush {
  // Clear: rectangles and ellipses are outlines only and texts have no background.
  CanvasBrushStyle Style = CanvasBrushStyle::Clear;
  CanvasColor Color = kCanvasWhite;
  friend bool operator==(const CanvasBrush&, const CanvasBrush&) = default;
};

// An RGB picture: Width × Height pixels, rows from the top, 3 bytes (R, G, B) a pixel.
struct CanvasBitmap {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;
  bool IsValid() const {
    return Width > 0 && Height > 0 &&
           Rgb.size() == static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 3;
  }
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  void SetFont(const CanvasFont& font) { font_ = font; }
  void SetFontHeight(int height) { font_.Height = height; }
  void SetFontAngle(int tenthsOfDegree) { font_.Angle = tenthsOfDegree; }
  const CanvasFont& Font() const { return font_; }

  void SetPen(const CanvasPen& pen) { pen_ = pen; }
  const CanvasPen& Pen() const { return pen_; }

  void SetBrush(const CanvasBrush& brush) { brush_ = brush; }
  const CanvasBrush& Brush() const { return brush_; }

  // Size of `text` in the current font, in units, measured along its own baseline
  // (the angle does not change the answer). TextHeight is the font's cell height,
  // whatever the text.
  virtual int TextWidth(std::string_view text) const = 0;
  virtual int TextHeight(std::string_view text) const = 0;

  // Draws `text` with its top-left corner at (x, y); a rotated text turns about that
  // point, so at 900 the text runs upwards from (x, y) and lies to the right of x.
  virtual void TextOut(int x, int y, std::string_view text) = 0;

  // A straight line from (x1, y1) to (x2, y2) with the current pen.
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // Outline with the pen, filled with the brush; (x1, y1), (x2, y2) are opposite corners.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // The ellipse inscribed in the box of the opposite corners (x1, y1), (x2, y2).
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Draws `bitmap` stretched into the box with top-left (left, top), `width` units
  // wide and `height` units high (downwards).
  virtual void DrawBitmap(int left, int top, int width, int height, const CanvasBitmap& bitmap) = 0;

  // Ends the current page and starts a blank one (printer and PDF; a window ignores it).
  virtual void NewPage() = 0;
  // The drawable page size in units.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;

  // A window canvas shows `unitsPerPixel` logical units in one device pixel, y upwards,
  // logical (0, 0) at the window's top-left; a paper or PDF canvas keeps 0.1 mm and
  // ignores it. Answers whether the scale could be set.
  virtual bool SetUnitsPerPixel(int unitsPerPixel) = 0;

 private:
  CanvasFont font_;
  CanvasPen pen_;
  CanvasBrush brush_;
};

}  // namespace koltra
