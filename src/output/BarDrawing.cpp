// The bar drawing of one schedule row, from its record to the drawing form.
#include "output/BarDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Encoding.h"
#include "core/Settings.h"
#include "core/TextPadding.h"
#include "output/Canvas.h"
#include "output/PrintTarget.h"
#include "shapes/Bvbs.h"
#include "shapes/EngineRow.h"
#include "shapes/RotationMatrix.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeMath.h"
#include "shapes/ShapeRecordWriter.h"
#include "shapes/ShapeTokens.h"

namespace koltra {
namespace {

// Points closer than this (mm) are one point of the drawing.
constexpr double kSamePoint = 0.5;
// Angle marks' legs grow by this much on the sheet (units).
constexpr double kAngleLegGrowth = 60.0;
// Arcs are drawn in steps of at most this many degrees.
constexpr double kArcStep = 15.0;
constexpr int kMaxHalfTurns = 400;

double Distance(const ModelPoint& a, const ModelPoint& b) {
  return std::hypot(b.X - a.X, b.Y - a.Y);
}

// The foot of `point` on the line through `through` along `along` (a direction).
ModelPoint Foot(const ModelPoint& point, const ModelPoint& through, double alongX, double alongY) {
  const double length = std::hypot(alongX, alongY);
  if (!(length > 1e-9)) return point;
  const double ux = alongX / length, uy = alongY / length;
  const double t = (point.X - through.X) * ux + (point.Y - through.Y) * uy;
  return {through.X + t * ux, through.Y + t * uy, point.Depth};
}

// Degrees between the legs of an angle mark.
double LegAngle(const DrawingBend& bend) {
  const double ax = bend.Start.X - bend.Corner.X, ay = bend.Start.Y - bend.Corner.Y;
  const double bx = bend.End.X - bend.Corner.X, by = bend.End.Y - bend.Corner.Y;
  return std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by)) * 180.0 / std::numbers::pi;
}

void Append(std::vector<ModelPoint>& points, const ModelPoint& point, double closeness = 1e-6) {
  if (points.empty() || Distance(points.back(), point) > closeness) points.push_back(point);
}

// Angle in [0, 2π).
double Normalized(double angle) {
  const double turn = 2.0 * std::numbers::pi;
  angle = std::fmod(angle, turn);
  return angle < 0.0 ? angle + turn : angle;
}

// The standard scale at which a drawing of width × height (mm) fits the sheet
// between the margins, starting from the scale that fills the drawing room.
double StandardScale(double width, double height, const SheetMargins& margins) {
  const double byWidth = width > 0.0 ? DrawingPlacement::kDrawWidth / width : 0.2;
  const double byHeight = height > 0.0 ? DrawingPlacement::kDrawHeight / height : 0.2;
  double scale = std::min(byWidth, byHeight);
  for (int pass = 0; pass < DrawingPlacement::kMaxScalePasses; ++pass) {
    scale = SnapScale(scale);
    const double sheetWidth = RoundToIntSafe(scale * width) + margins.Right + margins.Left;
    const double sheetHeight = RoundToIntSafe(scale * height) + margins.Top + margins.Bottom;
    if ((sheetWidth < DrawingPlacement::kSheetWidth &&
         sheetHeight < DrawingPlacement::kSheetHeight) ||
        scale < 0.0101)
      break;
  }
  return scale;
}

}  // namespace

void BarDrawing::Clear() {
  chain_.Clear();
  plane_ = DrawingPlane{};
  sheetWidth_ = sheetHeight_ = 0.0;
  centreLine_.clear();
  outline_.clear();
  bends_.clear();
  circles_.clear();
  spirals_.clear();
  letterCodes_.clear();
  markPoint_ = ModelPoint{};
}

bool BarDrawing::Build(const EngineRow& row, const BarDrawingView& view) {
  Clear();
  if (row.Geometry.BoxWidth < 1 || IsUserShape(ShapeNo(row.Geometry.Code) % 100)) return false;
  if (!BuildChain(row)) return false;
  std::array<double, 3> angles = row.ViewAngles();
  angles[2] += std::isfinite(view.Rotation) ? view.Rotation : 0.0;
  if (!Fit(view, angles)) return false;
  PlaneProjection projection(plane_);
  projection.AddChain(chain_);
  Collect(projection);
  MatchLetters(row);
  return !IsEmpty();
}

