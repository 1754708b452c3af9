// Tests of the girder computation: fitting waves to the desired length, the rise
// of a curved girder, the diagonal, the weights, the label and the check.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "girders/DiameterCode.h"
#include "girders/GirderComputation.h"
#include "girders/GirderModel.h"
#include "girders/GirderWeights.h"

namespace koltra {
namespace {

// A girder filled in by GirderDefaults. The tests below start from it and change only the fields
// they check.
Girder DefaultGirder() {
  Girder girder;
  GirderDefaults(girder);
  return girder;
}

// The weights add up bar by bar: the double girder's 10.2096 is 2 × 2.1423 + 3 × 1.975, and the
// single girder's 6.0923 is one of each, 1.975 + 2.1423 + 1.975. In the label "868" the middle
// digit is the diagonal's label text, as "84+8" shows for a diagonal of code 45.
TEST(GirderComputationTest, DefaultDoubleAndSingleGirder) {
  Girder girder = DefaultGirder();
  EXPECT_TRUE(ComputeGirder(girder));
  EXPECT_DOUBLE_EQ(girder.DiagonalBar.WaveLength, 200.0);
  EXPECT_EQ(girder.DiagonalBar.NrWaveLengthes, 25);
  EXPECT_EQ(girder.ActualLength, 5000);
  EXPECT_EQ(girder.DiagonalBar.Length, 9650);  // 50 legs of 170 + 23 mm
  EXPECT_NEAR(girder.TopBar.Weight, 1.975, 1e-9);
  EXPECT_NEAR(girder.DiagonalBar.Weight, 2.1423, 1e-9);
  EXPECT_NEAR(girder.BottomBar.Weight, 1.975, 1e-9);
  EXPECT_NEAR(girder.GirderWeight, 10.2096, 1e-9);
  EXPECT_EQ(girder.ElevationMiddle, 0);
  EXPECT_EQ(girder.Designation, "SB 5000 868-150");

  // Only the type changes, and the same girder is computed again. The label prefix turns from SB
  // to SBE, and the weight loses one 2.1423 and one 1.975.
  girder.GirderType = "Single";
  EXPECT_TRUE(ComputeGirder(girder));
  EXPECT_NEAR(girder.GirderWeight, 6.0923, 1e-9);
  EXPECT_EQ(girder.Designation, "SBE 5000 868-150");
}

// The inputs are the desired length and the half-step flag. The outputs are the wave length, wave
// count and actual length the fit must give.
struct WaveCase {
  const char* name;
  int desired;
  bool halfStep;
  double wave;
  int waves;
  int actual;
};

// From 5000 to 5100 the count is 25 and the wave stretches: 5100 / 25 = 204, 5001 / 25 = 200.04.
// Where that cannot work, the nearer of 195 and 205 wins: at 300, 2 × 195 = 390 (90 off) beats 205
// (95 off); at 420, 2 × 205 = 410 (10 off) beats 390 (30 off). With half step the wave stays 200
// and the length is count × 200 + 100, so 5250 gives 5300, and 5000, midway between 4900 and 5100,
// goes up.
TEST(GirderComputationTest, FitWaveLength) {
  const std::vector<WaveCase> cases = {
      {"whole 200 mm waves", 5000, false, 200, 25, 5000},
      {"waves stretched to 204 mm", 5100, false, 204, 25, 5100},
      {"waves of a fraction of a mm", 5001, false, 200.04, 25, 5001},
      {"too short for 195 mm waves, 195 nearer", 300, false, 195, 2, 390},
      {"too short for 195 mm waves, 205 nearer", 420, false, 205, 2, 410},
      {"half step, tie goes up", 5000, true, 200, 25, 5100},
      {"half step, halves round to even then up", 5050, true, 200, 25, 5100},
      {"half step, nearer odd count below", 5140, true, 200, 25, 5100},
      {"half step, even count goes up", 5250, true, 200, 26, 5300},
      {"half step at the shortest length", 300, true, 200, 1, 300},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Girder girder = DefaultGirder();
    girder.DesiredLength = c.desired;
    girder.HalfStep = c.halfStep;
    // ASSERT_TRUE returns from the whole test, so a failed fit also skips every case after it.
    ASSERT_TRUE(FitWaveLength(girder));
    EXPECT_NEAR(girder.DiagonalBar.WaveLength, c.wave, 1e-9);
    EXPECT_EQ(girder.DiagonalBar.NrWaveLengthes, c.waves);
    EXPECT_EQ(girder.ActualLength, c.actual);
  }
}

// Below 300 mm the fit fails and leaves ActualLength as it was. The 1234 put in beforehand shows
// that it was not touched.
TEST(GirderComputationTest, ShortGirderFailsAndIsInvalid) {
  Girder girder = DefaultGirder();
  girder.DesiredLength = 299;
  girder.ActualLength = 1234;
  EXPECT_FALSE(FitWaveLength(girder));
  EXPECT_EQ(girder.ActualLength, 1234);  // nothing changed
  EXPECT_FALSE(ComputeGirder(girder));
}

// With half step the 25 waves take 51 legs instead of 50, each 193 mm long (170 + 23), so the
// diagonal is 9843 mm.
TEST(GirderComputationTest, HalfStepAddsOneLegToTheDiagonal) {
  Girder girder = DefaultGirder();
  girder.HalfStep = true;
  ComputeGirder(girder);
  EXPECT_EQ(girder.DiagonalBar.Length, 193 * 51);
  EXPECT_FALSE(CheckGirder(girder));  // 5100 is not the 5000 asked for
}

// RoundToMultiple goes to the nearest multiple of b, and ties go up. 300 / 200 = 1.5 gives 400,
// and 300 / 205 ≈ 1.46 gives 205. −50 / 100 = −0.5 also rounds up, to 0, and b = 0 returns a
// unchanged.
TEST(GirderComputationTest, RoundToMultiple) {
  struct Case {
    int a, b, expected;
  };
  const std::vector<Case> cases = {
      {300, 195, 390}, {300, 205, 205}, {300, 200, 400}, {400, 200, 400}, {-50, 100, 0}, {7, 0, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToMultiple(c.a, c.b), c.expected) << c.a << " to " << c.b;
  }
}

// 311 fits the rise of a 5000 mm arc on a 10000 mm radius: 10000 × (1 − cos(2500 / 10000)) ≈
// 310.9. A radius of 1000, below 5000 / π, gives −1, and a zero or negative radius or a zero
// length gives 0. The call succeeds in all these cases.
TEST(GirderComputationTest, ElevationOfACurvedGirder) {
  struct Case {
    int radius, length, expected;
  };
  const std::vector<Case> cases = {
      {10000, 5000, 311}, {1000, 5000, -1}, {0, 5000, 0}, {10000, 0, 0}, {-5, 5000, 0},
  };
  for (const Case& c : cases) {
    Girder girder = DefaultGirder();
    girder.Radius = c.radius;
    girder.ActualLength = c.length;
    EXPECT_TRUE(CalcElevationMiddle(girder));
    EXPECT_EQ(girder.ElevationMiddle, c.expected) << "radius " << c.radius;
  }
}

// Code 45 stands for a 4.5 mm diagonal: the dialog shows "4.5" and the label "4+". Sds500 has a
// unit weight for it.
TEST(GirderComputationTest, HalfDiameterOfTheDiagonal) {
  EXPECT_EQ(DiameterCodeFromText("4.5"), 45);
  EXPECT_EQ(DiameterCodeDialogText(45), "4.5");
  EXPECT_EQ(DiameterCodeLabelText(45), "4+");
  EXPECT_DOUBLE_EQ(GirderUnitWeight("Sds500", 45), 0.114);
  Girder girder = DefaultGirder();
  girder.DiagonalBar.Dimension = 45;
  ComputeGirder(girder);
  EXPECT_EQ(girder.Designation, "SB 5000 84+8-150");
}

// Blanks around the text are ignored and the points are not kept in the code. So "1.0.5" reads as
// 105, whose dialog text is "10.5" and label "10+". A comma, like an empty text, gives code 0.
TEST(GirderComputationTest, DiameterCodes) {
  struct Case {
    const char* text;
    int code;
    const char* dialog;
    const char* label;
  };
  const std::vector<Case> cases = {
      {"8", 8, "8", "8"},     {" 12 ", 12, "12", "12"},
      {"20", 20, "20", "20"}, {"1.0.5", 105, "10.5", "10+"},
      {"", 0, "0", "0"},      {"4,5", 0, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DiameterCodeFromText(c.text), c.code);
    EXPECT_EQ(DiameterCodeDialogText(c.code), c.dialog);
    EXPECT_EQ(DiameterCodeLabelText(c.code), c.label);
  }
}

// Grades match regardless of case and of surrounding blanks. A grade without that size, or an
// unknown grade such as B500B, gives 0.
TEST(GirderComputationTest, UnitWeightsByGradeAndCode) {
  EXPECT_DOUBLE_EQ(GirderUnitWeight(" k500c-t ", 8), 0.395);
  EXPECT_DOUBLE_EQ(GirderUnitWeight("K500AB-W", 11), 0.746);
  EXPECT_DOUBLE_EQ(GirderUnitWeight("B500BT", 12), 0.888);
  EXPECT_EQ(GirderUnitWeight("Ps500", 45), 0.0);  // only Sds500 has 4.5
  EXPECT_EQ(GirderUnitWeight("B500B", 8), 0.0);
  EXPECT_EQ(GirderUnitWeight("", 0), 0.0);
}

// The option letters follow the height in the order V, S, T, U. Clearing HeatTreat and EvenTop
// drops V and U. MakeGirderLabel rebuilds only the label, without recomputing. The desired 5100 is
// what half step makes of 25 waves, so this girder stays valid.
TEST(GirderComputationTest, LabelCarriesTheOptionsInOrder) {
  Girder girder = DefaultGirder();
  girder.HeatTreat = girder.Paint = girder.HalfStep = girder.EvenTop = true;
  girder.DesiredLength = 5100;
  girder.Height = 200;
  ComputeGirder(girder);
  EXPECT_EQ(girder.Designation, "SB 5100 868-200VSTU");
  girder.HeatTreat = girder.EvenTop = false;
  MakeGirderLabel(girder);
  EXPECT_EQ(girder.Designation, "SB 5100 868-200ST");
}

// A bar whose grade has no unit weight weighs 0 and takes the girder's weight to 0 with it, while
// the other bars keep theirs. The computation then reports failure.
TEST(GirderComputationTest, WeightlessBarLeavesTheGirderWithoutWeight) {
  Girder girder = DefaultGirder();
  girder.BottomBar.SteelGrade = "B500B";  // not a girder grade
  EXPECT_FALSE(ComputeGirder(girder));
  EXPECT_EQ(girder.BottomBar.Weight, 0.0);
  EXPECT_EQ(girder.GirderWeight, 0.0);
  EXPECT_GT(girder.TopBar.Weight, 0.0);
}

// Each case breaks one rule of the default girder. Heights 60 and 300 both still compute. A 5000
// mm girder needs a radius above 5000 / π ≈ 1591.5, so 1591 fails and 1592 passes.
TEST(GirderComputationTest, CheckGirderRefusesWhatCannotBeMade) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas capture nothing and so convert to
    // it.
    void (*change)(Girder&);
  };
  const std::vector<Case> cases = {
      {"no girders", [](Girder& g) { g.NrGirders = 0; }},
      {"unknown type", [](Girder& g) { g.GirderType = "Triple"; }},
      {"too low", [](Girder& g) { g.Height = 59; }},
      {"too high", [](Girder& g) { g.Height = 301; }},
      {"length not producible", [](Girder& g) { g.DesiredLength = 300; }},
      {"radius too small", [](Girder& g) { g.Radius = 1000; }},
      {"radius at L/pi", [](Girder& g) { g.Radius = 1591; }},
      {"negative radius", [](Girder& g) { g.Radius = -1; }},
      {"diagonal not in the table", [](Girder& g) { g.DiagonalBar.Dimension = 3; }},
      {"top not in the table", [](Girder& g) { g.TopBar.SteelGrade = ""; }},
      {"bottom not in the table", [](Girder& g) { g.BottomBar.Dimension = 45; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Girder girder = DefaultGirder();
    c.change(girder);
    EXPECT_FALSE(ComputeGirder(girder));
  }
  Girder curved = DefaultGirder();
  curved.Radius = 1592;  // just above 5000 / pi
  EXPECT_TRUE(ComputeGirder(curved));
  Girder extremes = DefaultGirder();
  extremes.Height = 300;
  EXPECT_TRUE(ComputeGirder(extremes));
  extremes.Height = 60;
  EXPECT_TRUE(ComputeGirder(extremes));
}

// Integer extremes in length, height and radius must not drive the diagonal length negative. The
// result of ComputeGirder is not checked here.
TEST(GirderComputationTest, ExtremeInputsStayWithinRange) {
  const std::vector<int> lengths = {INT32_MAX, INT32_MIN, 300, 999999};
  for (int length : lengths) {
    for (bool halfStep : {false, true}) {
      Girder girder = DefaultGirder();
      girder.DesiredLength = length;
      girder.Height = INT32_MAX;
      girder.Radius = INT32_MIN;
      girder.HalfStep = halfStep;
      ComputeGirder(girder);
      EXPECT_GE(girder.DiagonalBar.Length, 0);
    }
  }
}

}  // namespace
}  // namespace koltra
