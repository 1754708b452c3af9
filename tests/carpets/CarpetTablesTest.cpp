// The counts of carpets and the two tables of the import: deliveries with their
// totals, and the carpets of a delivery with the values the user chooses by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CarpetFixtures.h"
#include "carpets/CarpetCounts.h"
#include "carpets/CarpetTables.h"

namespace koltra {
namespace {

using test::Bars;
using test::CopyOf;
using test::MakeCarpet;
using test::OneLayer;

const Carpet& CarpetAt(const CarpetProject& project, std::size_t index) {
  return project.Plates[0].Layers[0].Carpets[index];
}

std::optional<std::int64_t> CountOf(const CarpetProject& project, std::size_t index) {
  const Plate& plate = project.Plates[0];
  return NumberOfCarpets({&plate, &plate.Layers[0], &CarpetAt(project, index)});
}

TEST(CarpetCountsTest, ACarpetCountsItsCopiesOnEveryIdenticalPlate) {
  // 2 items and a copy of 3, on 2 plates: 10 carpets; the copy counts none.
  const Carpet original = MakeCarpet("M1", 11, 2, 1);
  const CarpetProject project = OneLayer({original, CopyOf("M2", 12, 3, original)}, 2);
  EXPECT_EQ(CountOf(project, 0), 10);
  EXPECT_EQ(CountOf(project, 1), 0);
}

TEST(CarpetCountsTest, UnreadableCountsAndIdentities) {
  Carpet original = MakeCarpet("M1", 11, 2, 1);
  original.NrItems.reset();  // counts 1
  Carpet copy = CopyOf("M2", 12, 3, original);
  copy.NrItems.reset();  // counts 1
  Carpet numberedZero = MakeCarpet("M3", 0, 4, 1);
  Carpet unnumbered = MakeCarpet("M4", 14, 5, 1);
  unnumbered.CarpetID.reset();
  CarpetProject project = OneLayer({original, copy, numberedZero, unnumbered});
  project.Plates[0].NrPlates.reset();  // counts 1
  EXPECT_EQ(CountOf(project, 0), 2);
  // Numbered 0, it takes in none of the carpets that copy nothing.
  EXPECT_EQ(CountOf(project, 2), 4);
  EXPECT_EQ(CountOf(project, 3), std::nullopt);
}

TEST(CarpetTablesTest, DeliveriesInOrderOfTheirNumberWithTheirTotals) {
  const CarpetProject project = test::DemoCarpets();
  const std::vector<DeliveryRow> table = DeliveryTable(project);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].DeliveryNo, 1);
  EXPECT_EQ(table[0].DeliveryID, 7);
  EXPECT_EQ(table[0].OrderNo, "ORD-4711");
  // M01 10 × 345.9 kg, its copy M02 nothing, M03 2 × 631.4 kg.
  EXPECT_EQ(table[0].TotNrCarpets, 12);
  EXPECT_NEAR(table[0].TotWeightkg.value_or(0), 4721.8, 1e-3);
  EXPECT_EQ(table[1].DeliveryNo, 2);
  EXPECT_EQ(table[1].TotNrCarpets, 2);
  EXPECT_NEAR(table[1].TotWeightkg.value_or(0), 196.5, 1e-3);
}

TEST(CarpetTablesTest, TotalsOfADeliveryWithAnUnreadableValueStayEmpty) {
  Carpet weightless = MakeCarpet("M1", 11, 1, 1);
  weightless.TotWeightkg.reset();
  CarpetProject project = OneLayer({weightless, MakeCarpet("M2", 12, 1, 2)});
  project.Deliverys = {test::MakeDelivery(1, 1), test::MakeDelivery(2, 2)};
  std::vector<DeliveryRow> table = DeliveryTable(project);
  EXPECT_EQ(table[0].TotNrCarpets, std::nullopt);
  EXPECT_EQ(table[1].TotNrCarpets, 1);
  // A carpet that belongs to no readable delivery might belong to any.
  project.Plates[0].Layers[0].Carpets[1].DeliveryID.reset();
  table = DeliveryTable(project);
  EXPECT_EQ(table[1].TotNrCarpets, std::nullopt);
}

