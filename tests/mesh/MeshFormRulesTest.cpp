// The rules of the mesh form: what reading the form makes of L2 and T, the texts of the
// computed values, the grade menu of a row and the stored form of head dates.
#include "mesh/MeshFormRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "StandardMesh.h"
#include "core/SteelCatalogue.h"
#include "mesh/MeshRules.h"

namespace koltra {
namespace {

using meshtest::SetGroup;
using meshtest::StandardMeshInput;

// L2 alternating with L1 at 150 mm, as a user fills it into the form.
void FillSecondGroup(MeshRecord& mesh, const std::string& grade) {
  // SetGroup puts L2 in use with one pair of 7 wires at 300 on a 5000 length. The next two lines
  // replace the grade and clear InUse, so only FinishReadMesh can turn L2 back on.
  SetGroup(mesh.L2, 8, 5000, "7", "300");
  mesh.L2.Bar.SteelGrade = grade;
  mesh.L2.Bar.InUse = false;  // the form has no such field; reading decides it
  mesh.L2.EndDim[kEndStartL2] = "125";
  // L1 drops from the standard 15 wires at 150 to 7 at 300, which leaves every other 150 mm slot
  // free for L2.
  mesh.L1.N[0] = '7';
  mesh.L1.S[0] = "300";
}

// A grade with text puts L2 in use with its 8 wires. An empty grade, or one of blanks only, leaves
// L2 out with count 0, and the check then flags it.
TEST(MeshFormRulesTest, SecondGroupTakesPartOnlyWithAGrade) {
  struct Case {
    const char* grade;
    bool inUse;
    bool incompleteL2;  // message 23 and the red light
  };
  const std::vector<Case> cases = {
      {"NK500AB-W", true, false},
      {"", false, true},
      {"   ", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("grade '") + c.grade + "'");
    MeshRecord mesh = StandardMeshInput();
    FillSecondGroup(mesh, c.grade);
    // FinishReadMesh decides InUse and computes the counts, so every expectation in this loop is
    // read after it.
    FinishReadMesh(mesh);
    EXPECT_EQ(mesh.L2.Bar.InUse, c.inUse);
    EXPECT_EQ(mesh.L2.Bar.Count, c.inUse ? 8 : 0);
    const MeshCheckResult check = TheMeshRules().CheckMesh(mesh);
    const bool has23 = std::find(check.Messages.begin(), check.Messages.end(),
                                 MeshMessageLine(kMeshMsgIncompleteL2)) != check.Messages.end();
    EXPECT_EQ(has23, c.incompleteL2);
    // In these three cases the verdict is Faulty exactly when message 23 is present.
    EXPECT_EQ(check.Verdict() == MeshVerdict::Faulty, c.incompleteL2);
  }
}

TEST(MeshFormRulesTest, ReadingTheFormTakesL1AndTAndUndoublesT) {
  MeshRecord mesh = StandardMeshInput();
  mesh.L1.Bar.InUse = false;
  mesh.T.Bar.InUse = false;
  mesh.T.Bar.Double = true;
  // Reading overrides the form's flags for L1 and T, whatever they held before.
  FinishReadMesh(mesh);
  EXPECT_TRUE(mesh.L1.Bar.InUse);
  EXPECT_TRUE(mesh.T.Bar.InUse);
  EXPECT_FALSE(mesh.T.Bar.Double);
  // The standard input has 15 spacings on L1 and 33 on T, which give one wire more each: 16 and
  // 34.
  EXPECT_EQ(mesh.L1.Bar.Count, 16);  // calculated
  EXPECT_EQ(mesh.T.Bar.Count, 34);
  EXPECT_GT(mesh.Common.Weight, 0.0f);
}

TEST(MeshFormRulesTest, HookedGroupShowsLengthWithHookAndRadius) {
  MeshRecord mesh = StandardMeshInput();
  mesh.L1.Bar.Diameter = 12;
  mesh.L1.Bar.Length = 2000;
  mesh.L1.Bar.Hook = true;
  // The hook text uses values that FinishReadMesh fills in, so it must run before
  // MeshHookLengthText.
  FinishReadMesh(mesh);
  EXPECT_EQ(MeshHookLengthText(mesh.L1.Bar), "2130(R24)");
}

TEST(MeshFormRulesTest, ComputedValueTexts) {
  MeshWireData bar;
  bar.Count = 16;
  EXPECT_EQ(MeshWireCountText(bar), "16");
  bar.Double = true;
  // Double only adds the "x2" suffix to the text; Count stays 16.
  EXPECT_EQ(MeshWireCountText(bar), "16x2");

  struct WeightCase {
    double weight;
    const char* text;
  };
  // Weights show two decimals, so 47.38025 becomes 47.38. Both NaN and 1e300 fall back to the text
  // of zero.
  const std::vector<WeightCase> weights = {{31.6, "31.60"},        {47.38025, "47.38"},
                                           {0.0, "0.00"},          {1234.5, "1234.50"},
                                           {std::nan(""), "0.00"}, {1e300, "0.00"}};
  for (const WeightCase& c : weights) EXPECT_EQ(MeshWeightText(c.weight), c.text) << c.weight;
}

TEST(MeshFormRulesTest, ToleranceClassOutsideTheListShowsOne) {
  // Only the exact texts "1", "2" and "3" show as themselves. Empty, "4" and " 2" all show "1", so
  // a leading blank is not trimmed.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "1"}, {"2", "2"}, {"3", "3"}, {"", "1"}, {"4", "1"}, {" 2", "1"}};
  for (const auto& [stored, shown] : cases) EXPECT_EQ(MeshTolClassShown(stored), shown) << stored;
}

TEST(MeshFormRulesTest, GradeMenuLeadsWithTheWireGradeAndLeavesOutItsTwins) {
  // At diameter 0 the menu leads with the wire grade and a separator. The twins K500AB-W, NPs500
  // and NPs700 are left out, and NK500AB-W and Ps500 appear once each.
  const SteelCatalogue& catalogue = BarData();
  const std::vector<std::string> all = MeshGradeMenu(catalogue, 0);
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0], "NK500AB-W");
  EXPECT_EQ(all[1], std::string(kMeshMenuSeparator));
  for (const char* left : {"K500AB-W", "NPs500", "NPs700"}) {
    EXPECT_EQ(std::count(all.begin(), all.end(), left), 0) << left;
  }
  EXPECT_EQ(std::count(all.begin(), all.end(), "NK500AB-W"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "Ps500"), 1);

