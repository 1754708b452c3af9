// The output room: what is printed or summed from a document (weight summaries, product
// and bend lists, the Canvas and this layout language every printed form is written in,
// the sheets and their print runs).
//
// The base of every printed form: the interpreter of layout lines, which places
// cells on a grid of 22-unit columns, collects their frame lines and draws their
// texts on a Canvas, for the target (paper or PDF) the form was made for.
//
// Layout lines and the data filled into them are Windows-1252 bytes (write "£" as
// "\xA3", "Å" as "\xC5"); the canvas gets UTF-8. A line is a run of tokens:
//   UX n   cell left at column n (22 units each); a negative n is -n units
//   UY n   cell top at n units (the page top is 0, the page below is negative)
//   W n    next cell starts where the previous one ended and is n columns wide
//   H n    cell height in units          h n / v n  top-bottom / left-right frame pen
//   Pcc*   alignment: U/M/D (top, middle, bottom) + L/R/C; unknown = top-centre
//   *text* a cell; "**" is a frame without text
// Cell texts: "!NN" scales the font to NN %, "£" splits lines, "\" reads upwards,
// "\\NNN" turns by NNN degrees, "&S" or "&F" alone is an unfilled hole, "‡" (0x87)
// prints as "*".
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/FieldHandler.h"
#include "output/FrameHandler.h"
#include "output/PrintCell.h"
#include "output/PrintTarget.h"

namespace koltra {

class Canvas;
struct CanvasBitmap;

// A rectangle in units, y upwards: Top is above Bottom.
struct PrintRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

class LayoutSheet {
 public:
  // A form for the paper printer with the process-wide settings.
  LayoutSheet();
  explicit LayoutSheet(PrintTarget target);
  virtual ~LayoutSheet() = default;
  LayoutSheet(const LayoutSheet&) = delete;
  LayoutSheet& operator=(const LayoutSheet&) = delete;

  // Interprets one layout line at font size `fontSize` (a paper size; the target
  // maps and scales it). With avoidOverlap, single-line and rotated texts are moved
  // off the texts drawn before on this form.
  virtual void PrintLine(int fontSize, std::string_view layout, bool avoidOverlap);

  // Makes `canvas` the form's surface and computes the page positions. pixels > 0:
  // a window canvas of `pixels` device pixels showing `extent` units; answers
  // whether its scale could be set. Otherwise a sheet: prints the product tag and,
  // when the setting asks for it, the date stamp; answers true.
  virtual bool SetupCanvas(int originX, int originY, int pixels, int extent, bool frameMode,
                           Canvas& canvas);

  // Draws the collected frame lines (once, after the sheet's last layout line).
  void DrawFrames();

  // Draws a bitmap file at the rectangle's top-left corner, or stretched into it.
  // A missing file draws nothing and answers true; a file that is not a readable
  // bitmap answers false.
  bool DrawBitmapFile(const PrintRect& rect, const std::string& fileName, bool stretch);
  void DrawBitmap(const PrintRect& rect, const CanvasBitmap& bitmap, bool stretch);

  // Replaces the "&S" holes of `layout` from the left by the texts, as many as there
  // are, each as it stands; filled text is not searched again.
  static std::string FillHoles(std::string_view layout, const std::vector<std::string>& texts);
  // FillHoles with every "*" of the values turned into "‡" (ProtectStars).
  static std::string FillValues(std::string_view layout, const std::vector<std::string>& values);
  // FillValues in place with at most the first 20 values.
  static void FillFields(std::string& layout, std::span<const std::string> values);
  // A value with every "*" turned into "‡", so that it cannot end its cell.
  static std::string ProtectStars(std::string_view value);
  // Replaces the "%d" holes of `layout` from the left by the numbers.
  static std::string FillNumbers(std::string_view layout, std::initializer_list<int> numbers);

  const PrintTarget& Target() const { return target_; }
  Canvas* GetCanvas() const { return canvas_; }

  // The width of a grid column in units.
  static constexpr int ColumnUnits = 22;
  // Schedule sheets are PageColumns columns wide.
  static constexpr int PageColumns = 118;
  // Page positions, from the top margin setting: heading, rows, summary block.
  int TopY = -160;
  int RowsY = -260;
  int SummaryY = -1460;

  int Scale = 1;    // units per device pixel on a window canvas
  int OriginY = 0;  // subtracted from UY positions
  int OriginX = 0;  // added to UX positions
  bool FrameMode = false;
  // Columns every UX position and bitmap rectangle is moved to the right; the page
  // sheets set Target().PageColumnShift (and IndentedColumnShift around their
  // indented head values and company rows).
  int ColumnShift = 0;
  // Canvas angle sign of rotated texts: the target's on a sheet, upwards on a window.
  int AngleSign = 1;
  // "date  time" of the stamp; filled with the local time by SetupCanvas when empty.
  std::string DateStamp;

  FieldHandler Boxes;
  FrameHandler Frames;
  PrintCell Cell;

 protected:
  // Every sheet prints in Arial, whatever face a drawing before left on the canvas.
  void UseSheetFont();
  // The company rows of a title block: the target's logo stretched into `logo` or, when
  // there is none or it cannot be read, the four `rows` from `column`, the first at
  // `top`, a line apart. With `indented` they move by the target's IndentedColumnShift
  // instead of the sheet's ColumnShift, which comes back after.
  void PrintCompanyRows(const PrintRect& logo, int column, int top,
                        const std::vector<std::string>& rows, bool indented);

 private:
  void PrintCellText(std::string_view text, bool avoidOverlap);

  PrintTarget target_;
  Canvas* canvas_ = nullptr;
};

// The local date and time as the stamp shows them: "2024-03-05  14:07:09".
std::string CurrentDateStamp();

// The PDF twin of the base form: the same interpreter through the PDF writer's profile.
class LayoutSheetPdf : public LayoutSheet {
 public:
  explicit LayoutSheetPdf(const SettingValues& settings)
      : LayoutSheet(PrintTarget::Pdf(settings)) {}
};

}  // namespace koltra
