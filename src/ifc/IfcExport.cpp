// Writing the IFC model of the exported bars, entity by entity, one a line.
#include "ifc/IfcExport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <numbers>
#include <span>

#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "ifc/StepText.h"
#include "shapes/BarChain.h"
#include "shapes/ShapeCatalogue.h"
#include "shapes/ShapeTokens.h"

namespace koltra {
namespace {

// The problem text recorded by GroupBars for a row whose outline gives no centre line.
constexpr const char* kNoCentreLine = "formen ger ingen mittlinje för IFC";

// Parts shorter than this (mm) add nothing a model can show and would only give
// segments between equal points.
constexpr double kShortestPart = 1e-3;
// Room between the bars laid out side by side, and between the pages' groups (mm).
constexpr double kBarGap = 100.0;
constexpr double kPageGap = 1000.0;

// The measures a code may be made of, in the order of the bending parameters.
constexpr int kParameterTokens[] = {kTokA, kTokB, kTokC, kTokD, kTokE, kTokF, kTokG,
                                    kTokX, kTokY, kTokV, kTokS, kTokT, kTokU, kTokR};

// X, Y, V, S, T, U and R get their letters by name; any other token is lettered by its distance
// from kTokA, so kTokA + 2 gives 'c'.
char MeasureLetter(int token) {
  switch (token) {
    case kTokX:
      return 'x';
    case kTokY:
      return 'y';
    case kTokV:
      return 'v';
    case kTokS:
      return 's';
    case kTokT:
      return 't';
    case kTokU:
      return 'u';
    case kTokR:
      return 'R';
    default:
      return static_cast<char>('a' + (token - kTokA));
  }
}

// Coordinates (mm) and weights (kg) are written to a millionth: what is finer is the
// noise of the chain's turns and of multiplying a count by a weight.
double Tidy(double value) {
  // A rounding that ends at zero is made positive zero: -4e-7 rounds to -0.0, and the check turns
  // it into 0.0, so no negative zero is written.
  const double rounded = std::round(value * 1e6) / 1e6;
  return rounded == 0.0 ? 0.0 : rounded;
}

bool IsFinite(const Vector3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The point halfway round a bend piece, turned about the bend's axis from its start.
Vector3 ArcMiddle(const BendPart& bend) {
  // Half the bend angle, its sign taken from the axis's z, so that the turn in the XY plane
  // follows the bend's own direction.
  const double half = bend.BendAngle() / 2.0 * (bend.Axis.z < 0 ? -1.0 : 1.0);
  return bend.Centre + RotateXY(bend.StartPoint - bend.Centre, half);
}

// Appends lines and arcs to a CentreLine in the order it is called, adding up Length and reusing
// the previous end point where a part starts on it.
class CentreLineBuilder {
 public:
  explicit CentreLineBuilder(CentreLine& line) : line_(line) {}

  void Line(const Vector3& start, const Vector3& end) {
    const double length = Length(end - start);
    // Written as a negated comparison so that a NaN length is dropped as well as one shorter than
    // kShortestPart.
    if (!(length >= kShortestPart)) return;
    // The start index is taken before the end is added, so the segment's indexes run in the order
    // of its points.
    const int from = PointAt(start);
    line_.Segments.push_back({false, {from, Add(end)}});
    line_.Length += length;
  }

  void Arc(const BendPart& bend) {
    const double radius = Length(bend.StartPoint - bend.Centre);
    // Arc length from the radius and the angle in degrees: radius 20 and 90 degrees give 31.4159
    // mm.
    const double length = radius * bend.BendAngle() * std::numbers::pi / 180.0;
    if (!(length >= kShortestPart)) return;
    const int from = PointAt(bend.StartPoint);
    // The middle point is what lets the arc segment carry the three points it is written with.
    const int middle = Add(ArcMiddle(bend));
    line_.Segments.push_back({true, {from, middle, Add(bend.EndPoint)}});
    line_.Length += length;
  }

 private:
  // The point a segment starts from: the end of the segment before when it is there.
  int PointAt(const Vector3& point) {
    // A start lying within kShortestPart of the last point reuses that point's 1-based index (the
    // list's size), so neighbouring parts share one point.
    if (!line_.Points.empty() && Length(line_.Points.back() - point) < kShortestPart)
      return static_cast<int>(line_.Points.size());
    return Add(point);
  }
  // Returns the 1-based index of the point just added: the list's size after the push.
  int Add(const Vector3& point) {
    line_.Points.push_back(point);
    return static_cast<int>(line_.Points.size());
  }

  CentreLine& line_;
};

// The centre line with its straight parts stretched by `factor`: the bends keep their
// angles and radii and move with the parts before them.
void StretchStraightParts(double factor, CentreLine& line) {
  // Each segment's later points are put at their old offset from the segment's first point,
  // measured from where that first point has moved to; arc offsets are kept and straight ones
  // scaled. With a 100 mm line, an arc after it and a factor 1.1, the line ends at 110 and the arc
  // moves 10 mm with it.
  std::vector<Vector3> moved = line.Points;
  for (const CentreLine::Segment& segment : line.Segments) {
    const std::size_t first = static_cast<std::size_t>(segment.Points.front() - 1);
    for (std::size_t i = 1; i < segment.Points.size(); ++i) {
      const std::size_t point = static_cast<std::size_t>(segment.Points[i] - 1);
      const Vector3 along = line.Points[point] - line.Points[first];
      moved[point] = moved[first] + (segment.Arc ? along : along * factor);
    }
  }
  line.Points = std::move(moved);
}

// A bar is cut to its cut length and bent from its start: what the outline's legs and
// bends leave of that length (the cut length's rounding, deductions the outline does
// not know) is its last leg. The model shows that bar, whose centre line is as long as
// the bar the shop cuts. Where the last leg is too short to take the difference, every
// leg takes its share. A difference of more than a tenth is not the bar's slack: the
// outline stays as it is.
void FitToCutLength(int cutLength, double diameter, CentreLine& line) {
  const double difference = cutLength - line.Length;
  // A difference larger than a tenth of the cut length, or one that is NaN, leaves the line as it
  // is: cut length 1000 and a line of 985 give 15, which is fitted.
  if (!(std::fabs(difference) <= 0.1 * cutLength)) return;
  // No straight leg may end up shorter than half the diameter, nor than kShortestPart.
  const double shortest = std::max(diameter / 2.0, kShortestPart);
  // Segments is not empty here: BarCentreLine returns false before fitting a line without
  // segments.
  const CentreLine::Segment& last = line.Segments.back();
  if (!last.Arc) {
    const Vector3 start = line.Points[static_cast<std::size_t>(last.Points.front() - 1)];
    Vector3& end = line.Points[static_cast<std::size_t>(last.Points.back() - 1)];
    Vector3 direction = end - start;
    const double length = Length(direction);
    // The end point is moved along the leg's own direction: a 200 mm last leg and a difference of
    // 15 become 215 mm.
    if (length + difference >= shortest && Normalize(direction)) {
      end = start + direction * (length + difference);
      line.Length += difference;
      return;
    }
  }
  // Otherwise the total straight length sets the factor: 300 mm of straight legs and a difference
  // of -30 give a factor of 0.9.
  double straight = 0.0;
  for (const CentreLine::Segment& segment : line.Segments) {
    if (!segment.Arc)
      straight += Length(line.Points[static_cast<std::size_t>(segment.Points[1] - 1)] -
                         line.Points[static_cast<std::size_t>(segment.Points[0] - 1)]);
  }
  // When the straight legs together would fall below the shortest leg, the outline is left
  // unchanged.
  if (!(straight + difference >= shortest)) return;
  StretchStraightParts((straight + difference) / straight, line);
  line.Length += difference;
}

}  // namespace

bool BarCentreLine(const ExportRow& row, CentreLine& line) {
  // The line is reset first, so every false return leaves it empty.
  line = CentreLine();
  BarChain chain;
  // A record that does not build, an empty chain or a chain with any spiral gives no line.
  if (!chain.BuildFromRecord(row.Record) || chain.IsEmpty() || !chain.Spirals().empty())
    return false;
  // The chain keeps straight parts and bends in lists of their own; their numbers give
  // the walking order.
  std::span<const StraightPart> straights = chain.StraightParts();
  std::span<const BendPart> bends = chain.Bends();
  CentreLineBuilder builder(line);
  std::size_t s = 0;
  std::size_t b = 0;
  while (s < straights.size() || b < bends.size()) {
    // A merge of the two lists by Index: a straight part is taken when the bends are used up or
    // its Index is the smaller; on equal indexes the bend goes first.
    const bool straightNext =
        b >= bends.size() || (s < straights.size() && straights[s].Index < bends[b].Index);
    if (straightNext) {
      const StraightPart& part = straights[s++];
      // A single non-finite point refuses the whole bar, not only its part.
      if (!IsFinite(part.StartPoint) || !IsFinite(part.EndPoint)) return false;
      builder.Line(part.StartPoint, part.EndPoint);
    } else {
      const BendPart& part = bends[b++];
      if (!IsFinite(part.StartPoint) || !IsFinite(part.EndPoint) || !IsFinite(part.Centre))
        return false;
      builder.Arc(part);
    }
  }
  // A chain whose parts are all shorter than kShortestPart leaves no segments and no line.
  if (line.Segments.empty()) return false;
  // The fitting is done before the points are rounded, so the rounding applies to the moved
  // points; Length itself is not rounded.
  FitToCutLength(row.Bar.CutLength, row.Bar.Geometry.Diameter, line);
  for (Vector3& point : line.Points) point = {Tidy(point.x), Tidy(point.y), Tidy(point.z)};
  return true;
}

std::vector<BendingParameter> BendingParametersOf(const ExportRow& row) {
  const ShapeMeasures& measures = row.Bar.Geometry;
  // Only the code number modulo 100 picks the catalogue entry: a number of 1021 looks up 21.
  const int code = ShapeCodeNo(measures.Code) % 100;
  const bool known = IsBuiltInShape(code) || IsUserShape(code);
  const RequirementRow requirements = ShapeRequirements(code);
  std::vector<BendingParameter> parameters;
  for (int token : kParameterTokens) {
    const int value = measures.GetValue(token);
    // For a known code the catalogue's requirement flag decides, so a required measure is written
    // even when it is 0; for an unknown code only measures that are not 0 are written.
    const bool part = known ? requirements[static_cast<std::size_t>(token)] != 0 : value != 0;
    if (part)
      parameters.push_back({MeasureLetter(token), IsAngleToken(token), static_cast<double>(value)});
  }
  return parameters;
}

namespace {

// The entities of the file's data section, numbered as they are added.
class StepData {
 public:
  // Ids start at 1 and are handed out in the order entities are written, which is what lets later
  // entities refer to earlier ones.
  int Add(std::string_view entity) {
    text_ += Concat({"#", std::to_string(++count_), "=", entity, ";\n"});
    return count_;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  int count_ = 0;
};

std::string Ref(int id) {
  return "#" + std::to_string(id);
}

// An empty list gives "()".
std::string RefList(const std::vector<int>& ids) {
  std::string list = "(";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) list += ',';
    list += Ref(ids[i]);
  }
  return list + ")";
}

// A text of the document (Windows-1252) as a STEP string; "$" when blank.
std::string Label(std::string_view cp1252) {
  // The text is trimmed and converted from Windows-1252 to UTF-8 before it is quoted; "$" is the
  // STEP mark for an unset value.
  const std::string trimmed = Trim(cp1252);
  return trimmed.empty() ? "$" : StepString(Cp1252ToUtf8(trimmed));
}

std::string Point(const Vector3& p) {
  return Concat(
      {"IFCCARTESIANPOINT((", StepReal(p.x), ",", StepReal(p.y), ",", StepReal(p.z), "))"});
}

// A bar ready to be written: the row, its centre line and where it lies.
struct PlacedBar {
  // Points into the ExportRows that GroupBars was given, which BuildIfcModel keeps alive until the
  // text is written.
  const ExportRow* Row = nullptr;
  CentreLine Line;
  Vector3 Offset;  // of its own coordinates within its page's group
};

struct PageGroup {
  // The page position the group's rows came from; a change of position between rows starts a new
  // group.
  int Position = 0;
  std::string FortNo;     // Windows-1252
  std::string ProjectNo;  // Windows-1252
  std::vector<PlacedBar> Bars;
  double Width = 0.0;  // along x, for the next page's place
};

class ModelWriter {
 public:
  explicit ModelWriter(PageHandler& pages) : pages_(pages) {}