  // A diameter no mesh grade has gives an empty menu, without the lead.
  EXPECT_TRUE(MeshGradeMenu(catalogue, 31).empty());
}

TEST(MeshFormRulesTest, MenuItemsPs500AndPs700AreWrittenAsMeshGrades) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"Ps500", "NPs500"},
                                                                  {"Ps700", "NPs700"},
                                                                  {"NK500AB-W", "NK500AB-W"},
                                                                  {"NK500C-T", "NK500C-T"}};
  // The menu items Ps500 and Ps700 are stored with an N in front, which is why their NPs forms are
  // absent from the menu. Any other item is stored as it stands.
  for (const auto& [item, grade] : cases) EXPECT_EQ(MeshGradeOfMenuItem(item), grade) << item;
}

TEST(MeshFormRulesTest, SixCharacterDateIsStoredWithDashes) {
  // Only six digits get dashes, split 2-2-2. Five characters, seven characters, a text that
  // already has dashes and a six-character text containing a dash are all stored unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"120315", "12-03-15"}, {"950101", "95-01-01"}, {"2012-03-15", "2012-03-15"},
      {"12-0315", "12-0315"}, {"1203-5", "1203-5"},   {"", ""},
      {"12031", "12031"}};
  for (const auto& [typed, stored] : cases) EXPECT_EQ(MeshHeadDateToStore(typed), stored) << typed;
}

}  // namespace
}  // namespace koltra