// The row's record as the drawing window writes it: mandrel diameter 2 × radius,
// grade, diameter, weight, quantity 1, cut length and mark number; code O is a helix.
bool BarDrawing::BuildChain(const EngineRow& row) {
  const ShapeMeasures& geometry = row.Geometry;
  if (ShapeNo(geometry.Code) % 100 == kShapeO) {
    return chain_.BuildHelix(geometry.X, geometry.Y, geometry.A, geometry.Diameter);
  }
  Bf2dHeader header;
  header.s = std::to_string(2LL * geometry.Radius);
  header.g = row.Grade;
  header.d = std::to_string(RoundToIntSafe(geometry.Diameter));
  header.e = FormatBF2DNumber(row.Weight);
  header.n = std::string(1, '1');
  header.l = std::to_string(row.CutLength);
  header.p = std::to_string(row.MarkNo);
  ShapeRecordWriter writer;
  writer.WriteHeader(header);
  writer.WriteGeometry(geometry);
  const std::string record = writer.GetText();
  if (record == Bf2dRecord::InvalidText) return false;
  chain_.BuildFromRecord(record, 1, false,
                         {BarChain::kUnknownDirection, BarChain::kUnknownDirection},
                         row.SegmentCount());
  return !chain_.IsEmpty();
}

// The view chooser with the code's view: the box of every node turned by the view
// angles, a standard scale, and the origin at the box's top-left less the margins.
bool BarDrawing::Fit(const BarDrawingView& view, const std::array<double, 3>& angles) {
  RotationMatrix turn;
  turn.RotateX(angles[0]);
  turn.RotateY(angles[1]);
  turn.RotateZ(angles[2]);
  bool any = false;
  Vector3 low, high;
  auto take = [&](const Vector3& node) {
    const Vector3 p = turn.Apply(node);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return;
    if (!any) {
      low = high = p;
      any = true;
      return;
    }
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  };
  for (const StraightPart& part : chain_.StraightParts()) {
    take(part.GetStart());
    take(part.GetEnd());
  }
  for (const BendPart& part : chain_.Bends()) {
    take(part.GetStart());
    take(part.GetEnd());
    take(part.GetCentre());
    take(part.GetCorner());
  }
  for (const SpiralPart& part : chain_.Spirals()) {
    const double r = part.OuterRadius();
    for (const Vector3& end : {part.GetStart(), part.GetEnd()}) {
      take(end + Vector3{0.0, r, r});
      take(end - Vector3{0.0, r, r});
    }
  }
  if (!any) return false;

  const double width = high.x - low.x;
  const double height = high.y - low.y;
  double scale = view.Scale;
  if (view.AutoScale && !(scale >= 0.009)) scale = StandardScale(width, height, view.Margins);
  if (!(scale > 0.0) || !std::isfinite(scale)) scale = 1.0;
  const SheetMargins& m = view.Margins;
  sheetWidth_ = RoundToIntSafe(scale * width) + m.Right + m.Left;
  sheetHeight_ = RoundToIntSafe(scale * height) + m.Top + m.Bottom;
  plane_.RotX = angles[0];
  plane_.RotY = angles[1];
  plane_.RotZ = angles[2];
  plane_.Scale = scale;
  plane_.OriginX = low.x - m.Left / scale;
  plane_.OriginY = high.y + m.Top / scale;
  plane_.OriginZ = std::fabs(high.z) + 1000.0;
  plane_.Width = sheetWidth_ / scale;
  plane_.Height = sheetHeight_ / scale;
  plane_.TextSize = DrawingTextSizes().TextHeight / 10.0;
  return true;
}

// The chains here are plane, so every projected point lies in the drawing plane.
ModelPoint BarDrawing::Model(const SheetPoint& point) const {
  return {point.x / plane_.Scale, point.y / plane_.Scale, 0.0};
}

