// The 3D chain built from BF2D records: parts on the centre line with corners at the
// outside dimensions, the plane trace with its side steps, the helix of O, the list
// capacities, and the smallest width used by the lorry check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ShapeTestHelpers.h"
#include "core/ScheduleRecords.h"
#include "core/SteelCatalogue.h"
#include "shapes/BarChain.h"
#include "shapes/BentBarSize.h"
#include "shapes/EngineRow.h"
#include "shapes/ShapeEngine.h"

namespace koltra {
namespace {

using test::Record;
using test::Shape;

constexpr double kTolerance = 1e-6;

// Distance of `point` from `start` along the direction of the part start -> end.
double Along(const GeneralPart& part, const Vector3& point) {
  Vector3 direction = part.GetEnd() - part.GetStart();
  Normalize(direction);
  return Dot(point - part.GetStart(), direction);
}

double Across(const GeneralPart& part, const Vector3& point) {
  Vector3 direction = part.GetEnd() - part.GetStart();
  Normalize(direction);
  Vector3 offset = point - part.GetStart();
  return std::fabs(offset.x * direction.y - offset.y * direction.x);
}

class GraphConvertTest : public ::testing::Test {
 protected:
  const std::string bRecord = Record(Shape("B", {{kTokA, 1000}, {kTokB, 500}}), 1470);
  BarChain chain;
};

TEST_F(GraphConvertTest, BarBHasTwoStraightPartsAndOneBendWithCornerAtA) {
  for (bool raw : {true, false}) {
    ASSERT_TRUE(chain.BuildFromRecord(bRecord, 1, raw)) << raw;
    ASSERT_EQ(chain.StraightParts().size(), 2u);
    ASSERT_EQ(chain.Bends().size(), 1u);
    EXPECT_TRUE(chain.Spirals().empty());
    const StraightPart& first = chain.StraightParts()[0];
    const StraightPart& second = chain.StraightParts()[1];
    const BendPart& bend = chain.Bends()[0];

    EXPECT_NEAR(bend.BendAngle(), 90.0, kTolerance);
    EXPECT_NEAR(bend.InnerRadius(), 24.0, kTolerance);
    // Outside dimensions: a runs to the corner, b from the corner to its end.
    EXPECT_NEAR(Along(first, bend.GetCorner()), 1000.0, kTolerance);
    EXPECT_NEAR(Across(first, bend.GetCorner()), 6.0, kTolerance);  // on the outer edge
    EXPECT_NEAR(Along(second, second.GetEnd()) - Along(second, bend.GetCorner()), 500.0,
                kTolerance);
    // The parts join: straight, bend, straight.
    EXPECT_NEAR(Length(first.GetEnd() - bend.GetStart()), 0.0, kTolerance);
    EXPECT_NEAR(Length(bend.GetEnd() - second.GetStart()), 0.0, kTolerance);
    EXPECT_NEAR(first.PartLength(), 1000.0 - 36.0, kTolerance);
    // Numbered in walking order; the first part's dimension side is that of the bend.
    EXPECT_EQ(first.GetIndex(), 1);
    EXPECT_EQ(bend.GetIndex(), 2);
    EXPECT_EQ(second.GetIndex(), 3);
    EXPECT_TRUE(first.SideFlag);
    EXPECT_NEAR(Length(first.GetNormal() - first.GetStart()), 6.0, kTolerance);
    EXPECT_GT(Dot(first.GetNormal() - first.GetStart(), bend.GetCentre() - first.GetStart()), 0.0);
  }
  EXPECT_DOUBLE_EQ(chain.BarDiameter(), 12.0);
  EXPECT_DOUBLE_EQ(chain.MandrelRadius(), 24.0);
}

TEST_F(GraphConvertTest, RawChainStartsOnTheCentreLineAlongX) {
  ASSERT_TRUE(chain.BuildFromRecord(bRecord, 7, true));
  const StraightPart& first = chain.StraightParts()[0];
  EXPECT_NEAR(first.GetStart().x, 0.0, kTolerance);
  EXPECT_NEAR(first.GetStart().y, 6.0, kTolerance);
  EXPECT_NEAR(first.GetEnd().x, 964.0, kTolerance);
  EXPECT_NEAR(chain.Bends()[0].GetCorner().x, 1000.0, kTolerance);
  EXPECT_NEAR(chain.Bends()[0].GetCorner().y, 0.0, kTolerance);
  EXPECT_EQ(first.GetIndex(), 7);
}

TEST_F(GraphConvertTest, PlacedChainEndsAtTheOriginAlongX) {
  ASSERT_TRUE(chain.BuildFromRecord(bRecord));
  EXPECT_NEAR(chain.TraceEnd().x, 1000.0, kTolerance);
  EXPECT_NEAR(chain.TraceEnd().y, 500.0, kTolerance);
  EXPECT_NEAR(chain.TraceHeading(), 90.0, kTolerance);
  // The last part ends half a diameter beside the origin and runs along +x.
  const StraightPart& last = chain.StraightParts()[1];
  EXPECT_NEAR(last.GetEnd().x, 0.0, kTolerance);
  EXPECT_NEAR(std::fabs(last.GetEnd().y), 6.0, kTolerance);
  EXPECT_NEAR(last.GetEnd().y - last.GetStart().y, 0.0, kTolerance);
  EXPECT_GT(last.GetEnd().x, last.GetStart().x);
}

TEST_F(GraphConvertTest, TraceStepsAcrossTheBarWhereTheSideChanges) {
  // T: a up b, right c, down d, right e; two changes of side, each a step of Ø.
  const std::string record = Record(
      Shape("T", {{kTokA, 500}, {kTokB, 300}, {kTokC, 400}, {kTokD, 300}, {kTokE, 500}}), 1900);
  ASSERT_TRUE(chain.BuildFromRecord(record));
  EXPECT_NEAR(chain.TraceEnd().x, 500 + 400 + 500 - 2 * 12, kTolerance);
  EXPECT_NEAR(chain.TraceEnd().y, 0.0, kTolerance);
  EXPECT_NEAR(chain.TraceHeading(), 0.0, kTolerance);
  // The simple trace of very long records turns plainly.
  ASSERT_TRUE(chain.BuildFromRecord(record, 1, false, {BarChain::kUnknownDirection, 0}, 100));
  EXPECT_NEAR(chain.TraceEnd().x, 1400.0, kTolerance);
  EXPECT_EQ(chain.EndDirection(2), 0);
  EXPECT_EQ(chain.Segments(), 100);
}

TEST_F(GraphConvertTest, WideTurnsAreCutIntoPiecesOfAtMost180Degrees) {
  struct Case {
    const char* name;
    std::string record;
    std::vector<double> pieces;
    std::size_t straights;
  };
  const std::vector<Case> cases = {
      {"R",
       Record(Shape("R", {{kTokA, 500}, {kTokC, 300}, {kTokD, 200}, {kTokY, 100}}), 1500),
       {180, 90, 90},
       3},
      {"Q", Record(Shape("Q", {{kTokA, 2000}, {kTokX, 300}}), 2000), {180, 180, 29.7672}, 0},
      {"HalfTurnOfS",
       Record(Shape("S", {{kTokA, 800}, {kTokB, 600}, {kTokY, 100}}), 1400),
       {180},
       2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(chain.BuildFromRecord(c.record, 1, true)) << c.name;
    ASSERT_EQ(chain.Bends().size(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_NEAR(chain.Bends()[i].BendAngle(), c.pieces[i], 1e-3) << c.name << " " << i;
    }
    EXPECT_EQ(chain.StraightParts().size(), c.straights) << c.name;
  }
  // Q's arc keeps its own radius: r = x - Ø.
  ASSERT_TRUE(chain.BuildFromRecord(cases[1].record, 1, true));
  EXPECT_NEAR(chain.Bends()[0].InnerRadius(), 288.0, kTolerance);
}

// A leg between two bends is its outside measure less the reach of both bends (36 each
// for Ø 12 and radius 24). A leg shorter than that gives a part that runs backwards,
// so that the corners still lie the leg's measure apart.
TEST_F(GraphConvertTest, ALegShorterThanItsBendsRunsBackwards) {
  struct Case {
    int b;
    double part;  // signed length of the part along the leg
  };
  for (const Case& c : {Case{200, 128.0}, Case{72, 0.0}, Case{50, -22.0}, Case{20, -52.0}}) {
    SCOPED_TRACE(c.b);
    const std::string record =
        Record(Shape("C", {{kTokA, 500}, {kTokB, c.b}, {kTokC, 500}}), 1000 + c.b);
    ASSERT_TRUE(chain.BuildFromRecord(record, 1, true));
    ASSERT_EQ(chain.StraightParts().size(), 3u);
    ASSERT_EQ(chain.Bends().size(), 2u);
    const Vector3 first = chain.Bends()[0].GetCorner();
    const Vector3 second = chain.Bends()[1].GetCorner();
    EXPECT_NEAR(Length(second - first), c.b, kTolerance);
    const StraightPart& leg = chain.StraightParts()[1];
    Vector3 along = second - first;
    Normalize(along);
    EXPECT_NEAR(Dot(leg.GetEnd() - leg.GetStart(), along), c.part, kTolerance);
    // The parts still join: bend, leg, bend.
    EXPECT_NEAR(Length(chain.Bends()[0].GetEnd() - leg.GetStart()), 0.0, kTolerance);
    EXPECT_NEAR(Length(leg.GetEnd() - chain.Bends()[1].GetStart()), 0.0, kTolerance);
  }
}

TEST_F(GraphConvertTest, HelixOfOIsOneSpiral) {
  ASSERT_TRUE(chain.BuildHelix(5, 100, 400, 12));
  EXPECT_TRUE(chain.StraightParts().empty());
  EXPECT_TRUE(chain.Bends().empty());
  ASSERT_EQ(chain.Spirals().size(), 1u);
  const SpiralPart::Geometry helix = chain.Spirals()[0].GetGeometry();
  EXPECT_DOUBLE_EQ(helix.Radius, 188.0);
  EXPECT_DOUBLE_EQ(helix.Turns, 5.0);
  EXPECT_DOUBLE_EQ(helix.Pitch, 100.0);
  // Measured on the spiral's start and end: it lies along its axis.
  double length = 0;
  EXPECT_NEAR(chain.SmallestWidth(length), 0.0, kTolerance);
  EXPECT_NEAR(length, 500.0, kTolerance);

  EXPECT_FALSE(chain.BuildHelix(0, 100, 400, 12));
  EXPECT_FALSE(chain.BuildHelix(5, 100, std::nan(""), 12));
  EXPECT_TRUE(chain.IsEmpty());
}

TEST_F(GraphConvertTest, RecordsWithoutGeometryGiveAnEmptyChain) {
  for (const char* record :
       {"Ogiltig typ", "", "BF2D@Hl100@n1@e@d12@gK500C-T@s48@GC65@\r\n", "@@@G@@w"}) {
    EXPECT_FALSE(chain.BuildFromRecord(record)) << record;
    EXPECT_TRUE(chain.IsEmpty()) << record;
    double length = -1;
    EXPECT_EQ(chain.SmallestWidth(length), 0.0);
    EXPECT_EQ(length, 0.0);
  }
}

TEST_F(GraphConvertTest, FullListsRefuseFurtherParts) {
  std::string record = "BF2D@Hl0@n1@e@d12@gK500C-T@s48@G";
  for (int i = 0; i < 40; ++i) record += i % 2 == 0 ? "l200@w90@" : "l200@w-90@";
  record += "C70@\r\n";
  EXPECT_FALSE(chain.BuildFromRecord(record));
  EXPECT_EQ(chain.StraightParts().size(), 25u);
  EXPECT_EQ(chain.Bends().size(), 25u);
  double length = 0;
  EXPECT_GT(chain.SmallestWidth(length), 0.0);
}

TEST_F(GraphConvertTest, HostileItemValuesNeverBreakTheChain) {
  for (const char* record :
       {"BF2D@Hd12@s48@Gl1e308@w1e308@l-5@w0@C70@", "BF2D@Hd-12@s-48@Gl100@r-5@w90@l100@C70@",
        "BF2D@Hdx@sy@Glnan@winf@r@w-720@C70@"}) {
    chain.BuildFromRecord(record);
    double length = 0;
    double width = chain.SmallestWidth(length);
    EXPECT_FALSE(std::isnan(width)) << record;
    EXPECT_FALSE(std::isnan(length)) << record;
  }
}

ShapeMeasures WithHooks(ShapeMeasures geometry, int hookRadius) {
  geometry.End1 = 'L';
  geometry.End2 = 'L';
  geometry.HookRadius = hookRadius;
  geometry.HookLength = 130;
  return geometry;
}

// A bar's size is measured on the items a reader gets back from its record, found
// without writing the record: they must be the written record's, value for value, with
// its mandrel radius (own radii below the mandrel's, arcs of fractional angles).
TEST(BentBarItemsTest, ItemsAsReadAreThoseOfTheWrittenRecord) {
  struct Case {
    const char* name;
    ShapeMeasures geometry;
  };
  const Case cases[] = {
      {"B", Shape("B", {{kTokA, 1000}, {kTokB, 500}})},
      {"K with hooks",
       WithHooks(Shape("K", {{kTokA, 300}, {kTokB, 500}, {kTokC, 300}, {kTokD, 500}}), 24)},
      {"K with tight hooks",
       WithHooks(Shape("K", {{kTokA, 300}, {kTokB, 500}, {kTokC, 300}, {kTokD, 500}}), 16)},
      {"U",
       WithHooks(Shape("U", {{kTokA, 200}, {kTokB, 300}, {kTokC, 400}, {kTokV, 60}, {kTokU, 30}}),
                 24)},
      {"Q, fractional angle", Shape("Q", {{kTokA, 3000}, {kTokX, 417}})},
      {"Q below the mandrel", Shape("Q", {{kTokA, 500}, {kTokX, 30}})},
      {"R", Shape("R", {{kTokA, 500}, {kTokB, 300}, {kTokC, 500}, {kTokD, 200}, {kTokY, 150}})},
      {"S below the mandrel", Shape("S", {{kTokA, 1000}, {kTokB, 600}, {kTokY, 61}})},
      {"D", Shape("D", {{kTokA, 1200}, {kTokB, 1700}, {kTokV, 37}})},
  };
  for (const Case& c : cases) {
    Bf2dReader reader;
    reader.SetText(Record(c.geometry, 2000));
    std::vector<Bf2dItem> written;
    int kind = 0;
    double value = 0.0;
    for (bool found = reader.FirstItem(kind, value); found; found = reader.NextItem(kind, value))
      written.push_back({kind, value});
    ASSERT_FALSE(written.empty()) << c.name;

    ShapeRecordWriter writer;
    ASSERT_TRUE(writer.WalkAsRead(c.geometry, 24)) << c.name;
    const std::vector<Bf2dItem> asRead(writer.ItemsAsRead().begin(), writer.ItemsAsRead().end());
    ASSERT_EQ(asRead.size(), written.size()) << c.name;
    for (std::size_t i = 0; i < written.size(); ++i) {
      EXPECT_EQ(asRead[i].kind, written[i].kind) << c.name << " item " << i;
      EXPECT_EQ(asRead[i].value, written[i].value) << c.name << " item " << i;
    }
    EXPECT_EQ(writer.MandrelRadiusAsRead(), reader.MandrelRadius()) << c.name;
  }
  ShapeRecordWriter writer;
  EXPECT_FALSE(writer.WalkAsRead(Shape("X", {{kTokA, 1000}, {kTokB, 500}}), 24));
}

// Smallest widths of whole bars (Ø 12, radius 24), measured on the nodes of the chain:
// start and end of every straight part; start, end, centre and corner of every bend.
struct WidthCase {
  const char* name;
  ShapeMeasures geometry;
  int segments;
  double width;
  double length;
};

class BentBarSizeTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(BentBarSizeTest, MeasuresTheNarrowestStrip) {
  const WidthCase& c = GetParam();
  const BentBarSize size = MeasureBentBar(c.geometry, 24, c.segments);
  EXPECT_NEAR(size.Width, c.width, 1.0) << c.name;
  EXPECT_NEAR(size.Length, c.length, 1.0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BentBarSizeTest,
    ::testing::Values(
        // A straight bar's nodes lie on one line: width 0, the "not measured" value.
        WidthCase{"A", Shape("A", {{kTokA, 6000}}), 2, 0.0, 6000.0},
        // B 1000 x 500: the corner (1000, 0) lies 450 from the hull edge between the start
        // of a (0, 6) and the end of b (994, 500), which is 1110 long.
        WidthCase{"B", Shape("B", {{kTokA, 1000}, {kTokB, 500}}), 3, 450.4, 1110.0},
        // The corner of a 180 degree bend is its outer extreme (1000, 100), in line with
        // the bend's centre: the width is y less the diameter, the length a.
        WidthCase{"S", Shape("S", {{kTokA, 1000}, {kTokB, 600}, {kTokY, 200}}), 3, 188.0, 1000.0},
        // A wide stirrup lies across its back b; its legs end 6 mm inside the corners.
        WidthCase{"WideC", Shape("C", {{kTokA, 3000}, {kTokB, 2800}, {kTokC, 3000}}), 4, 2800.0,
                  3005.6},
        WidthCase{"NarrowC", Shape("C", {{kTokA, 3000}, {kTokB, 300}, {kTokC, 3000}}), 4, 300.0,
                  3000.0},
        // A back shorter than the reach of its two bends: the corners stay b apart.
        WidthCase{"TightC", Shape("C", {{kTokA, 3000}, {kTokB, 50}, {kTokC, 3000}}), 4, 50.0,
                  3000.0},
        // Codes without an outline measure nothing.
        WidthCase{
            "X",
            Shape("X", {{kTokA, 1000}, {kTokB, 500}, {kTokC, 500}, {kTokD, 500}, {kTokE, 500}}), 6,
            0.0, 0.0}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// The row's smallest width and length (the lorry check's numbers) as the engine gives
// them. The engine raises a short leg to its minimum, rounded down: here b 70 between two
// bends of 89 degrees, each reaching 35.4 mm along it, so that the leg falls short of
// them by a fraction of a millimetre and the corners must still lie 70 apart.
TEST(BentBarSizeOfRowTest, ALegAtItsMinimumKeepsItsMeasure) {
  EngineRowText text;
  for (const auto& [no, value] : {std::pair<int, const char*>{kFieldType, "E"},
                                  {kFieldLitt, "1"},
                                  {kFieldStlSort, "K500C-T"},
                                  {kFieldDim, "12"},
                                  {kFieldA, "545"},
                                  {kFieldB, "70"},
                                  {kFieldC, "264"},
                                  {kFieldV, "89"},
                                  {kFieldU, "89"},
                                  {kFieldR, "24"}})
    text.Item(no) = value;
  EngineRow row;
  ASSERT_TRUE(row.LoadRow(text));
  ShapeEngine engine(BarData());
  MessageLines messages;
  bool fatal = false;
  engine.Prepare(row, true);
  engine.Validate(row, messages, fatal);
  ASSERT_FALSE(fatal);
  ASSERT_TRUE(engine.Compute(messages, false));
  EngineRow result;
  engine.GetResult(result);
  EXPECT_EQ(result.Geometry.B, 70);  // the measure stands
  EXPECT_EQ(result.Geometry.BoxWidth, 70);
  EXPECT_EQ(result.Geometry.BoxLength, 545);
}

}  // namespace
}  // namespace koltra
