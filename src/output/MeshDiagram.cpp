// Drawing the mesh picture: scale, wires, hooks, overall dimensions and chains.
#include "output/MeshDiagram.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/Encoding.h"
#include "mesh/MeshFormRules.h"
#include "mesh/MeshRules.h"

namespace koltra {
namespace {

// Group colours on the screen; a sheet draws every wire black.
constexpr CanvasColor kBlue{0, 0, 255};
constexpr CanvasColor kRed{255, 0, 0};
constexpr CanvasColor kGrey{128, 128, 128};
constexpr CanvasColor kGreen{0, 128, 0};

// Hooks are drawn 50 mm long and 33 mm wide, in mesh millimetres.
constexpr int kHookLength = 50;
constexpr int kHookWidth = 33;

// A font's cell is about 1.12 of its size; a point is 96/72 pixels on the screen and
// 254/72 units (0.1 mm) on a sheet.
constexpr double kCellPerEm = 1.12;
constexpr double kScreenUnitsPerPoint = 96.0 / 72.0;
constexpr double kSheetUnitsPerPoint = 254.0 / 72.0;

// Canvas positions stay far inside int whatever the mesh holds.
int Bounded(double value) {
  constexpr double kBound = 1 << 28;
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -kBound, kBound));
}

int RoundedInt(double value) {
  return Bounded(std::nearbyint(value));
}

// The stretches between consecutive positions from 0 to `end`, equal neighbours
// merged into one label "count x step".
std::vector<MeshChainLabel> ChainOf(const std::set<int>& positions, int end) {
  std::vector<std::pair<int, int>> steps;
  int current = 0;
  for (auto next = positions.upper_bound(current); next != positions.end();
       next = positions.upper_bound(current)) {
    steps.emplace_back(current, *next);
    current = *next;
  }
  if (current < end) steps.emplace_back(current, end);

  std::vector<MeshChainLabel> labels;
  for (std::size_t i = 0; i < steps.size();) {
    const long long step = static_cast<long long>(steps[i].second) - steps[i].first;
    std::size_t j = i + 1;
    while (j < steps.size() && static_cast<long long>(steps[j].second) - steps[j].first == step)
      ++j;
    const std::size_t count = j - i;
    std::string text = std::to_string(step);
    if (count > 1) text.insert(0, std::to_string(count) + "x");
    labels.push_back({text, steps[i].first, steps[j - 1].second});
    i = j;
  }
  return labels;
}

// Whether two boxes [left, right] x [bottom, top] share any point.
struct LabelBox {
  int Left, Bottom, Right, Top;
  bool Overlaps(const LabelBox& other) const {
    return Left <= other.Right && other.Left <= Right && Bottom <= other.Top && other.Bottom <= Top;
  }
};

}  // namespace

MeshDiagram::MeshDiagram() : coords_(std::make_unique<MeshCoordinates>()) {
  SetTarget(true, false);
}

MeshDiagram::~MeshDiagram() = default;

void MeshDiagram::SetCoordinates(const MeshCoordinates& coords) {
  *coords_ = coords;
}

void MeshDiagram::SetMesh(const MeshRecord& mesh) {
  if (!TheMeshRules().MeshToCoordinates(mesh, *coords_)) ClearCoordinates();
}

void MeshDiagram::ClearCoordinates() {
  TheMeshRules().ClearCoordinates(*coords_);
}

void MeshDiagram::SetTarget(bool reset, bool printing) {
  Printing = printing;
  if (printing) {
    // The wire pen grows with the page in Draw.
    Metrics = MeshGraphMetrics{50, 20, 3, 3, 5};
  } else {
    Metrics = MeshGraphMetrics{15, 3, 1, 2, 2};
  }
  if (reset) {
    Scale = kNoScale;
    Rect = PrintRect{};
    MeshWidth = 0;
    MeshLength = 0;
  }
}

void MeshDiagram::SetMargins(const Canvas& canvas, bool drawFrame, double right, double left,
                             double bottom, double top) {
  DrawFrame = drawFrame;
  const double width = canvas.PageWidth();
  const double height = canvas.PageHeight();
  Rect.Left = RoundedInt(left * width);
  Rect.Right = RoundedInt((1.0 - right) * width);
  Rect.Top = -RoundedInt(top * height);
  Rect.Bottom = -RoundedInt((1.0 - bottom) * height);
}

int MeshDiagram::FontHeight(int points) const {
  const double unitsPerPoint = Printing ? kSheetUnitsPerPoint : kScreenUnitsPerPoint;
  return std::max(1, RoundedInt(points * unitsPerPoint * kCellPerEm));
}