void BarDrawing::Collect(const PlaneProjection& projection) {
  struct Step {
    int Label;
    const PartRec* Item;
    bool IsBend;
  };
  std::vector<Step> steps;
  for (const PartRec& item : projection.StraightItems())
    steps.push_back({item.LabelNo, &item, false});
  for (const PartRec& item : projection.BendItems()) steps.push_back({item.LabelNo, &item, true});
  std::stable_sort(steps.begin(), steps.end(),
                   [](const Step& a, const Step& b) { return a.Label < b.Label; });

  double longest = -1.0;
  const double halfDiameter = chain_.BarDiameter() / 2.0;
  for (const Step& step : steps) {
    const ModelPoint start = Model(step.Item->Start);
    const ModelPoint end = Model(step.Item->End);
    if (outline_.empty()) Append(outline_, start, kSamePoint);
    Append(centreLine_, start);
    if (!step.IsBend) {
      Append(centreLine_, end);
      if (Distance(start, end) > longest) {
        longest = Distance(start, end);
        markPoint_ = {(start.X + end.X) / 2.0, (start.Y + end.Y) / 2.0, 0.0};
      }
      continue;
    }
    // A bend: its arc about the centre, on the side of its corner.
    const ModelPoint centre = Model(step.Item->Centre);
    const ModelPoint corner = Model(step.Item->Corner);
    const double a0 = std::atan2(start.Y - centre.Y, start.X - centre.X);
    const double a1 = std::atan2(end.Y - centre.Y, end.X - centre.X);
    double sweep = Normalized(a1 - a0);
    if (Distance(corner, centre) < 1e-6) {
      if (sweep > std::numbers::pi) sweep -= 2.0 * std::numbers::pi;
    } else if (Normalized(std::atan2(corner.Y - centre.Y, corner.X - centre.X) - a0) > sweep) {
      sweep -= 2.0 * std::numbers::pi;
    }
    const double radius = (Distance(start, centre) + Distance(end, centre)) / 2.0;
    const int pieces = std::clamp(
        static_cast<int>(std::ceil(std::fabs(sweep) * 180.0 / std::numbers::pi / kArcStep)), 1, 24);
    for (int k = 1; k < pieces; ++k) {
      const double angle = a0 + sweep * k / pieces;
      Append(centreLine_,
             {centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle), 0.0});
    }
    Append(centreLine_, end);
    Append(outline_, corner, kSamePoint);
    // The angle mark shows the bend's angle, as the schedule gives it: between the
    // incoming outer tangent carried on past the corner and the outgoing one (the
    // tangents stand square to the radii at the bend's start and end).
    const ModelPoint in = Foot(start, corner, -(start.Y - centre.Y), start.X - centre.X);
    const ModelPoint out = Foot(end, corner, -(end.Y - centre.Y), end.X - centre.X);
    bends_.push_back({{2.0 * corner.X - in.X, 2.0 * corner.Y - in.Y, 0.0}, out, corner});
    const bool known = std::any_of(circles_.begin(), circles_.end(), [&](const BendCircle& circle) {
      return Distance(circle.Centre, centre) < kSamePoint;
    });
    if (!known && radius - halfDiameter > 0.0) circles_.push_back({centre, radius - halfDiameter});
  }
  if (!steps.empty()) Append(outline_, Model(steps.back().Item->End), kSamePoint);
  // Outside dimensions run along the outer faces: the bar's ends are brought onto the
  // outer tangent through the next corner.
  if (outline_.size() >= 3) {
    for (const bool atStart : {true, false}) {
      const Step& step = atStart ? steps.front() : steps.back();
      if (step.IsBend) continue;
      const ModelPoint a = Model(step.Item->Start);
      const ModelPoint b = Model(step.Item->End);
      ModelPoint& end = atStart ? outline_.front() : outline_.back();
      const ModelPoint& corner = atStart ? outline_[1] : outline_[outline_.size() - 2];
      end = Foot(end, corner, b.X - a.X, b.Y - a.Y);
    }
  }
  if (longest < 0.0 && !centreLine_.empty()) markPoint_ = centreLine_.front();

  for (const PartRec& item : projection.SpiralItems()) {
    Spiral spiral;
    spiral.AxisStart = Model(item.Start);
    spiral.AxisEnd = Model(item.End);
    spiral.OuterRadius = item.Radius / plane_.Scale;
    const double length = Distance(spiral.AxisStart, spiral.AxisEnd);
    const double ux = length > 1e-9 ? (spiral.AxisEnd.X - spiral.AxisStart.X) / length : 1.0;
    const double uy = length > 1e-9 ? (spiral.AxisEnd.Y - spiral.AxisStart.Y) / length : 0.0;
    const double r = spiral.OuterRadius;
    auto beside = [&](const ModelPoint& p, double side) {
      return ModelPoint{p.X - uy * r * side, p.Y + ux * r * side, 0.0};
    };
    spiral.Outline = {beside(spiral.AxisStart, 1), beside(spiral.AxisEnd, 1),
                      beside(spiral.AxisEnd, -1), beside(spiral.AxisStart, -1),
                      beside(spiral.AxisStart, 1)};
    // The turns seen from the side: a zigzag across the axis, half a turn a stroke.
    const auto* part = dynamic_cast<const SpiralPart*>(item.Part);
    const double turns = part != nullptr ? part->GetGeometry().Turns : 1.0;
    // Clamped while still a double: absurd measures give more turns than an int holds.
    const double wantedHalfTurns = std::ceil(2.0 * turns);
    const int halfTurns = std::isnan(wantedHalfTurns)
                              ? 1
                              : static_cast<int>(std::clamp(wantedHalfTurns, 1.0,
                                                            static_cast<double>(kMaxHalfTurns)));
    for (int k = 0; k <= halfTurns; ++k) {
      const double t = std::min(1.0, k / (2.0 * turns));
      const ModelPoint onAxis{spiral.AxisStart.X + t * (spiral.AxisEnd.X - spiral.AxisStart.X),
                              spiral.AxisStart.Y + t * (spiral.AxisEnd.Y - spiral.AxisStart.Y),
                              0.0};
      spiral.Turns.push_back(beside(onAxis, k % 2 == 0 ? -1.0 : 1.0));
    }
    markPoint_ = spiral.Outline.front();
    spirals_.push_back(std::move(spiral));
  }
}

