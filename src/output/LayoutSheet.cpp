// The layout-line interpreter and the sheet set-up of every printed form.
#include "output/LayoutSheet.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/NumberReading.h"
#include "core/Settings.h"
#include "output/BmpFile.h"
#include "output/Canvas.h"
#include "output/SheetLayouts.h"

namespace koltra {
namespace {

constexpr int kColumnUnits = LayoutSheet::ColumnUnits;
// FillFields passes on at most this many values.
constexpr std::size_t kMaxFields = 20;

// Positions stay far inside int; absurd layout numbers are held at a bound.
int Bounded(long long value) {
  // 2^28 leaves room for later sums of positions and shifts without leaving int.
  constexpr long long kBound = 1LL << 28;
  return static_cast<int>(std::clamp(value, -kBound, kBound));
}

// The integer argument of a token: the run up to the next space or "*" (which is
// left in place); anything unreadable is 0.
int TakeInt(std::string_view layout, std::size_t& at) {
  // The "*" is left in place so that it is read as the next token; in "W5 *Koltra30*" the run is
  // "5".
  std::size_t end = layout.find_first_of(" *", at);
  if (end == std::string_view::npos) end = layout.size();
  int value = StrToIntDefault(layout.substr(at, end - at), 0);
  at = end;
  return value;
}

// The text from `at` up to the next "*" (consumed) or the end of the line.
std::string_view TakeUpToStar(std::string_view layout, std::size_t& at) {
  std::size_t end = layout.find('*', at);
  std::string_view text =
      layout.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  // Past the end or just past the consumed "*".
  at = end == std::string_view::npos ? layout.size() : end + 1;
  return text;
}

}  // namespace

LayoutSheet::LayoutSheet() : LayoutSheet(PrintTarget::Paper(Settings())) {}

// Cell is built from Boxes, which is declared before it and so already constructed.
LayoutSheet::LayoutSheet(PrintTarget target) : Cell(Boxes), target_(std::move(target)) {
  AngleSign = target_.AngleSign;
}

bool LayoutSheet::SetupCanvas(int originX, int originY, int pixels, int extent, bool frameMode,
                              Canvas& canvas) {
  TopY = target_.PrintTopMargin;
  // From the default top -160 these give -260 and -1460.
  RowsY = TopY - 100;
  SummaryY = TopY - 1300;
  OriginX = originX;
  OriginY = originY;
  canvas_ = &canvas;
  FrameMode = frameMode;
  CanvasFont font = canvas.Font();
  font.Name = "Arial";
  canvas.SetFont(font);
  canvas.SetBrush(CanvasBrush{CanvasBrushStyle::Clear, canvas.Brush().Color});

  if (pixels > 0) {
    // The smallest scale with pixels × Scale ≥ extent; never below 1.
    Scale = std::max(
        1, static_cast<int>((std::max(0LL, static_cast<long long>(extent)) + pixels - 1) / pixels));
    // The origins come in pixels and are turned into units.
    OriginX *= Scale;
    OriginY *= Scale;
    AngleSign = 1;  // window texts read upwards whatever the printer setting
    return canvas.SetUnitsPerPixel(Scale);
  }

  // A window set-up before may have left the sign at 1.
  AngleSign = target_.AngleSign;
  // The tag and the stamp sit at the page's own columns, not the shifted ones.
  const int shift = ColumnShift;
  ColumnShift = 0;
  PrintLine(30, "UX10 UY0 H1 PUL* h0 v0 W5 *Koltra30* ", false);
  if (target_.PrintCurrentDate) {
    // The stamp is taken once, so every later sheet of this form shows the same time.
    if (DateStamp.empty()) DateStamp = CurrentDateStamp();
    PrintLine(30, "UX105 UY0 H1 PUL* h0 v0 W5 *" + DateStamp + "* ", false);
  }
  ColumnShift = shift;
  return true;
}

void LayoutSheet::PrintLine(int fontSize, std::string_view layout, bool avoidOverlap) {
  if (canvas_ == nullptr) return;
  // A target height of 0 or below would give no font, so it is held at 1.
  canvas_->SetFontHeight(std::max(1, target_.FontHeight(fontSize)));
  std::size_t at = 0;
  while (at < layout.size()) {
    const char token = layout[at++];
    switch (token) {
      case 'U': {
        const bool isX = at < layout.size() && layout[at] == 'X';
        // Any letter after U other than X, not only Y, sets the top.
        if (at < layout.size()) ++at;  // the letter after U, whatever it is
        const int n = TakeInt(layout, at);
        if (isX) {
          const long long column =
              n >= 0 ? kColumnUnits * static_cast<long long>(n) : -static_cast<long long>(n);
          Cell.X = Bounded(column + OriginX + kColumnUnits * static_cast<long long>(ColumnShift));
          // The width is reset so that a following W starts its cell exactly at this X.
          Cell.Width = 0;
        } else {
          Cell.Y = Bounded(static_cast<long long>(n) - OriginY);
        }
        break;
      }
      case 'W': {
        const int n = TakeInt(layout, at);
        // The new cell starts where the last one ended: "UX10 W5 W3" gives a cell at 220 that is
        // 110 wide, then one at 330 that is 66 wide.
        Cell.X = Bounded(static_cast<long long>(Cell.X) + Cell.Width);
        Cell.Width = Bounded(kColumnUnits * static_cast<long long>(n));
        break;
      }
      case 'H':
        Cell.Height = Bounded(TakeInt(layout, at));
        break;
      case 'h':
        Cell.HLineWidth = TakeInt(layout, at);
        break;
      case 'v':
        Cell.VLineWidth = TakeInt(layout, at);
        break;
      case 'P':
        // The alignment code runs up to its "*", which is consumed, as in "PUL*".
        Cell.Align = PrintCell::AlignCode(TakeUpToStar(layout, at));
        break;
      case '*':
        // The text runs up to the closing "*"; "**" gives an empty text, a frame without text.
        PrintCellText(TakeUpToStar(layout, at), avoidOverlap);
        break;
      default:
        break;  // spaces and anything unknown
    }
  }
}

void LayoutSheet::PrintCellText(std::string_view text, bool avoidOverlap) {
  Cell.Text = text;
  // Frames are only collected here; DrawFrames draws them after the sheet's last line.
  if (FrameMode) Cell.AddFrames(Frames);
  Cell.DrawText(*canvas_, target_, AngleSign, avoidOverlap);
}

void LayoutSheet::DrawFrames() {
  if (canvas_ != nullptr) Frames.DrawFrames(*canvas_);
}

bool LayoutSheet::DrawBitmapFile(const PrintRect& rect, const std::string& fileName, bool stretch) {
  std::error_code error;
  // Both a missing file and an error while checking for it draw nothing and answer true.
  if (fileName.empty() || !std::filesystem::exists(std::filesystem::path(fileName), error))
    return true;
  CanvasBitmap bitmap;
  if (!LoadBmpFile(fileName, bitmap)) return false;
  DrawBitmap(rect, bitmap, stretch);
  return true;
}

void LayoutSheet::DrawBitmap(const PrintRect& rect, const CanvasBitmap& bitmap, bool stretch) {
  if (canvas_ == nullptr || !bitmap.IsValid()) return;
  // Either corner order is accepted: left is the smaller x and top the larger y, since y runs
  // upwards.
  const int left = std::min(rect.Left, rect.Right) + kColumnUnits * ColumnShift;
  const int top = std::max(rect.Top, rect.Bottom);
  if (stretch || target_.AlwaysStretchBitmaps) {
    canvas_->DrawBitmap(left, top, std::abs(rect.Right - rect.Left),
                        std::abs(rect.Top - rect.Bottom), bitmap);
  } else {
    // Unstretched, one pixel is one unit (0.1 mm).
    canvas_->DrawBitmap(left, top, bitmap.Width, bitmap.Height, bitmap);
  }
}

std::string LayoutSheet::ProtectStars(std::string_view value) {
  std::string protectedValue(value);
  std::replace(protectedValue.begin(), protectedValue.end(), '*', '\x87');
  return protectedValue;
}

std::string LayoutSheet::FillHoles(std::string_view layout, const std::vector<std::string>& texts) {
  std::string filled;
  std::size_t at = 0;
  for (const std::string& text : texts) {
    // The search goes on in the layout after the hole, never in `filled`, so a text that contains
    // "&S" is not filled again. Extra texts are ignored and extra holes stay as they are.
    const std::size_t hole = layout.find("&S", at);
    if (hole == std::string_view::npos) break;
    filled.append(layout.substr(at, hole - at));
    filled += text;
    at = hole + 2;
  }
  filled.append(layout.substr(at));
  return filled;
}

std::string LayoutSheet::FillValues(std::string_view layout,
                                    const std::vector<std::string>& values) {
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const std::string& value : values) texts.push_back(ProtectStars(value));
  return FillHoles(layout, texts);
}