void MeshDiagram::SetFontSize(Canvas& canvas, int points, int angle) const {
  CanvasFont font = canvas.Font();
  font.Name = "Arial";
  font.Height = FontHeight(points);
  font.Angle = angle;
  font.Color = kCanvasBlack;
  canvas.SetFont(font);
}

int MeshDiagram::MapX(double x) const {
  const int centre = (Rect.Left + Rect.Right) / 2;
  return Bounded(std::nearbyint((x - MeshLength / 2.0) * Scale) + centre);
}

int MeshDiagram::MapY(double y) const {
  const int centre = (Rect.Top + Rect.Bottom) / 2;
  return Bounded(centre + std::nearbyint((y - MeshWidth / 2.0) * Scale));
}

bool MeshDiagram::ComputeScale() {
  const int availableWidth = RoundedInt(0.8 * (Rect.Right - Rect.Left));
  const int availableHeight = RoundedInt(0.72 * (Rect.Top - Rect.Bottom));
  // A box too small to draw in keeps the scale it had.
  if (availableWidth > 10 && availableHeight > 10) {
    const double alongLength = MeshLength > 0.1 ? availableWidth / double(MeshLength) : 1.0;
    const double acrossWidth = MeshWidth > 0.1 ? availableHeight / double(MeshWidth) : 1.0;
    Scale = std::min(alongLength, acrossWidth);
  }
  return Scale != kNoScale && std::isfinite(Scale) && Scale > 0.0;
}

void MeshDiagram::Draw(Canvas& canvas) {
  if (Rect.Right - Rect.Left <= 10 || Rect.Top - Rect.Bottom <= 10) return;
  const CanvasFont savedFont = canvas.Font();
  const CanvasPen savedPen = canvas.Pen();
  const CanvasBrush savedBrush = canvas.Brush();
  canvas.SetBrush(CanvasBrush{CanvasBrushStyle::Clear, kCanvasWhite});
  if (Printing) Metrics.WirePen = std::max(3, RoundedInt(0.002 * canvas.PageHeight()));

  SetFontSize(canvas, 10);
  const int textHeight = canvas.TextHeight("AA");
  titleBottom_ = Rect.Top + 2;
  if (DrawFrame) DrawFrameAndTitle(canvas, textHeight);

  MeshWidth = coords_->Common.Width;
  MeshLength = coords_->Common.Length;
  if (coords_->T.WireCount > 0 && coords_->L1.WireCount > 0 && ComputeScale()) {
    DrawWires(canvas);
    DrawOverallDimensions(canvas, textHeight);
    DrawCrossChain(canvas, textHeight);
    DrawSpanChains(canvas, textHeight);
    DrawLongChain(canvas, textHeight);
  }
  canvas.SetFont(savedFont);
  canvas.SetPen(savedPen);
  canvas.SetBrush(savedBrush);
}

void MeshDiagram::DrawFrameAndTitle(Canvas& canvas, int textHeight) {
  const int t = textHeight;
  canvas.SetPen(CanvasPen{Metrics.FramePen, kCanvasBlack, CanvasPenStyle::Solid});
  canvas.Rectangle(Rect.Left + t, Rect.Top - t, Rect.Right - t, Rect.Bottom + t);
  SetFontSize(canvas, Printing ? 12 : 8);
  const int inset = t / 2;
  const int y = Rect.Top - t - t / 4;
  titleBottom_ = y - canvas.TextHeight("AA");
  canvas.TextOut(Rect.Left + t + inset, y, Cp1252ToUtf8(coords_->Common.MeshNo));
  const std::string weight = "Vikt per nät: " + MeshWeightText(coords_->Common.Weight) + "kg";
  canvas.TextOut(Rect.Right - t - inset - canvas.TextWidth(weight), y, weight);
}

void MeshDiagram::DrawWires(Canvas& canvas) {
  const CanvasColor black = kCanvasBlack;
  DrawGroup(canvas, coords_->L1, Printing ? black : kBlue, false);
  DrawGroup(canvas, coords_->L2, Printing ? black : kRed, false);
  DrawGroup(canvas, coords_->L3, Printing ? black : kGrey, false);
  DrawGroup(canvas, coords_->L4, Printing ? black : kGrey, false);
  DrawGroup(canvas, coords_->T, Printing ? black : kGreen, true);
}