  // The project part is written first because it sets body_, storey_ and storeyPlace_, which every
  // group and bar refers to. Groups are laid along x: widths 500 and 800 put them at 0 and 1500.
  std::string Write(const std::vector<PageGroup>& groups, int firstPosition) {
    WriteProject(firstPosition);
    std::vector<int> assemblies;
    double x = 0.0;
    for (const PageGroup& group : groups) {
      assemblies.push_back(WriteGroup(group, {x, 0.0, 0.0}));
      x += group.Width + kPageGap;
    }
    // One relation puts all the page assemblies in the storey.
    Relation("IFCRELCONTAINEDINSPATIALSTRUCTURE", Key("contained"),
             Concat({RefList(assemblies), ",", Ref(storey_)}));
    if (!types_.empty())
      Relation("IFCRELDECLARES", Key("declares"), Concat({Ref(project_), ",", RefList(types_)}));
    // One material is written per distinct grade text, and the map's key order makes the material
    // order the same from one export to the next.
    for (const auto& [grade, typesOfGrade] : gradeTypes_) {
      const int material =
          data_.Add(Concat({"IFCMATERIAL(", StepString(grade), ",$,", StepString("steel"), ")"}));
      Relation("IFCRELASSOCIATESMATERIAL", Key("material|" + grade),
               Concat({RefList(typesOfGrade), ",", Ref(material)}));
    }
    return data_.Text();
  }

