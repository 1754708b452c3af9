// Placing and drawing one cell's text.
#include "output/PrintCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "core/TextPadding.h"
#include "output/Canvas.h"
#include "output/FieldHandler.h"
#include "output/FrameHandler.h"
#include "output/PrintTarget.h"
#include "shapes/ShapeMath.h"

namespace koltra {
namespace {

constexpr char kDagger = '\x87';
constexpr char kPound = '\xA3';

int RoundToInt(double value) {
  return static_cast<int>(std::nearbyint(value));
}

// There is always at least one line: "A£B£" gives "A", "B" and "", and a text without "£" gives
// the whole text. With no further "£", find returns npos, and substr takes the rest.
std::vector<std::string> SplitAtPound(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t pound = text.find(kPound, start);
    lines.push_back(text.substr(start, pound - start));
    if (pound == std::string::npos) break;
    start = pound + 1;
  }
  return lines;
}

// Within ±44 degrees a label is horizontal for collision purposes.
bool IsHorizontal(int angle) {
  return angle >= -44 && angle <= 44;
}

}  // namespace

// The match is case-sensitive: "DC" gives 303, while "dc" or "" gives top-centre.
int PrintCell::AlignCode(std::string_view pair) {
  static constexpr std::string_view kPairs[] = {"UL", "UR", "UC", "ML", "MR",
                                                "MC", "DL", "DR", "DC"};
  static constexpr int kCodes[] = {101, 102, 103, 201, 202, 203, 301, 302, 303};
  for (std::size_t i = 0; i < std::size(kPairs); ++i) {
    if (pair == kPairs[i]) return kCodes[i];
  }
  return kAlignTopCentre;
}

void PrintCell::AddFrames(FrameHandler& frames) const {
  frames.AddCell(X, Y, Width, Height, HLineWidth, VLineWidth);
}

// The units digit picks the side. With Width 200, tw 50 and margin 4, left gives 4, right 146 and
// centre 75; centring ignores the margin.
int PrintCell::HorizontalOffset(int tw, int margin) const {
  switch (Align % 10) {
    case 1:
      return margin;
    case 2:
      return Width - tw - margin;
    default:
      return (Width - tw) / 2;
  }
}

// Y is the cell's top and y runs up, so offsets are zero or negative. With Height 100, th 30 and
// margin 4, top gives -4, middle -35 and bottom -66, which puts the text's top 34 units above the
// bottom edge.
int PrintCell::VerticalOffset(int th, int margin) const {
  switch (Align / 100) {
    case 1:
      return -margin;
    case 2:
      return (th - Height) / 2;
    default:
      return th + margin - Height;
  }
}

void PrintCell::DrawText(Canvas& canvas, const PrintTarget& target, int angleSign,
                         bool avoidOverlap) const {
  // The incoming height is kept so that an "!NN" scale applies only to this text; it is restored
  // after drawing.
  const int height = canvas.Font().Height;
  std::string text = Text;
  std::replace(text.begin(), text.end(), kDagger, '*');

  if (!text.empty() && text[0] == '!') {
    // "!80abc" at height 50 draws "abc" at 40. Non-numeric digits keep 100 per cent. The max keeps
    // the height at least 1 when the percent is 0.
    int percent = StrToIntDefault(text.substr(1, 2), 100);
    canvas.SetFontHeight(std::max(1, RoundToInt(height * percent / 100.0)));
    // The min keeps a short text such as "!" from erasing past its end.
    text.erase(0, std::min<std::size_t>(3, text.size()));
  }
  const std::string trimmed = Trim(text);
  // A lone "&F" or "&S" draws nothing, but the font height is still restored.
  if (trimmed != "&F" && trimmed != "&S") {
    if (target.TextInPenColor) {
      CanvasFont font = canvas.Font();
      font.Color = canvas.Pen().Color;
      canvas.SetFont(font);
    }
    // "£" is checked before the backslash, so a text holding both is drawn as plain lines with its
    // backslash.
    if (text.find(kPound) != std::string::npos) {
      DrawLines(canvas, text, target.TextMargin);
    } else if (!text.empty() && text[0] == '\\') {
      DrawUpwards(canvas, text, target, angleSign, avoidOverlap);
    } else {
      DrawAtAngle(canvas, text, 0, target.TextMargin, angleSign, avoidOverlap);
    }
  }
  canvas.SetFontHeight(height);
}