// With letters, each outline segment takes the first part dimension a..g of the row
// not yet taken that it measures (within 1 mm), and each bend the first angle v, s, t,
// u that it turns (within 1 degree), or "y:180°" for a half turn when the row has a y;
// what measures none of them, such as a hook, stays unlabelled.
void BarDrawing::MatchLetters(const EngineRow& row) {
  std::array<bool, kTokU + 1> taken{};
  auto match = [&](int first, int last, double measured) {
    for (int token = first; token <= last; ++token) {
      const int value = row.Geometry.GetValue(token);
      if (!taken[static_cast<std::size_t>(token)] && value > 0 &&
          std::fabs(value - measured) <= 1.0) {
        taken[static_cast<std::size_t>(token)] = true;
        return token;
      }
    }
    return 0;
  };
  letterCodes_.assign(outline_.size() > 1 ? outline_.size() - 1 : 0, 0);
  for (std::size_t k = 0; k < letterCodes_.size(); ++k) {
    const int token = match(kTokA, kTokG, Distance(outline_[k], outline_[k + 1]));
    if (token != 0) letterCodes_[k] = 800 - 50 * (token - kTokA);
  }
  for (DrawingBend& bend : bends_) {
    const double turned = LegAngle(bend);
    const int token = match(kTokV, kTokU, turned);
    bend.LetterCode = token != 0 ? 30 * (token - kTokV + 1) : 0;
    if (token == 0 && std::fabs(turned - 180.0) <= 1.0 && row.Geometry.Y > 0) bend.LetterCode = 180;
  }
}

void BarDrawing::Draw(DrawingSheet& form) const {
  form.Scale = static_cast<float>(plane_.Scale);
  form.BarDiameter = chain_.BarDiameter();
  const int left = form.OriginX + 10 * form.OffsetX;
  const int top = -form.OriginY - 10 * form.OffsetY;
  form.SetDrawingArea({left, top, left + RoundToIntSafe(10.0 * sheetWidth_),
                       top - RoundToIntSafe(10.0 * sheetHeight_)});

  // The bar's extent on the sheet, for the overall dimensions.
  bool any = false;
  auto extend = [&](const std::vector<ModelPoint>& points) {
    for (const ModelPoint& point : points) {
      int x = 0, y = 0;
      if (!form.ToSheet(point, x, y)) continue;
      form.ExtentTop = any ? std::max(form.ExtentTop, y) : y;
      form.ExtentLeft = any ? std::min(form.ExtentLeft, x) : x;
      any = true;
    }
  };
  extend(centreLine_);
  extend(outline_);
  for (const Spiral& spiral : spirals_) extend(spiral.Outline);

  form.DrawPolyline(centreLine_, 0.0);
  for (const BendCircle& circle : circles_) form.DrawBendCircle(circle.Centre, circle.Radius);
  form.DrawSegmentDimensions(outline_, letterCodes_);
  if (plane_.Scale > 0.0) form.DrawBendAngles(bends_, kAngleLegGrowth / (10.0 * plane_.Scale));

  for (const Spiral& spiral : spirals_) {
    form.DrawPolyline(spiral.Outline, 0.0);
    form.DrawPolyline(spiral.Turns, 0.0);
    if (form.UseLetters) continue;
    // The helix's length along its lower side and its outer diameter at its start.
    const ModelPoint side[] = {spiral.Outline[3], spiral.Outline[2]};
    form.DrawSegmentDimensions(side);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, rx = 0, ry = 0;
    if (form.ToSheet(spiral.Outline[3], x1, y1) && form.ToSheet(spiral.Outline[0], x2, y2) &&
        form.ToSheet(spiral.AxisEnd, rx, ry))
      form.DrawAlignedDimension(x1, y1, RoundToIntSafe(2.0 * spiral.OuterRadius), rx, ry, x2, y2);
  }

  // Where a segment runs obliquely its length does not give the bar's size: the
  // overall width and height are added (values only).
  bool oblique = false;
  for (std::size_t k = 0; k + 1 < outline_.size(); ++k) {
    const double dx = std::fabs(outline_[k + 1].X - outline_[k].X);
    const double dy = std::fabs(outline_[k + 1].Y - outline_[k].Y);
    oblique = oblique || (dx > kSamePoint && dy > kSamePoint);
  }
  if (oblique && !form.UseLetters) {
    auto by = [&](auto less) { return *std::min_element(outline_.begin(), outline_.end(), less); };
    const ModelPoint xFrom = by([](const ModelPoint& a, const ModelPoint& b) { return a.X < b.X; });
    const ModelPoint xTo = by([](const ModelPoint& a, const ModelPoint& b) { return a.X > b.X; });
    const ModelPoint yFrom = by([](const ModelPoint& a, const ModelPoint& b) { return a.Y < b.Y; });
    const ModelPoint yTo = by([](const ModelPoint& a, const ModelPoint& b) { return a.Y > b.Y; });
    form.DrawOverallDimensions(xFrom, yFrom, yTo, xTo);
  }
}

