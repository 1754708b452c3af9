// The page of a carpet: its head, the heading, band and ring rows and a row per bar
// diameter; carpets that are not designed or cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CarpetFixtures.h"
#include "carpets/CarpetCounts.h"
#include "carpets/CarpetImport.h"
#include "carpets/CarpetPage.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"

namespace koltra {
namespace {

using test::Bars;
using test::MakeCarpet;
using test::OneLayer;

// The same choices as the import test, so the numbers and notes here match the import's pages.
const CarpetPageChoices kChoices{"Matta", "Bamtec", "2024-05-02"};

// The result defaults to Unreadable. A carpet that CarpetFinder cannot locate therefore comes back
// as Unreadable with an empty page and no messages.
struct BuiltPage {
  CarpetPageResult result = CarpetPageResult::Unreadable;
  SchedulePage page;
  std::vector<std::string> messages;
};

// Locates the carpet by its number, then builds its page with fresh collected messages, so each
// call reports only its own messages.
BuiltPage Build(const CarpetProject& project, std::string_view carpetNo,
                const CarpetPageChoices& choices = kChoices) {
  BuiltPage built;
  const std::optional<CarpetPlace> place = CarpetFinder(project).Find(carpetNo);
  if (!place) return built;
  CollectedMessages messages;
  built.result = BuildCarpetPage(project, *place, choices, built.page, messages);
  built.messages = messages.texts;
  return built;
}

// Checks each listed field's text. The field's name labels any failure.
void ExpectFields(const ScheduleRow& row, const std::vector<std::pair<int, std::string>>& fields) {
  for (const auto& [no, text] : fields) EXPECT_EQ(RowFieldText(row, no), text) << RowFieldName(no);
}

TEST(CarpetPageTest, PageOfACarpetWithACopyOnTwoPlates) {
  const BuiltPage built = Build(test::DemoCarpets(), "M01");
  ASSERT_EQ(built.result, CarpetPageResult::Built);
  EXPECT_TRUE(built.messages.empty());
  const SchedulePage& page = built.page;
  // The prefix and the carpet number joined by an underscore.
  EXPECT_EQ(page.FortNo, "Matta_M01");
  EXPECT_EQ(page.ObjectRow1, "Kv. Bj\xF6rken, Nacka");
  EXPECT_EQ(page.ObjectRow2, "Platta BJ1");
  EXPECT_EQ(page.ObjectRow3, "Gjutlager: A-Top");
  EXPECT_EQ(page.ObjectRow4, "LxB= 9000x5000");
  EXPECT_EQ(page.Date, "2024-05-02");
  EXPECT_EQ(page.DesignedBy,
            "A. Sj\xF6"
            "berg");
  EXPECT_EQ(page.TypePage, "2A");
  // A carpet page leaves the project number empty and both concrete values at zero.
  EXPECT_EQ(page.ProjectNo, "");
  EXPECT_EQ(page.ConcreteCoverFactor10, 0);
  EXPECT_EQ(page.ConcreteFctk10, 0);

  const ScheduleRow& heading = page.Row(1);
  EXPECT_EQ(heading.RowKind, kKindElementHeading);
  // The free text holds the mark, the prefix upper-cased, the carpet count and the weight of one
  // carpet.
  EXPECT_EQ(JoinFreeText(heading, FreeTextRowMask(), false), "[M01] [MATTA] [10st] [345.9kg/st] ");
  // 345.9 kg is one carpet's weight. The ten carpets together make the 3459 kg of the table's row
  // weight.
  EXPECT_FLOAT_EQ(static_cast<float>(heading.Weight), 345.9f);
  EXPECT_EQ(heading.LoadWidth, 5000);
  // The count of Ø 16–32 differences, 0 for M01 as in the carpet table.
  EXPECT_EQ(heading.Remarks, "N16-32=0");
  // The note ends with the machine from the choices. Under Spinmaster the same place reads
  // Spinmaster.
  EXPECT_EQ(heading.RowNote, "O_A_M01_X.TEC/P2417_O_A_M01_X.BT4/Bamtec");
  EXPECT_TRUE(heading.Calculated);

  // Four bands of 9 m on each of the 10 carpets.
  const ScheduleRow& band = page.Row(2);
  // The band row: 10 carpets, 4 bands of 9 m each, giving 36 m.
  EXPECT_EQ(band.RowKind, kKindElementRow2);
  ExpectFields(band, {{kFieldType, "FL"},
                      {kFieldLitt, "M01-B"},
                      {kFieldStlSort, "Band"},
                      {kFieldTotal, "10"},
                      {kFieldDim, "20"},
                      {kFieldLength, "36m"},
                      {kFieldV, "4"},
                      {kFieldRemarks, "Vikt: 5.04"}});
  // 140 g/m is 0.14 kg/m, and 0.14 × 36 m = 5.04 kg, the figure shown in Remarks.
  EXPECT_DOUBLE_EQ(band.Weight, 0.14 * 36.0);

  // The ring row counts one ring per band on each carpet: 10 carpets × 4 = 40 rings, at 45 g
  // (0.045 kg) each.
  const ScheduleRow& rings = page.Row(3);
  EXPECT_EQ(rings.RowKind, kKindElementRow3);
  ExpectFields(rings, {{kFieldType, ""},
                       {kFieldStlSort, "K500C-T"},
                       {kFieldNoGrps, "10"},
                       {kFieldNoStpGrp, "4"},
                       {kFieldTotal, "40"},
                       {kFieldDim, "12"},
                       {kFieldLength, "1200"},
                       {kFieldRemarks, "Vikt: 0.045"}});
  EXPECT_DOUBLE_EQ(rings.Weight, 0.045);
  EXPECT_EQ(rings.LoadWidth, 300);
  EXPECT_EQ(rings.LoadLength, 300);

  // Diameters in the order they first appear: 12, 10, 8.
  ExpectFields(page.Row(4), {{kFieldType, "FL"},
                             {kFieldLitt, "M01-1"},
                             {kFieldStlSort, "K500C-T"},
                             {kFieldTotal, "10"},
                             {kFieldDim, "12"},
                             {kFieldLength, "305m"},
                             {kFieldX, "5000"},
                             {kFieldY, "5000"},
                             {kFieldV, "61"},
                             {kFieldRemarks, "Vikt: 270.84"}});
  // 305 m at 0.888 kg/m for Ø 12 K500C-T gives 270.84 kg, as in Remarks.
  EXPECT_NEAR(page.Row(4).Weight, 305 * 0.888, 1e-9);
  // Marks run M01-1, M01-2, M01-3 down the diameter rows.
  ExpectFields(page.Row(5), {{kFieldLitt, "M01-2"}, {kFieldDim, "10"}, {kFieldLength, "69m"}});
  ExpectFields(page.Row(6), {{kFieldLitt, "M01-3"}, {kFieldDim, "8"}, {kFieldV, "23"}});
  for (int row = 4; row <= 6; ++row) {
    EXPECT_EQ(page.Row(row).RowKind, kKindElementInfo);
    EXPECT_TRUE(page.Row(row).Calculated);
  }
  // Three diameters fill rows 4 to 6, so row 7 stays empty.
  EXPECT_EQ(page.Row(7).RowKind, kKindEmpty);
}

TEST(CarpetPageTest, WallCarpetOfAGradeTheTableLacks) {
  // The prefix comes with surrounding spaces, which the page number drops ("V_M10").
  const BuiltPage built = Build(test::DemoCarpets(), "M10", {"  V ", "Spinmaster", "2024-05-02"});
  ASSERT_EQ(built.result, CarpetPageResult::Built);
  const SchedulePage& page = built.page;
  EXPECT_EQ(page.FortNo, "V_M10");
  // Row 2 of the head does not follow the prefix: it reads the same as for M01 under "Matta".
  EXPECT_EQ(page.ObjectRow2, "V\xE4gg V2");
  EXPECT_EQ(page.Row(1).RowNote, "U_B_M10_X.TEC/P2417_U_B_M10_X.BT4/Spinmaster");
  // One Ø 16–32 difference, matching the carpet table's count for M10.
  EXPECT_EQ(page.Row(1).Remarks, "N16-32=1");
  // One carpet: its rings are simply one per band.
  ExpectFields(page.Row(3), {{kFieldNoGrps, ""}, {kFieldNoStpGrp, ""}, {kFieldTotal, "2"}});
  // B500B weighs as ROSTFRI: Ø 16 1.598 kg/m, Ø 12 0.899 kg/m.
  ExpectFields(page.Row(4), {{kFieldStlSort, "B500B"},
                             {kFieldDim, "16"},
                             {kFieldLength, "79m"},
                             {kFieldRemarks, "Vikt: 126.56"}});
  // Row 4's "79m" is rounded from 79.2 m, and 79.2 × 1.598 = 126.56 kg. Row 5 holds the Ø 12 bars.
  ExpectFields(page.Row(5), {{kFieldDim, "12"}, {kFieldX, "2350"}, {kFieldRemarks, "Vikt: 67.60"}});
}

// M11 has no bar groups, so it is not designed and its page stays empty.
TEST(CarpetPageTest, ACarpetWithoutBarGroupsIsNotDesigned) {
  const BuiltPage built = Build(test::DemoCarpets(), "M11");
  EXPECT_EQ(built.result, CarpetPageResult::NotDesigned);
  EXPECT_EQ(built.messages, std::vector<std::string>{"Mattan M11 är inte färdigdesignad!"});
  // Empty but for its number, under which the document takes it.
  EXPECT_EQ(built.page.FortNo, "Matta_M11");
  EXPECT_EQ(built.page.ObjectRow1, "");
  EXPECT_EQ(built.page.TypePage, "");
  EXPECT_EQ(built.page.Row(1).RowKind, kKindEmpty);
}

// Each case removes one value the page needs. The build must then refuse with exactly one message
// naming the carpet and that value.
TEST(CarpetPageTest, AValueThePageNeedsCannotBeRead) {
  struct Case {
    const char* missing;
    // Lambdas without captures convert to this plain function pointer.
    void (*spoil)(CarpetProject&);
  };
  const std::vector<Case> cases = {
      {"Width", [](CarpetProject& p) { p.Plates[0].Layers[0].Carpets[0].Width.reset(); }},
      {"TotWeightkg",
       [](CarpetProject& p) { p.Plates[0].Layers[0].Carpets[0].TotWeightkg.reset(); }},
      {"NumberBarsInGroup",
       [](CarpetProject& p) {
         // Removes the bar count of the carpet's first bar group.
         p.Plates[0].Layers[0].Carpets[0].OutputBars[0].NumberBarsInGroup.reset();
       }},
      {"RingWeightPerPieceInGram",
       [](CarpetProject& p) { p.Plates[0].RingWeightPerPieceInGram.reset(); }},
  };
  for (const Case& c : cases) {
    // A fresh project for each case, so one removed value never carries into the next case.
    CarpetProject project =
        OneLayer({MakeCarpet("\xC5"
                             "1",
                             1, 1, 1)});  // Windows-1252 Å
    c.spoil(project);
    const BuiltPage built = Build(project,
                                  "\xC5"
                                  "1");
    EXPECT_EQ(built.result, CarpetPageResult::Unreadable) << c.missing;
    ASSERT_EQ(built.messages.size(), 1u) << c.missing;
    EXPECT_NE(built.messages[0].find("Mattan Å1 kan inte läggas in"), std::string::npos);
    EXPECT_NE(built.messages[0].find(c.missing), std::string::npos) << built.messages[0];
  }
}

// Diameter rows start at row 4, so Ø n lands on row n + 3 and Ø 17 on row 20. As the test's name
// says, Ø 18 and 19 find no row.
TEST(CarpetPageTest, DiametersBeyondTheLastRowDoNotFit) {
  std::vector<CarpetBarGroup> bars;
  for (int diameter = 1; diameter <= 19; ++diameter) bars.push_back(Bars(diameter, 1, 0, 1000));
  const BuiltPage built = Build(OneLayer({MakeCarpet("M1", 1, 1, 1, bars)}), "M1");
  ASSERT_EQ(built.result, CarpetPageResult::Built);
  EXPECT_EQ(built.page.Row(20).Litt, "M1-17");
  EXPECT_EQ(built.page.Row(20).Dim, "17");
  // Ø 1 weighs nothing in the table: its row is not calculated.
  EXPECT_EQ(built.page.Row(4).Weight, 0.0);
  EXPECT_FALSE(built.page.Row(4).Calculated);
  // Ø 5 is on row 5 + 3 = 8 and has a weight, so its row is calculated.
  EXPECT_TRUE(built.page.Row(8).Calculated);  // Ø 5
}

}  // namespace
}  // namespace koltra