 private:
  // A GlobalId from the project's identity and what the entity stands for.
  std::string Key(std::string_view what) const { return OwnKey(Concat({projectKey_, "|", what})); }
  // The same for what has an identity of its own: a page by its project and schedule
  // number, a bar by its page, row and step. It stays when other pages are exported
  // with it or the page is exported alone.
  static std::string OwnKey(std::string_view key) { return StepString(IfcGlobalId(key)); }

  // Writes the fields these relations share: the GlobalId, then owner history, name and
  // description left unset.
  void Relation(std::string_view entity, const std::string& id, const std::string& rest) {
    data_.Add(Concat({entity, "(", id, ",$,$,$,", rest, ")"}));
  }

  // Three entities: a point, axes at that point with default directions, and a local placement
  // relative to `relativeTo`, or absolute when it is 0.
  int Placement(int relativeTo, const Vector3& at) {
    const int point = data_.Add(Point(at));
    const int axes = data_.Add(Concat({"IFCAXIS2PLACEMENT3D(", Ref(point), ",$,$)"}));
    return data_.Add(Concat(
        {"IFCLOCALPLACEMENT(", relativeTo > 0 ? Ref(relativeTo) : "$", ",", Ref(axes), ")"}));
  }

  void WriteProject(int position) {
    const SchedulePage& page = pages_.PageAt(position);
    std::vector<std::string> lines;
    for (const auto* line :
         {&page.ObjectRow1, &page.ObjectRow2, &page.ObjectRow3, &page.ObjectRow4}) {
      const std::string text = Trim(line->view());
      if (!text.empty()) lines.push_back(text);
    }
    const std::string projectNo = Trim(page.ProjectNo.view());
    std::string joined;
    // The non-blank object lines joined with ", ": lines "A" and "B" give "A, B".
    for (const std::string& line : lines) joined += (joined.empty() ? "" : ", ") + line;
    // Every Key is derived from this text, so exports of pages with the same project number and
    // object lines give the project, site, building and storey the same GlobalIds.
    projectKey_ = Concat({projectNo, "|", joined});
    // The project number names the project; without one the first object line does, and without
    // that the name is "$".
    const std::string name = !projectNo.empty() ? projectNo : (lines.empty() ? "" : lines[0]);

    const int length = data_.Add("IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.)");
    const int mass = data_.Add("IFCSIUNIT(*,.MASSUNIT.,.KILO.,.GRAM.)");
    const int area = data_.Add("IFCSIUNIT(*,.AREAUNIT.,.MILLI.,.SQUARE_METRE.)");
    const int radian = data_.Add("IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.)");
    const int dimensions = data_.Add("IFCDIMENSIONALEXPONENTS(0,0,0,0,0,0,0)");
    // A degree is declared as pi/180 radians, so the angle parameters of the bar types can be
    // written in degrees.
    const int factor =
        data_.Add(Concat({"IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(",
                          StepReal(std::numbers::pi / 180.0), "),", Ref(radian), ")"}));
    const int degree = data_.Add(Concat({"IFCCONVERSIONBASEDUNIT(", Ref(dimensions),
                                         ",.PLANEANGLEUNIT.,'DEGREE',", Ref(factor), ")"}));
    const int units =
        data_.Add(Concat({"IFCUNITASSIGNMENT(", RefList({length, mass, area, degree}), ")"}));
    const int origin = data_.Add(Point({}));
    const int world = data_.Add(Concat({"IFCAXIS2PLACEMENT3D(", Ref(origin), ",$,$)"}));
    const int context = data_.Add(
        Concat({"IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,", Ref(world), ",$)"}));
    // The Body subcontext that every shape representation written later refers to.
    body_ = data_.Add(Concat({"IFCGEOMETRICREPRESENTATIONSUBCONTEXT('Body','Model',*,*,*,*,",
                              Ref(context), ",$,.MODEL_VIEW.,$)"}));
    project_ = data_.Add(Concat(
        {"IFCPROJECT(", Key("project"), ",$,", name.empty() ? "$" : Label(name), ",$,$,",
         joined.empty() ? "$" : Label(joined), ",$,(", Ref(context), "),", Ref(units), ")"}));
    // The site is placed absolutely, the building relative to the site and the storey relative to
    // the building, all at the origin.
    const int sitePlace = Placement(0, {});
    const int site = data_.Add(Concat(
        {"IFCSITE(", Key("site"), ",$,'Plats',$,$,", Ref(sitePlace), ",$,$,.ELEMENT.,$,$,$,$,$)"}));
    const int buildingPlace = Placement(sitePlace, {});
    const int building =
        data_.Add(Concat({"IFCBUILDING(", Key("building"), ",$,", StepString("Byggnad"), ",$,$,",
                          Ref(buildingPlace), ",$,$,.ELEMENT.,$,$,$)"}));
    storeyPlace_ = Placement(buildingPlace, {});
    storey_ = data_.Add(Concat({"IFCBUILDINGSTOREY(", Key("storey"), ",$,", StepString("Armering"),
                                ",$,$,", Ref(storeyPlace_), ",$,$,.ELEMENT.,0.)"}));
    // The three aggregations make the chain project, site, building, storey.
    Relation("IFCRELAGGREGATES", Key("project-site"),
             Concat({Ref(project_), ",(", Ref(site), ")"}));
    Relation("IFCRELAGGREGATES", Key("site-building"),
             Concat({Ref(site), ",(", Ref(building), ")"}));
    Relation("IFCRELAGGREGATES", Key("building-storey"),
             Concat({Ref(building), ",(", Ref(storey_), ")"}));
  }

