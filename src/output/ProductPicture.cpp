// One schematic per kind of standard product, each in the same 400 × 300 plane.
#include "output/ProductPicture.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "output/SketchFrame.h"

namespace koltra {
namespace {

// The plane every drawing below is laid out in; DrawProductPicture hands it to a SketchFrame
// together with the caller's box, so all coordinates in this file are in these 400 × 300 units.
constexpr int kWidth = 400;
constexpr int kHeight = 300;

constexpr CanvasColor kSteel{60, 60, 70};
constexpr CanvasColor kSteelFill{165, 170, 180};
constexpr CanvasColor kDarkSteel{100, 100, 110};
constexpr CanvasColor kPlastic{230, 120, 30};
constexpr CanvasColor kConcrete{205, 205, 200};
constexpr CanvasColor kWire{90, 90, 90};

// HiddenBar draws the same bar with a 3-wide dashed pen, so a bar that runs into concrete visibly
// continues the solid kBar stroke.
constexpr double kBar = 14;  // pen of a bar seen from the side

void Bar(SketchFrame& f, SketchPoint from, SketchPoint to) {
  f.SetPen(kBar, kSteel);
  f.Line(from, to);
}

// The same bar where it runs inside concrete.
void HiddenBar(SketchFrame& f, SketchPoint from, SketchPoint to) {
  f.SetPen(3, kSteel, CanvasPenStyle::Dash);
  f.Line(from, to);
}

// A bar cut across.
void BarSection(SketchFrame& f, SketchPoint centre, double radius) {
  // The fill is reset right after the shape so that the next shape a drawing makes is not filled
  // as well; Filled does the same.
  f.SetPen(0, kSteel);
  f.SetFill(kSteel);
  f.Ellipse(centre, radius, radius);
  f.SetNoFill();
}

void Filled(SketchFrame& f, SketchPoint corner, SketchPoint opposite, CanvasColor fill) {
  f.SetPen(0, kSteel);
  f.SetFill(fill);
  f.Rectangle(corner, opposite);
  f.SetNoFill();
}

// Hatch strokes start at x 40 and repeat every 30 up to 370, twelve in all, each running 16 units
// back in x and 16 units in y from the floor line.
void Floor(SketchFrame& f, double y) {
  f.SetPen(0);
  f.Line({20, y}, {380, y});
  for (double x = 40; x <= 380; x += 30) f.Line({x, y}, {x - 16, y - 16});
}

// The concrete element a cast-in product sits in, up to `top`.
void Element(SketchFrame& f, double top) {
  Filled(f, {20, 20}, {380, top}, kConcrete);
}

// Two fillet welds where a part meets a plate standing at x = `plate`, either side of y.
void Welds(SketchFrame& f, double plate, double y, double halfWidth, double towards) {
  f.SetPen(2, kSteel);
  f.Polygon(
      {{plate, y + halfWidth}, {plate, y + halfWidth + 20}, {plate + towards, y + halfWidth}});
  f.Polygon(
      {{plate, y - halfWidth}, {plate, y - halfWidth - 20}, {plate + towards, y - halfWidth}});
}

void ConcreteSpacer(SketchFrame& f) {
  Floor(f, 60);
  Filled(f, {110, 60}, {290, 190}, kConcrete);
  BarSection(f, {200, 212}, 22);
  f.SetPen(3, kWire);
  f.Arc({200, 212}, 32, -30, 210);
  f.Line({228, 196}, {240, 150});
  f.Line({172, 196}, {160, 150});
}

void SpacerWheel(SketchFrame& f) {
  constexpr SketchPoint kHub{200, 150};
  f.SetPen(7, kPlastic);
  f.Ellipse(kHub, 110, 110);
  f.Ellipse(kHub, 35, 35);
  f.SetPen(5, kPlastic);
  // Eight spokes 45 degrees apart run from the hub circle of radius 35 out to the rim of radius
  // 110.
  for (int k = 0; k < 8; ++k) {
    const double angle = k * std::numbers::pi / 4;
    f.Line({kHub.X + 35 * std::cos(angle), kHub.Y + 35 * std::sin(angle)},
           {kHub.X + 110 * std::cos(angle), kHub.Y + 110 * std::sin(angle)});
  }
  // The studs on the rim that stand against the form.
  for (int k = 0; k < 12; ++k) f.Arc(kHub, 120, k * 30.0 - 6, k * 30.0 + 6);
  BarSection(f, kHub, 20);
}

void SpacerChair(SketchFrame& f) {
  Floor(f, 50);
  f.SetPen(7, kPlastic);
  f.Line({90, 50}, {310, 50});
  f.Line({110, 50}, {172, 190});
  f.Line({290, 50}, {228, 190});
  f.Line({140, 118}, {260, 118});
  f.Arc({200, 212}, 30, 195, 345);
  BarSection(f, {200, 212}, 22);
}

void SpacerRail(SketchFrame& f) {
  Floor(f, 100);
  Filled(f, {20, 100}, {380, 150}, kPlastic);
  f.SetPen(3);
  // Four seats, 80 units apart, each an arc opening over the bar section that sits in it.
  for (double x : {80.0, 160.0, 240.0, 320.0}) {
    f.Arc({x, 150}, 18, 180, 360);
    BarSection(f, {x, 160}, 14);
  }
}

void BarChair(SketchFrame& f) {
  Floor(f, 42);
  f.SetPen(10, kSteel);
  // The bent chair's bottom runs at y 230, and the bar section at y 250 sits against it.
  f.Polyline({{30, 50}, {110, 50}, {160, 230}, {240, 230}, {290, 50}, {370, 50}});
  BarSection(f, {200, 250}, 14);
}

void LadderChair(SketchFrame& f) {
  Floor(f, 52);
  f.SetPen(6, kSteel);
  f.Line({20, 230}, {380, 230});
  f.Line({20, 60}, {380, 60});
  f.SetPen(4, kSteel);
  // Nine rungs at x 40, 80, …, 360 join the two side wires.
  for (double x = 40; x <= 360; x += 40) f.Line({x, 60}, {x, 230});
}

void LiftingLoop(SketchFrame& f) {
  Element(f, 170);
  f.SetPen(6, kWire);
  f.Arc({200, 170}, 80, 0, 180);
  f.SetPen(3, kWire, CanvasPenStyle::Dash);
  f.Line({120, 170}, {190, 75});
  f.Line({280, 170}, {210, 75});
  Filled(f, {180, 45}, {220, 80}, kDarkSteel);
}

void LiftingBow(SketchFrame& f) {
  Element(f, 170);
  f.SetPen(kBar, kSteel);
  f.Arc({200, 170}, 70, 0, 180);
  HiddenBar(f, {130, 170}, {130, 60});
  HiddenBar(f, {130, 60}, {80, 35});
  HiddenBar(f, {270, 170}, {270, 60});
  HiddenBar(f, {270, 60}, {320, 35});
}

void EndCap(SketchFrame& f) {
  Element(f, 110);
  HiddenBar(f, {200, 110}, {200, 40});
  Bar(f, {200, 110}, {200, 190});
  f.SetPen(0, kSteel);
  f.SetFill(kPlastic);
  f.Rectangle({178, 165}, {222, 200});
  f.Ellipse({200, 215}, 55, 35);
  f.SetNoFill();
}

void TieWire(SketchFrame& f) {
  f.SetPen(3, kWire);
  // Five rings of radius 50, 70, 90, 110 and 130, each drawn at 0.9 of its width in the other
  // direction; the polyline is the loose end leaving the coil.
  for (double radius = 50; radius <= 130; radius += 20) f.Ellipse({180, 150}, radius, radius * 0.9);
  f.Polyline({{310, 150}, {345, 200}, {360, 270}});
}

void CastInAnchor(SketchFrame& f) {
  Filled(f, {110, 50}, {290, 80}, kSteelFill);
  Bar(f, {200, 80}, {200, 270});
  f.SetPen(2, kSteel);
  // The two triangles are fillet welds at the bar's foot; 193 and 207 are the bar's edges, 200 ±
  // 7, half of kBar.
  f.Polygon({{193, 80}, {175, 80}, {193, 98}});
  f.Polygon({{207, 80}, {225, 80}, {207, 98}});
  // The joint the anchor is cast into.
  f.SetPen(0, kDarkSteel, CanvasPenStyle::Dash);
  f.Line({30, 190}, {370, 190});
}

void SpliceBox(SketchFrame& f) {
  Filled(f, {40, 110}, {360, 160}, kSteelFill);
  f.SetPen(6, kSteel);
  // The first three lying bars stay inside the box from x to x + 55. The fourth bar, at x 280, is
  // instead drawn bent out below the box, and the dashed quarter arc shows its path.
  for (double x : {70.0, 140.0, 210.0, 280.0}) f.Line({x, 110}, {x, 30});
  for (double x : {70.0, 140.0, 210.0}) f.Line({x, 135}, {x + 55, 135});
  // The last bar bent out, as after the form is struck.
  f.Line({280, 160}, {280, 280});
  f.SetPen(0, kDarkSteel, CanvasPenStyle::Dash);
  f.Arc({280, 135}, 55, 0, 90);
}

void AnchorHead(SketchFrame& f) {
  Bar(f, {30, 150}, {290, 150});
  Filled(f, {290, 95}, {335, 205}, kSteelFill);
}

// A threaded end from `from` to `to`: slanted marks across the bar.
void Thread(SketchFrame& f, double from, double to) {
  // White strokes from y 141 to 159 cross the 14-wide bar at y 150 (143..157). They start at
  // `from` and step by 10 while below `to`, so Thread(f, 230, 340) makes 11 marks, at 230 … 330.
  f.SetPen(0, kCanvasWhite);
  for (double x = from; x < to; x += 10) f.Line({x, 141}, {x + 6, 159});
}

void NutAnchor(SketchFrame& f) {
  Bar(f, {30, 150}, {340, 150});
  Thread(f, 230, 340);
  // First the washer, then the nut beside it; the two lines across the nut mark its flats.
  Filled(f, {268, 85}, {282, 215}, kSteelFill);
  Filled(f, {282, 105}, {322, 195}, kDarkSteel);
  f.SetPen(0, kSteel);
  f.Line({282, 135}, {322, 135});
  f.Line({282, 165}, {322, 165});
}

void WeldedEndPlate(SketchFrame& f) {
  Bar(f, {30, 150}, {300, 150});
  Filled(f, {300, 70}, {322, 230}, kSteelFill);
  Welds(f, 300, 150, 7, -22);
}

// Two threaded bars meeting in a sleeve from `left` to `right`.
void Sleeve(SketchFrame& f, double left, double right) {
  Filled(f, {left, 115}, {right, 185}, kSteelFill);
  // The conical thread, narrowing towards the sleeve's middle.
  const double middle = (left + right) / 2;
  // Each side's outline narrows from 133..167 at the sleeve's end to 142..158, 5 units short of
  // the middle, so a small gap separates the two bar ends.
  f.SetPen(0, kSteel);
  f.Polyline({{left, 133}, {middle - 5, 142}, {middle - 5, 158}, {left, 167}});
  f.Polyline({{right, 133}, {middle + 5, 142}, {middle + 5, 158}, {right, 167}});
}

void Coupler(SketchFrame& f) {
  Bar(f, {20, 150}, {380, 150});
  Sleeve(f, 140, 260);
}

void PositionCoupler(SketchFrame& f) {
  Bar(f, {20, 150}, {380, 150});
  // The sleeve sits left of centre, making room for the lock nut at 245..285 and the thread beyond
  // it.
  Sleeve(f, 110, 230);
  Thread(f, 285, 345);
  Filled(f, {245, 105}, {285, 195}, kDarkSteel);
  f.SetPen(0, kSteel);
  f.Line({245, 135}, {285, 135});
  f.Line({245, 165}, {285, 165});
}

void WeldCoupler(SketchFrame& f) {
  // The plate stands at x 40..90; the sleeve starts at its face, x 90, and is welded there towards
  // +x.
  Filled(f, {40, 40}, {90, 260}, kDarkSteel);
  Bar(f, {150, 150}, {380, 150});
  Filled(f, {90, 115}, {210, 185}, kSteelFill);
  Welds(f, 90, 150, 35, 20);
}

// A closed box: a product without a picture of its own.
void Generic(SketchFrame& f) {
  f.SetPen(4, kSteel);
  f.Polygon({{100, 60}, {260, 60}, {260, 200}, {100, 200}});
  f.Polyline({{100, 200}, {150, 240}, {310, 240}, {260, 200}});
  f.Polyline({{260, 60}, {310, 100}, {310, 240}});
}

using Drawing = void (*)(SketchFrame&);

// In the order of the kinds, which is the order of the picture numbers 1, 2, ...
constexpr std::array<Drawing, 19> kDrawings = {
    ConcreteSpacer, SpacerWheel, SpacerChair,     SpacerRail,   BarChair,  LadderChair, LiftingLoop,
    LiftingBow,     EndCap,      TieWire,         CastInAnchor, SpliceBox, AnchorHead,  NutAnchor,
    WeldedEndPlate, Coupler,     PositionCoupler, WeldCoupler,  Generic};
// The table must hold one drawing per kind in enum order. Adding a kind without a drawing fails to
// compile here rather than indexing past the array.
static_assert(kDrawings.size() == static_cast<std::size_t>(ProductPictureKind::Generic) + 1);

}  // namespace

// kLast is 18, the value of Generic. Numbers 1..18 give the kinds ConcreteSpacer..WeldCoupler; for
// example, 16 gives index 15, Coupler. Zero, negative numbers, 19 and above all give Generic.
ProductPictureKind ProductPictureKindOf(int pictIx) {
  constexpr int kLast = static_cast<int>(ProductPictureKind::Generic);  // numbers 1 … kLast
  if (pictIx < 1 || pictIx > kLast) return ProductPictureKind::Generic;
  return static_cast<ProductPictureKind>(pictIx - 1);
}

void DrawProductPicture(Canvas& canvas, int width, int height, ProductPictureKind kind) {
  // When the box is too small for the frame, nothing is drawn. Otherwise the kind's enum value
  // indexes kDrawings directly.
  SketchFrame frame(canvas, width, height, kWidth, kHeight);
  if (!frame.Fits()) return;
  kDrawings[static_cast<std::size_t>(kind)](frame);
}

}  // namespace koltra