bool DrawRowShrunk(const BarDrawing& drawing, const EngineRow& row,
                   const RowDrawingOptions& options, const DrawingColours& colours, Canvas& canvas,
                   int width, int height, int textPixels, int roomPixels) {
  // Units per pixel are kept within what a canvas can take.
  constexpr double kMostUnitsPerPixel = 100000.0;
  // The sheet with its offsets, in units.
  const double extentX = 10.0 * (options.OffsetX + drawing.SheetWidth());
  const double extentY = 10.0 * (options.OffsetY + drawing.SheetHeight());
  const int room = std::min({roomPixels, width / 4, height / 4});
  const double needed =
      std::max(extentX / std::max(1, width - 2 * room), extentY / std::max(1, height - 2 * room));
  const int unitsPerPixel = static_cast<int>(
      std::ceil(std::clamp(std::isfinite(needed) ? needed : 1.0, 1.0, kMostUnitsPerPixel)));
  const int originX = static_cast<int>(std::max(0.0, (width - extentX / unitsPerPixel) / 2.0));
  const int originY = static_cast<int>(std::max(0.0, (height - extentY / unitsPerPixel) / 2.0));

  const ScopedDrawingTextHeight textHeight(textPixels * unitsPerPixel);
  DrawingSheet form(PrintTarget::Paper(Settings()));
  if (!form.SetupCanvas(originX, originY, width, unitsPerPixel * width, true, canvas)) return false;
  form.SetColours(colours);
  return DrawRowDrawing(form, drawing, row, options);
}

bool DrawRowDrawing(DrawingSheet& form, const EngineRow& row, const RowDrawingOptions& options) {
  BarDrawing drawing;
  drawing.Build(row, options.View);
  return DrawRowDrawing(form, drawing, row, options);
}

bool DrawRowDrawing(DrawingSheet& form, const BarDrawing& drawing, const EngineRow& row,
                    const RowDrawingOptions& options) {
  form.SetPaperMode(options.PaperMode);
  form.SetUseLetters(options.UseLetters);
  form.OffsetX = options.OffsetX;
  form.OffsetY = options.OffsetY;
  if (drawing.IsEmpty()) {
    form.Scale = 0.0f;  // the sheet shows no scale for an empty drawing
    return false;
  }
  drawing.Draw(form);
  if (options.MarkTotal > 0) {
    const std::string mark = Trim(row.MarkText).empty() ? row.FieldText(1) : row.MarkText;
    if (!Trim(mark).empty()) form.AddMark(mark, drawing.MarkPoint(), options.MarkTotal);
  }
  form.DrawMarks();
  return true;
}

bool PrintRowDrawing(const EngineRow& row, const RowDrawingOptions& options, Canvas& canvas,
                     const PrintTarget& target) {
  DrawingSheet form(target);
  form.SetupCanvas(0, 0, 0, 0, true, canvas);
  form.SetColours(DrawingColours::Paper());
  const bool drawn = DrawRowDrawing(form, row, options);
  // The sheet comes last: it draws the frame lines of everything before it.
  form.PrintRowSheet(row, Utf8ToCp1252(options.InfoText), options.NoValues);
  return drawn;
}

}  // namespace koltra