  int WriteGroup(const PageGroup& group, const Vector3& at) {
    const std::string pageKey = Concat({"page|", group.ProjectNo, "|", group.FortNo});
    // Each page group is placed relative to the storey at the x Write chose for it.
    const int place = Placement(storeyPlace_, at);
    const int assembly =
        data_.Add(Concat({"IFCELEMENTASSEMBLY(", OwnKey(pageKey), ",$,", Label(group.FortNo), ",",
                          StepString(Concat({"Armeringsförteckning ", Cp1252ToUtf8(group.FortNo)})),
                          ",", StepString("Armeringsförteckning"), ",", Ref(place), ",$,",
                          Label(group.FortNo), ",.NOTDEFINED.,.USERDEFINED.)"}));
    std::vector<int> bars;
    // The bars are written before the relation that lists them, since it needs their ids.
    for (const PlacedBar& bar : group.Bars) bars.push_back(WriteBar(bar, place, pageKey));
    Relation("IFCRELAGGREGATES", OwnKey(pageKey + "|parts"),
             Concat({Ref(assembly), ",", RefList(bars)}));
    return assembly;
  }

  int WriteBar(const PlacedBar& placed, int groupPlace, const std::string& pageKey) {
    const ExportRow& row = *placed.Row;
    const std::string barKey =
        Concat({pageKey, "|", std::to_string(row.RowIndex), "|", std::to_string(row.Step)});
    const double diameter = row.Bar.Geometry.Diameter;
    // The cross-section area of a round bar: diameter 12 gives 113.097 mm².
    const double area = std::numbers::pi * diameter * diameter / 4.0;

    // The solid along the centre line, in the type's own coordinates.
    std::string coordinates;
    for (const Vector3& p : placed.Line.Points) {
      // The points go out in their 1-based order, the order the segments' indexes count on.
      coordinates += Concat({coordinates.empty() ? "(" : ",(", StepReal(p.x), ",", StepReal(p.y),
                             ",", StepReal(p.z), ")"});
    }
    const int pointList = data_.Add(Concat({"IFCCARTESIANPOINTLIST3D((", coordinates, "))"}));
    std::string segments;
    for (const CentreLine::Segment& segment : placed.Line.Segments) {
      segments +=
          Concat({segments.empty() ? "" : ",", segment.Arc ? "IFCARCINDEX((" : "IFCLINEINDEX(("});
      for (std::size_t i = 0; i < segment.Points.size(); ++i)
        segments += Concat({i > 0 ? "," : "", std::to_string(segment.Points[i])});
      segments += "))";
    }
    const int curve =
        data_.Add(Concat({"IFCINDEXEDPOLYCURVE(", Ref(pointList), ",(", segments, "),.F.)"}));
    // A swept disk of half the diameter along the indexed curve; .F. marks the curve as not
    // self-intersecting.
    const int solid = data_.Add(
        Concat({"IFCSWEPTDISKSOLID(", Ref(curve), ",", StepReal(diameter / 2.0), ",$,$,$)"}));
    const int shape = data_.Add(Concat({"IFCSHAPEREPRESENTATION(", Ref(body_),
                                        ",'Body','AdvancedSweptSolid',(", Ref(solid), "))"}));
    // The type's geometry stays in the bar's own coordinates; each bar maps it with a transform at
    // the origin at scale 1 and is moved by its own placement.
    const int origin = data_.Add(Point({}));
    const int mapOrigin = data_.Add(Concat({"IFCAXIS2PLACEMENT3D(", Ref(origin), ",$,$)"}));
    const int map =
        data_.Add(Concat({"IFCREPRESENTATIONMAP(", Ref(mapOrigin), ",", Ref(shape), ")"}));

    std::string parameters;
    for (const BendingParameter& parameter : BendingParametersOf(row)) {
      parameters += Concat({parameters.empty() ? "" : ",",
                            parameter.Angle ? "IFCPLANEANGLEMEASURE(" : "IFCLENGTHMEASURE(",
                            StepReal(parameter.Value), ")"});
    }
    const std::string mark = Label(row.Mark);
    const std::string code = Label(row.Bar.Geometry.Code);
    const int type =
        data_.Add(Concat({"IFCREINFORCINGBARTYPE(", OwnKey(barKey + "|type"), ",$,", mark,
                          ",$,$,$,(", Ref(map), "),$,$,.NOTDEFINED.,", StepReal(diameter), ",",
                          StepReal(area), ",", StepReal(row.Bar.CutLength), ",$,", code, ",",
                          parameters.empty() || code == "$" ? "$" : "(" + parameters + ")", ")"}));
    types_.push_back(type);
    // Types whose trimmed grade texts are equal share one material in Write.
    gradeTypes_[Cp1252ToUtf8(Trim(row.Bar.Grade))].push_back(type);

    const int transformOrigin = data_.Add(Point({}));
    const int transform = data_.Add(
        Concat({"IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,", Ref(transformOrigin), ",1.,$)"}));
    const int mapped = data_.Add(Concat({"IFCMAPPEDITEM(", Ref(map), ",", Ref(transform), ")"}));
    const int mappedShape =
        data_.Add(Concat({"IFCSHAPEREPRESENTATION(", Ref(body_), ",'Body','MappedRepresentation',(",
                          Ref(mapped), "))"}));
    const int product =
        data_.Add(Concat({"IFCPRODUCTDEFINITIONSHAPE($,$,(", Ref(mappedShape), "))"}));
    // The bar is placed relative to its page group at the offset GroupBars gave it.
    const int place = Placement(groupPlace, placed.Offset);
    const std::string description =
        Concat({"Förteckning ", Cp1252ToUtf8(row.FortNo), ", rad ", std::to_string(row.RowIndex)});
    const int bar =
        data_.Add(Concat({"IFCREINFORCINGBAR(", OwnKey(barKey), ",$,", mark, ",",
                          StepString(description), ",$,", Ref(place), ",", Ref(product), ",", mark,
                          ",", Label(row.Bar.Grade), ",$,$,$,.NOTDEFINED.,$)"}));
    Relation("IFCRELDEFINESBYTYPE", OwnKey(barKey + "|typed"),
             Concat({"(", Ref(bar), "),", Ref(type)}));

    const int count = data_.Add(Concat({"IFCQUANTITYCOUNT('Count',", StepString("antal stänger"),
                                        ",$,", std::to_string(row.Count), ".,$)"}));
    const int length =
        data_.Add(Concat({"IFCQUANTITYLENGTH('Length',", StepString("klipplängd per stång"), ",$,",
                          StepReal(row.Bar.CutLength), ",$)"}));
    const int weight =
        data_.Add(Concat({"IFCQUANTITYWEIGHT('Weight',", StepString("vikt för alla stänger"), ",$,",
                          StepReal(Tidy(row.Bar.Weight * row.Count)), ",$)"}));
    const int quantities = data_.Add(Concat({"IFCELEMENTQUANTITY(", OwnKey(barKey + "|quantities"),
                                             ",$,'Qto_ReinforcingElementBaseQuantities',$,$,",
                                             RefList({count, length, weight}), ")"}));
    Relation("IFCRELDEFINESBYPROPERTIES", OwnKey(barKey + "|quantified"),
             Concat({"(", Ref(bar), "),", Ref(quantities)}));
    return bar;
  }