// A "£"-split text: placed as one block, lines from the top down at the block's left.
void PrintCell::DrawLines(Canvas& canvas, const std::string& text, int margin) const {
  // Every line is as high as the first, and the block is as wide as its widest line, so a block of
  // three lines is 3 × lineHeight high and is aligned as one text.
  const std::vector<std::string> lines = SplitAtPound(text);
  std::vector<std::string> utf8;
  int tw = 0;
  for (const std::string& line : lines) {
    utf8.push_back(Cp1252ToUtf8(line));
    tw = std::max(tw, canvas.TextWidth(utf8.back()));
  }
  const int lineHeight = canvas.TextHeight(utf8.front());
  const int th = lineHeight * static_cast<int>(lines.size());
  const int x = X + HorizontalOffset(tw, margin);
  int y = Y + VerticalOffset(th, margin);
  for (const std::string& line : utf8) {
    // Empty lines are not drawn but still move y down one line.
    if (!line.empty()) canvas.TextOut(x, y, line);
    y -= lineHeight;
  }
}

// "\text" reads upwards at 90 degrees; "\\NNNtext" at NNN degrees.
void PrintCell::DrawUpwards(Canvas& canvas, const std::string& text, const PrintTarget& target,
                            int angleSign, bool avoidOverlap) const {
  // Only the first backslash is dropped here; a second one selects the angled form below.
  std::string rest = text.substr(1);
  if (rest.empty() || rest[0] != '\\') {
    const std::string utf8 = Cp1252ToUtf8(rest);
    if (utf8.empty()) return;
    const int tw = canvas.TextWidth(utf8);
    const int th = canvas.TextHeight(utf8);
    const int margin = target.TextMargin;
    int x = X;
    // The text reads upwards, so its height th takes the horizontal room and its width tw the
    // vertical room.
    switch (Align % 10) {
      case 1:
        x += margin;
        break;
      case 2:
        x += Width - th - margin;
        break;
      default:
        x += (target.UpwardCentreWidths * Width - th) / 2;
        break;
    }
    int y = Y;
    switch (Align / 100) {
      case 1:
        y += -tw - margin;
        break;
      case 2:
        y += -(tw + Height) / 2;
        break;
      default:
        y += -Height + margin;
        break;
    }
    // The box is registered as non-horizontal, the same way as any text outside ±44 degrees.
    if (avoidOverlap) Boxes->Place(x, y, tw, th, false);
    // 900 tenths is 90 degrees, with its sign turned by the target.
    canvas.SetFontAngle(900 * angleSign);
    canvas.TextOut(x, y, utf8);
    canvas.SetFontAngle(0);
    return;
  }
  rest.erase(0, 1);
  int angle = 90;
  // Digits are read only when more than three characters follow. "\\045Text" turns by 45 degrees,
  // but "\\045" alone is drawn as "045" at 90.
  if (rest.size() > 3) {
    angle = StrToIntDefault(rest.substr(0, 3), 90);
    rest.erase(0, 3);
  }
  // The angle is folded into -90..90, so 135 becomes -45 and -120 becomes 60.
  if (angle > 90) angle -= 180;
  if (angle < -90) angle += 180;
  DrawAtAngle(canvas, rest, angle, target.TextMargin, angleSign, avoidOverlap);
}

// A single-line text at `angle` degrees (0 = unrotated), placed by the alignment
// turned through the angle.
void PrintCell::DrawAtAngle(Canvas& canvas, const std::string& text, int angle, int margin,
                            int angleSign, bool avoidOverlap) const {
  const std::string utf8 = Cp1252ToUtf8(text);
  if (utf8.empty()) return;
  const int tw = canvas.TextWidth(utf8);
  const int th = canvas.TextHeight(utf8);
  // The offsets are computed as if unrotated, and then turned about the cell corner.
  const int g = HorizontalOffset(tw, margin);
  const int b = VerticalOffset(th, margin);
  int x = X + g;
  int y = Y + b;
  if (angle != 0) {
    const double a = Radians(angle);
    // At 90 degrees, cos is 0 and sin is 1, so g = 75 and b = -35 give x = X - 35 and y = Y + 75.
    x = X + RoundToInt(g * std::cos(a) + b * std::sin(a));
    y = Y + RoundToInt(b * std::cos(a) + g * std::sin(a));
  }
  if (avoidOverlap) Boxes->Place(x, y, tw, th, IsHorizontal(angle));
  // The canvas takes tenths of a degree, so 45 becomes 450 times the target's sign. The angle is
  // reset after drawing, so later texts start unrotated.
  if (angle != 0) canvas.SetFontAngle(angle * 10 * angleSign);
  canvas.TextOut(x, y, utf8);
  if (angle != 0) canvas.SetFontAngle(0);
}

}  // namespace koltra