void MeshDiagram::DrawGroup(Canvas& canvas, const MeshBarCoordinates& group, CanvasColor colour,
                            bool cross) {
  if (!group.Bar.InUse) return;
  const int width = group.Bar.Double ? 2 * Metrics.WirePen : Metrics.WirePen;
  canvas.SetPen(CanvasPen{width, colour, CanvasPenStyle::Solid});
  // Hooks turn to one side or the other of the wire.
  const int side = coords_->Common.HookSide == 1 ? -1 : 1;
  const int count = std::clamp(group.WireCount, 0, kMeshMaxWires);
  for (int i = 0; i < count; ++i) {
    const MeshWire& wire = group.Wires[static_cast<std::size_t>(i)];
    canvas.Line(MapX(wire.X1), MapY(wire.Y1), MapX(wire.X2), MapY(wire.Y2));
    if (!group.Bar.Hook) continue;
    if (cross) {
      const double x = wire.X2;
      const double y = wire.Y2;
      const double outer = x + kHookWidth * side;
      canvas.Line(MapX(outer), MapY(y - kHookLength), MapX(outer), MapY(y));
      canvas.Line(MapX(outer), MapY(y), MapX(x), MapY(y));
    } else {
      const double x = wire.X1;
      const double y = wire.Y1;
      const double outer = y + kHookWidth * side;
      canvas.Line(MapX(x + kHookLength), MapY(outer), MapX(x), MapY(outer));
      canvas.Line(MapX(x), MapY(outer), MapX(x), MapY(y));
    }
  }
}

void MeshDiagram::DrawTick(Canvas& canvas, int x, int y, bool vertical) {
  const int half = Metrics.TickLength / 2;
  const int slash = Metrics.TickHalfWidth;
  if (vertical) {
    canvas.Line(x, y - half, x, y + half);
  } else {
    canvas.Line(x - half, y, x + half, y);
  }
  canvas.Line(x - slash, y - slash, x + slash, y + slash);
}

void MeshDiagram::DrawOverallDimensions(Canvas& canvas, int textHeight) {
  canvas.SetPen(CanvasPen{Metrics.DimensionPen, kCanvasBlack, CanvasPenStyle::Solid});
  const int gap = Metrics.TickHalfWidth + 1;

  // The length just below the mesh, its value written over the middle of the line on
  // a white ground, so that the chains of the longitudinal spans below stay clear.
  const int left = MapX(0);
  const int right = MapX(MeshLength);
  const int lineY = MapY(0) - textHeight / 2 - gap;
  canvas.Line(left, lineY, right, lineY);
  DrawTick(canvas, left, lineY, true);
  DrawTick(canvas, right, lineY, true);
  SetFontSize(canvas, 10);
  const std::string length = std::to_string(MeshLength);
  canvas.SetBrush(CanvasBrush{CanvasBrushStyle::Solid, kCanvasWhite});
  canvas.TextOut((left + right) / 2 - canvas.TextWidth(length) / 2, lineY + textHeight / 2, length);
  canvas.SetBrush(CanvasBrush{CanvasBrushStyle::Clear, kCanvasWhite});

  // The width at the right, its value reading upwards right of the line.
  const int bottom = MapY(0);
  const int top = MapY(MeshWidth);
  const int lineX = MapX(MeshLength) + textHeight;
  canvas.Line(lineX, bottom, lineX, top);
  DrawTick(canvas, lineX, bottom, false);
  DrawTick(canvas, lineX, top, false);
  const std::string width = std::to_string(MeshWidth);
  SetFontSize(canvas, 10, 900);
  canvas.TextOut(lineX + gap, (bottom + top) / 2 - canvas.TextWidth(width) / 2, width);
  SetFontSize(canvas, 10);
}

std::vector<MeshChainLabel> MeshDiagram::CrossChain() const {
  std::set<int> positions;
  const MeshBarCoordinates& cross = coords_->T;
  for (int i = 0; i < std::clamp(cross.WireCount, 0, kMeshMaxWires); ++i)
    positions.insert(cross.Wires[static_cast<std::size_t>(i)].X1);
  return ChainOf(positions, coords_->Common.Length);
}

std::vector<MeshChainLabel> MeshDiagram::LongChain() const {
  std::set<int> positions;
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshBarCoordinates& group = coords_->LongGroup(k);
    if (k > 1 && !group.Bar.InUse) continue;
    for (int i = 0; i < std::clamp(group.WireCount, 0, kMeshMaxWires); ++i)
      positions.insert(group.Wires[static_cast<std::size_t>(i)].Y1);
  }
  return ChainOf(positions, coords_->Common.Width);
}