  PageHandler& pages_;
  StepData data_;
  std::string projectKey_;
  int project_ = 0;
  int body_ = 0;
  int storey_ = 0;
  int storeyPlace_ = 0;
  std::vector<int> types_;
  std::map<std::string, std::vector<int>> gradeTypes_;
};

// The bars of the rows grouped by page in the order of `rows`, each laid beside the one
// before along y, its lowest point on the page group's x axis.
std::vector<PageGroup> GroupBars(const ExportRows& rows, std::vector<ExportProblem>& problems) {
  std::vector<PageGroup> groups;
  double y = 0.0;
  // A row without a centre line is recorded as a problem and skipped, so it never starts a group.
  for (const ExportRow& row : rows.Rows) {
    PlacedBar bar;
    bar.Row = &row;
    if (!BarCentreLine(row, bar.Line)) {
      problems.push_back({row.FortNo, row.RowIndex, row.Mark, kNoCentreLine});
      continue;
    }
    // A change of position starts a new group and resets y; a page whose rows are not next to each
    // other in `rows` gives more than one group.
    if (groups.empty() || groups.back().Position != row.Position) {
      groups.push_back({row.Position, row.FortNo, row.ProjectNo, {}, 0.0});
      y = 0.0;
    }
    // The bounding box is taken in x and y only; z plays no part in the layout.
    Vector3 low{1e300, 1e300, 0.0};
    Vector3 high{-1e300, -1e300, 0.0};
    for (const Vector3& p : bar.Line.Points) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y), 0.0};
      high = {std::max(high.x, p.x), std::max(high.y, p.y), 0.0};
    }
    const double radius = row.Bar.Geometry.Diameter / 2.0;
    // Shifts the bar so that its disk's surface, not its centre line, touches the group's axes:
    // low point (-50, -20), radius 6 and y 0 give an offset of (56, 26).
    bar.Offset = {Tidy(radius - low.x), Tidy(y + radius - low.y), 0.0};
    // The next bar starts after this one's height, its diameter and kBarGap: a height of 300 and
    // diameter 12 move y on by 412.
    y += high.y - low.y + 2.0 * radius + kBarGap;
    PageGroup& group = groups.back();
    // The widest bar, with its diameter, sets how far Write moves along x for the next group.
    group.Width = std::max(group.Width, high.x - low.x + 2.0 * radius);
    group.Bars.push_back(std::move(bar));
  }
  return groups;
}

}  // namespace

