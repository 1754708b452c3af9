// The angle marks of a bar drawing: an arc between the legs of each bend with its
// angle or letter.
#include "output/DrawingSheet.h"

#include <algorithm>
#include <cmath>

#include "core/Encoding.h"
#include "output/DrawingHelpers.h"

namespace koltra {
using namespace drawing;

namespace {

constexpr char kDegree = '\xB0';

}  // namespace

// Draws nothing without a canvas or when the first leg point is the corner itself. In letter mode
// the label is DimensionName of letterCode, or of the angle when letterCode is negative, at double
// height; otherwise the label is the angle followed by kDegree.
void DrawingSheet::DrawAngleMark(int x1, int y1, int extension, int angle, int x2, int y2, int xV,
                                 int yV, int letterCode) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || (x1 == xV && y1 == yV)) return;
  std::string text;
  int fontHeight = TextHeight();
  if (UseLetters) {
    text = DimensionName(letterCode >= 0 ? letterCode : angle, true);
    fontHeight *= 2;
  } else {
    text = std::to_string(angle) + kDegree;
  }

  StyleScope style(*this, Colours.AnglePen, Colours.AngleText, CanvasPenStyle::Solid, 1);
  auto line = [canvas](Vec from, Vec to) {
    canvas->Line(Round(from.x), Round(from.y), Round(to.x), Round(to.y));
  };
  const Vec v{static_cast<double>(xV), static_cast<double>(yV)};
  Vec p1{static_cast<double>(x1), static_cast<double>(y1)};
  Vec p2{static_cast<double>(x2), static_cast<double>(y2)};
  Vec anchor = v;

  // Below 161 the legs are lengthened and an arc is drawn; from 161 up only the two legs are drawn
  // from the corner.
  if (angle < 161) {
    const int opening = std::max(0, angle);  // the legs' angle, 0..160
    double legLength = Norm(p1 - v);
    const int half = extension / 2;
    if (legLength > 0.0) {
      // p1 moves outward along its leg by half the extension; p2 is scaled by the same factor, so
      // it grows by the same amount only when both legs are equally long.
      const double grow = half / legLength;
      p1 = p1 + grow * (p1 - v);
      p2 = p2 + grow * (p2 - v);
      legLength += half;
    }
    const Vec middle{std::trunc((p1.x + p2.x) / 2.0), std::trunc((p1.y + p2.y) / 2.0)};
    const Vec towardMiddle = Unit(middle - v, Unit(p1 - v, {1.0, 0.0}));
    // The lines square to the legs meet at Q, on the bisector.
    const Vec q = v + (legLength / std::cos(Radians(opening / 2.0))) * towardMiddle;
    // E lies 60 units beyond Q on the line from p1, so the arc's radius below is always 60.
    const Vec e = q + 60.0 * Unit(q - p1, towardMiddle);
    line(p1, e);
    line(q, p2);
    const double radius = Norm(e - q);
    const Vec f = q + radius * Unit(p2 - q, Unit(e - q, {1.0, 0.0}));
    Vec previous = e;
    // Eight chords: points along E to F are pushed out to the radius around Q, and each is joined
    // to the one before.
    for (int k = 1; k <= 8; ++k) {
      const Vec chord = e + (k / 8.0) * (f - e);
      const Vec onArc = q + radius * Unit(chord - q, Unit(previous - q, {1.0, 0.0}));
      line(previous, onArc);
      previous = onArc;
    }
    // The anchor sits 40 units outside the arc, past the midpoint of E and F.
    anchor = q + (radius + 40.0) * Unit(0.5 * (e + f) - q, towardMiddle);
  } else {
    line(v, p1);
    line(v, p2);
  }
  // Only letter mode can produce "-", when no name fits; the lines stay and the label is left out.
  if (text == "-") return;

  // The cell is as many columns as the text has characters, centred on the anchor.
  const int length = static_cast<int>(text.size());
  const int fontSize = FontSizeForHeight(fontHeight);
  canvas->SetFontHeight(std::max(1, Target().FontHeight(fontSize)));
  const int textHeight = canvas->TextHeight(Cp1252ToUtf8(text));
  // x moves left 11 units per character from the anchor and y adds half the measured text height.
  PrintTextCell(Round(anchor.x) - 11 * length, Round(anchor.y) + textHeight / 2, textHeight, length,
                "PMC*", text, fontHeight, true);
}

void DrawingSheet::DrawBendAngles(std::span<const DrawingBend> bends, double extensionMm) {
  // The extension in sheet units is millimetres times Scale times 10, so 5 mm at Scale 2 is 100
  // units.
  const int extension = Round(extensionMm * static_cast<double>(Scale) * 10.0);
  for (const DrawingBend& bend : bends) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, xV = 0, yV = 0;
    // A bend is skipped when any of its three points cannot be placed on the sheet.
    if (!ToSheet(bend.Start, x1, y1) || !ToSheet(bend.End, x2, y2) || !ToSheet(bend.Corner, xV, yV))
      continue;
    const Vec leg1{bend.Start.X - bend.Corner.X, bend.Start.Y - bend.Corner.Y};
    const Vec leg2{bend.End.X - bend.Corner.X, bend.End.Y - bend.Corner.Y};
    const double cross = leg1.x * leg2.y - leg1.y * leg2.x;
    // atan2 of the cross and dot products gives the unsigned angle between the legs, 0..180: legs
    // (1,0) and (0,1) give 90.
    const int angle = Round(std::fabs(Degrees(std::atan2(cross, Dot(leg1, leg2)))));
    DrawAngleMark(x1, y1, extension, angle, x2, y2, xV, yV, bend.LetterCode);
  }
}

}  // namespace koltra