void LayoutSheet::FillFields(std::string& layout, std::span<const std::string> values) {
  const std::size_t count = std::min(values.size(), kMaxFields);
  layout = FillValues(layout, std::vector<std::string>(values.begin(), values.begin() + count));
}

std::string LayoutSheet::FillNumbers(std::string_view layout, std::initializer_list<int> numbers) {
  std::string filled;
  std::size_t at = 0;
  for (int number : numbers) {
    // The same left-to-right filling as FillHoles, with numbers in "%d" holes.
    std::size_t hole = layout.find("%d", at);
    if (hole == std::string_view::npos) break;
    filled.append(layout.substr(at, hole - at));
    filled += std::to_string(number);
    at = hole + 2;
  }
  filled.append(layout.substr(at));
  return filled;
}

void LayoutSheet::UseSheetFont() {
  if (canvas_ == nullptr) return;
  CanvasFont font = canvas_->Font();
  font.Name = "Arial";
  canvas_->SetFont(font);
}

void LayoutSheet::PrintCompanyRows(const PrintRect& logo, int column, int top,
                                   const std::vector<std::string>& rows, bool indented) {
  // DrawBitmapFile draws nothing for a missing file and answers true; the rows must
  // stand in for it then.
  const std::string& logoFile = target_.KLogoFileName;
  std::error_code error;
  // The file's existence is tested here because DrawBitmapFile answers true for a missing file; a
  // file that cannot be read answers false and also falls through to the rows.
  if (!logoFile.empty() && std::filesystem::exists(std::filesystem::path(logoFile), error) &&
      DrawBitmapFile(logo, logoFile, true)) {
    return;
  }
  const int shift = ColumnShift;
  if (indented) ColumnShift = target_.IndentedColumnShift;
  constexpr int kLine = sheet::kLineHeight;
  // The numbers fill the layout's "%d" holes in order: the first row's column and top and the line
  // height, then the column and top of each later row, one line lower each time.
  PrintLine(sheet::kValueFont,
            FillValues(
                FillNumbers(sheet::kCompanyLayout, {column, top, kLine, column, top - kLine, column,
                                                    top - 2 * kLine, column, top - 3 * kLine}),
                rows),
            false);
  // The sheet's own shift comes back for the lines that follow.
  ColumnShift = shift;
}

std::string CurrentDateStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // Two spaces separate date and time; the 19 characters fit the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y-%m-%d  %H:%M:%S", &local);
  return text;
}

}  // namespace koltra