IfcFileHead FileHeadFor(const std::string& path) {
  IfcFileHead head;
  // Only the file name goes into the header, without its folders.
  head.Name = std::filesystem::path(path).filename().string();
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r is the POSIX call that gives the time in UTC.
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%S", &utc);
  head.Timestamp = text.data();
  return head;
}

IfcModel BuildIfcModel(PageHandler& pages, const std::vector<int>& positions) {
  IfcModel model;
  // The problems of the bar collection come first; GroupBars appends the rows that give no centre
  // line.
  const ExportRows rows = CollectBarRows(pages, positions);
  model.Problems = rows.Problems;
  const std::vector<PageGroup> groups = GroupBars(rows, model.Problems);
  // With no bar to write, the model has no data and Bars stays 0.
  if (groups.empty()) return model;
  for (const PageGroup& group : groups) model.Bars += static_cast<int>(group.Bars.size());
  // The project is named from the page of the first group that has bars.
  model.Data = ModelWriter(pages).Write(groups, groups.front().Position);
  return model;
}

std::string IfcFileText(const IfcModel& model, const IfcFileHead& head) {
  const std::string program = StepString(Concat({"Koltra ", ProgramVersion()}));
  return Concat({"ISO-10303-21;\nHEADER;\n",
                 "FILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');\n", "FILE_NAME(",
                 StepString(head.Name), ",", StepString(head.Timestamp), ",(''),(''),", program,
                 ",", program, ",'');\n", "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n", model.Data,
                 "ENDSEC;\nEND-ISO-10303-21;\n"});
}

}  // namespace koltra