std::vector<MeshChainLabel> MeshDiagram::LongSpans() const {
  std::vector<MeshChainLabel> spans;
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshBarCoordinates& group = coords_->LongGroup(k);
    if (!group.Bar.InUse) continue;
    for (int i = 0; i < std::clamp(group.WireCount, 0, kMeshMaxWires); ++i) {
      const MeshWire& wire = group.Wires[static_cast<std::size_t>(i)];
      const bool known = std::any_of(spans.begin(), spans.end(), [&](const MeshChainLabel& s) {
        return s.From == wire.X1 && s.To == wire.X2;
      });
      if (known) continue;
      if (spans.size() == 4) return spans;
      spans.push_back(
          {std::to_string(static_cast<long long>(wire.X2) - wire.X1), wire.X1, wire.X2});
    }
  }
  return spans;
}

void MeshDiagram::DrawCrossChain(Canvas& canvas, int textHeight) {
  SetFontSize(canvas, 8);
  const int th = canvas.TextHeight("AA");
  bool hasPrevious = false;
  LabelBox previous{};
  for (const MeshChainLabel& label : CrossChain()) {
    const int tw = canvas.TextWidth(label.Text);
    const int x = (MapX(label.From) + MapX(label.To)) / 2 - tw / 2;
    // Two text heights down, or lower, half a text height over the mesh, when the mesh
    // stands lower in the box (a page of its own); never down on the wires (a low box
    // has little room above the mesh), and below the frame's title line when there is one.
    int y = std::min(Rect.Top - 2 * textHeight, MapY(MeshWidth) + th + textHeight / 2);
    y = std::max(y, MapY(MeshWidth) + th + 2);
    y = std::min(y, titleBottom_ - 2);
    // Moved up off the label before it, at most its own height.
    for (int moves = 0;
         hasPrevious && moves <= th && LabelBox{x, y - th, x + tw, y}.Overlaps(previous); ++moves)
      ++y;
    canvas.TextOut(x, y, label.Text);
    previous = LabelBox{x, y - th, x + tw, y};
    hasPrevious = true;
  }
}

void MeshDiagram::DrawSpanChains(Canvas& canvas, int textHeight) {
  SetFontSize(canvas, 8);
  int row = 0;
  for (const MeshChainLabel& span : LongSpans()) {
    if (span.From <= 0 && span.To >= MeshLength) continue;
    // Two text heights above the box's bottom, or higher, under the mesh's length,
    // when the mesh stands higher in the box.
    const int underLength = MapY(0) - 2 * textHeight - Metrics.TickHalfWidth - row * textHeight;
    const int y = std::max(Rect.Bottom + (2 + row) * textHeight, underLength);
    std::vector<std::pair<int, int>> parts;
    if (span.From > 0) parts.emplace_back(0, span.From);
    parts.emplace_back(span.From, span.To);
    if (span.To < MeshLength) parts.emplace_back(span.To, MeshLength);
    for (const auto& [from, to] : parts) {
      const std::string text = std::to_string(static_cast<long long>(to) - from);
      const int x = (MapX(from) + MapX(to)) / 2 - canvas.TextWidth(text) / 2;
      canvas.TextOut(x, y, text);
    }
    ++row;
  }
}

void MeshDiagram::DrawLongChain(Canvas& canvas, int textHeight) {
  SetFontSize(canvas, 8, 900);
  const int th = canvas.TextHeight("AA");
  bool hasPrevious = false;
  LabelBox previous{};
  for (const MeshChainLabel& label : LongChain()) {
    const int tw = canvas.TextWidth(label.Text);
    // Three text heights in, or further, half a text height left of the mesh, when the
    // mesh stands further in; never over the wires (a narrow box has less room).
    const int besideMesh = MapX(0) - th - Metrics.TickHalfWidth;
    int x = std::max(Rect.Left + 3 * textHeight, besideMesh - textHeight / 2);
    x = std::max(std::min(x, besideMesh), Rect.Left);
    const int y = (MapY(label.From) + MapY(label.To)) / 2 - tw / 2;
    // Moved left off the label before it, at most its own height.
    for (int moves = 0;
         hasPrevious && moves <= th && LabelBox{x, y, x + th, y + tw}.Overlaps(previous); ++moves)
      --x;
    canvas.TextOut(x, y, label.Text);
    previous = LabelBox{x, y, x + th, y + tw};
    hasPrevious = true;
  }
  SetFontSize(canvas, 8);
}

}  // namespace koltra
