// Tests of what the girder window shows of a computed girder: the texts of its values
// and which of them mark what keeps the girder from being made; and the window's
// choices against the weight table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "girders/DiameterCode.h"
#include "girders/GirderChoices.h"
#include "girders/GirderComputation.h"
#include "girders/GirderModel.h"
#include "girders/GirderReadout.h"
#include "girders/GirderWeights.h"

namespace koltra {
namespace {

Girder Computed(void (*change)(Girder&)) {
  Girder girder;
  GirderDefaults(girder);
  change(girder);
  ComputeGirder(girder);
  return girder;
}

void ExpectShown(const ShownValue& value, const std::string& text, bool fine, const char* which) {
  EXPECT_EQ(value.Text, text) << which;
  EXPECT_EQ(value.Fine, fine) << which;
}

TEST(GirderReadoutTest, DefaultGirderShowsItsWorkedValues) {
  const GirderReadout shown = ReadoutOf(Computed([](Girder& g) { g.NrGirders = 3; }));
  ExpectShown(shown.ActualLength, "5000", true, "actual length");
  ExpectShown(shown.ElevationMiddle, "-", true, "elevation");
  ExpectShown(shown.TopWeight, "1.975", true, "top");
  ExpectShown(shown.DiagonalWeight, "2.142", true, "diagonal");
  ExpectShown(shown.BottomWeight, "1.975", true, "bottom");
  ExpectShown(shown.DiagonalLength, "9650", true, "diagonal length");
  ExpectShown(shown.WaveLength, "200", true, "wave");
  ExpectShown(shown.NrWaves, "25", true, "waves");
  ExpectShown(shown.UnitWeight, "10.21", true, "unit weight");
  ExpectShown(shown.TotalWeight, "30.629", true, "total weight");  // 3 x 10.2096
}

TEST(GirderReadoutTest, WhatKeepsAGirderFromBeingMadeIsMarked) {
  // A desired length no whole number of waves makes: 390 instead of 300.
  const GirderReadout shortGirder = ReadoutOf(Computed([](Girder& g) { g.DesiredLength = 300; }));
  ExpectShown(shortGirder.ActualLength, "390", false, "actual length");
  ExpectShown(shortGirder.WaveLength, "195", true, "wave");
  ExpectShown(shortGirder.NrWaves, "2", true, "waves");

  const GirderReadout curved = ReadoutOf(Computed([](Girder& g) { g.Radius = 10000; }));
  ExpectShown(curved.ElevationMiddle, "311", true, "rise");
  const GirderReadout tooTight = ReadoutOf(Computed([](Girder& g) { g.Radius = 1000; }));
  ExpectShown(tooTight.ElevationMiddle, "***", true, "radius too small");

  // A bar the weight table does not have weighs nothing, and so does the girder.
  const GirderReadout noBottom =
      ReadoutOf(Computed([](Girder& g) { g.BottomBar.SteelGrade.clear(); }));
  ExpectShown(noBottom.BottomWeight, "-", false, "bottom");
  ExpectShown(noBottom.TopWeight, "1.975", true, "top");
  ExpectShown(noBottom.UnitWeight, "***.**", false, "unit weight");
  ExpectShown(noBottom.TotalWeight, "***.**", false, "total weight");

  // A desired length too short to fit leaves nothing computed.
  Girder never;
  const GirderReadout empty = ReadoutOf(never);
  ExpectShown(empty.ActualLength, "***", false, "actual length");
  ExpectShown(empty.WaveLength, "-", false, "wave");
  ExpectShown(empty.NrWaves, "-", false, "waves");
  ExpectShown(empty.DiagonalLength, "-", false, "diagonal length");
}

TEST(GirderReadoutTest, ThreeDecimals) {
  struct Case {
    double value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {10.2096, "10.21"}, {204, "204"},  {200.04, "200.04"}, {2.1423, "2.142"},
      {0.0004, "0"},      {1.9996, "2"}, {-0.0001, "0"},     {6.0923, "6.092"},
  };
  for (const Case& c : cases) EXPECT_EQ(ThreeDecimals(c.value), c.text) << c.value;
}

TEST(GirderReadoutTest, EveryDiameterOfferedReadsBackAsItsCode) {
  for (const auto* list : {&kTopBarDimensions, &kDiagonalBarDimensions}) {
    for (int code : *list) EXPECT_EQ(DiameterCodeFromText(DiameterCodeDialogText(code)), code);
  }
  for (int code : kBottomBarDimensions) {
    EXPECT_EQ(DiameterCodeFromText(DiameterCodeDialogText(code)), code);
  }
  // The diagonal is always of its fixed grade, and the table has each of its sizes.
  for (int code : kDiagonalBarDimensions) {
    EXPECT_GT(GirderUnitWeight(kDiagonalGrade, code), 0.0) << code;
  }
}

}  // namespace
}  // namespace koltra
