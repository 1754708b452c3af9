// Band positions of a carpet and the weight table of its bars.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CarpetFixtures.h"
#include "carpets/CarpetBands.h"
#include "carpets/CarpetWeights.h"

namespace koltra {
namespace {

using test::Bars;

TEST(CarpetBandsTest, BandsEvery1550MillimetresWhereBarsLie) {
  struct Case {
    const char* name;
    std::vector<CarpetBarGroup> bars;
    int count;
    std::int64_t totalLengthMm;
  };
  const std::vector<Case> cases = {
      {"no bar groups", {}, 0, 0},
      {"one group across 5000 mm: 0, 1550, 3100, 4650", {Bars(12, 10, 0, 5000, 0, 9000)}, 4, 36000},
      {"a bar end on a band position carries the band", {Bars(12, 10, 0, 3100, 0, 2000)}, 3, 6000},
      {"the longest group at a position gives its length",
       {Bars(12, 10, 0, 3000, 0, 4500), Bars(8, 10, 2000, 5000, 4500, 9000),
        Bars(10, 5, 0, 1000, 0, 9000)},
       4,
       9000 + 4500 + 4500 + 4500},
      {"positions count from the first bar start",
       {Bars(12, 10, 200, 1750, 0, 1000), Bars(12, 10, 3300, 3300, 0, 2000)},
       3,
       1000 + 1000 + 2000},
      {"no bar across a position: no band there",
       {Bars(12, 10, 0, 1000, 0, 1000), Bars(12, 10, 4000, 4700, 0, 3000)},
       2,
       1000 + 3000},
      {"mirrored roll positions measure the same", {Bars(12, 10, 0, 1600, 6000, 0)}, 2, 12000},
  };
  for (const Case& c : cases) {
    Carpet carpet;
    carpet.OutputBars = c.bars;
    const std::optional<CarpetBands> bands = BandsOfCarpet(carpet);
    ASSERT_TRUE(bands.has_value()) << c.name;
    EXPECT_EQ(bands->count, c.count) << c.name;
    EXPECT_EQ(bands->totalLengthMm, c.totalLengthMm) << c.name;
  }
}

TEST(CarpetBandsTest, UnreadablePositionsAndAbsurdDistances) {
  Carpet carpet;
  carpet.OutputBars = {Bars(12, 10, 0, 5000)};
  carpet.OutputBars[0].RollEnd.reset();
  EXPECT_EQ(BandsOfCarpet(carpet), std::nullopt);

  // Two groups at the ends of the integer range: answered at once, not position by
  // position. The first carries one band, the last two.
  carpet.OutputBars = {Bars(12, 1, -2147483647 - 1, -2147483000, 0, 10),
                       Bars(12, 1, 2147480000, 2147483647, 0, 20)};
  const auto start = std::chrono::steady_clock::now();
  const std::optional<CarpetBands> bands = BandsOfCarpet(carpet);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  ASSERT_TRUE(bands.has_value());
  EXPECT_EQ(bands->count, 3);
  EXPECT_EQ(bands->totalLengthMm, 10 + 20 + 20);
}

TEST(CarpetWeightsTest, WeightPerMetreByGradeAndDiameterWithItsFallbacks) {
  struct Case {
    const char* grade;
    int diameter;
    double kgPerMetre;
  };
  const std::vector<Case> cases = {
      {"Ks600ST", 16, 1.67},  {" ks600st ", 16, 1.67}, {"K600B-T", 25, 4.02}, {"B500BT", 40, 9.865},
      {"K500C-T", 6, 0.222},  {"PS500", 9, 0.499},     {"SS260S", 32, 6.31},  {"ROSTFRI", 5, 0.156},
      {"K500AB-W", 7, 0.302}, {"B500B", 16, 1.598},  // not in the table: ROSTFRI
      {"Ks600ST", 8, 0.4},                           // the grade lacks the diameter: ROSTFRI
      {"B500B", 14, 1.21},   // ROSTFRI lacks 14: the last entry of 14 (K500C-T)
      {"B500B", 9, 0.499},   // and of 9 (K500AB-W)
      {"K500C-T", 99, 0.0},  // no entry has the diameter
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(CarpetWeightPerMetre(c.grade, c.diameter), c.kgPerMetre)
        << c.grade << " " << c.diameter;
  }
}

}  // namespace
}  // namespace koltra