TEST(CarpetTablesTest, CarpetsOfADeliveryWithoutCopiesInOrderOfTheirMark) {
  const CarpetProject project = test::DemoCarpets();
  const std::vector<CarpetRow> table = CarpetTable(project, 7);
  ASSERT_EQ(table.size(), 2u);
  const CarpetRow& m01 = table[0];
  EXPECT_EQ(m01.CarpetNo, "M01");
  EXPECT_EQ(m01.DeliveryID, 7);
  EXPECT_EQ(m01.Layer, "BJ1-A-Top");
  EXPECT_EQ(m01.NrCarpets, 10);
  EXPECT_EQ(m01.Weightkg, 346);
  EXPECT_EQ(m01.RowWeightKg, 3459);
  EXPECT_EQ(m01.TransportLengthMM, 5000);
  EXPECT_EQ(m01.Dimensions, "10, 12, 8");
  EXPECT_EQ(m01.NrDiffs16to32, 0);
  EXPECT_EQ(m01.RemoveBandNo, 1);
  EXPECT_FALSE(WeighsNothing(m01));
  // Rolled out "DOWN" over 7 bands, band 2 is band 6 counted from the other end.
  const CarpetRow& m03 = table[1];
  EXPECT_EQ(m03.Layer, "BJ1-A-Bottom");
  EXPECT_EQ(m03.RemoveBandNo, 6);
  EXPECT_EQ(m03.NrDiffs16to32, 2);
  EXPECT_EQ(DeliveryMachine(project, 7), "Bamtec");

  const std::vector<CarpetRow> walls = CarpetTable(project, 5);
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_EQ(walls[0].NrDiffs16to32, 1);  // Ø 16 at 2400; the Ø 12 bars of 2350 do not count
  EXPECT_EQ(walls[1].CarpetNo, "M11");
  EXPECT_EQ(walls[1].RemoveBandNo, 0);  // no bar groups yet
  EXPECT_TRUE(WeighsNothing(walls[1]));
  EXPECT_EQ(DeliveryMachine(project, 5), "Spinmaster");
  EXPECT_TRUE(CarpetTable(project, 99).empty());
  EXPECT_EQ(DeliveryMachine(project, 99), "");
}

TEST(CarpetTablesTest, UnreadableValuesLeaveTheirCellsEmptyAndLongTextsAreCut) {
  Carpet carpet = MakeCarpet("M-0123456789-LONG", 11, 1, 1,
                             {Bars(16, 5, 0, 2400), Bars(12, 5, 0, 2400), Bars(20, 2, 0, 1000),
                              Bars(25, 2, 0, 900), Bars(32, 1, 0, 800)});
  carpet.TotWeightkg.reset();
  carpet.RollDirection = "down";
  carpet.RemoveBandNo.reset();
  CarpetRow row = CarpetTable(OneLayer({carpet}), 1).at(0);
  EXPECT_EQ(row.CarpetNo, "M-0123456789-LO");
  EXPECT_EQ(row.FullCarpetNo, "M-0123456789-LONG");
  EXPECT_EQ(row.Dimensions, "12, 16, 20, ");
  EXPECT_EQ(row.NrDiffs16to32, 4);
  EXPECT_EQ(row.Weightkg, std::nullopt);
  EXPECT_EQ(row.RowWeightKg, std::nullopt);
  EXPECT_FALSE(WeighsNothing(row));
  EXPECT_EQ(row.RemoveBandNo, std::nullopt);

  carpet.OutputBars[0].Dimension.reset();
  row = CarpetTable(OneLayer({carpet}), 1).at(0);
  EXPECT_EQ(row.Dimensions, std::nullopt);
  EXPECT_EQ(row.NrDiffs16to32, std::nullopt);
}

}  // namespace
}  // namespace koltra
