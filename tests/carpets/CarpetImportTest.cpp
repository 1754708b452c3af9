// The import of chosen carpets into a document: which carpets, in which order, and
// what the document holds afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CarpetFixtures.h"
#include "carpets/CarpetImport.h"
#include "carpets/CarpetTables.h"
#include "core/Concat.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

using test::MakeCarpet;
using test::OneLayer;

// Prefix, machine and date handed to every page build. The prefix starts each page's number, as in
// "Matta_M01", and the machine ends the heading row's note.
const CarpetPageChoices kChoices{"Matta", "Bamtec", "2024-05-02"};

// Collects the page numbers through FortNoList, in the order the document keeps its pages.
std::vector<std::string> Numbers(const PageHandler& document) {
  std::vector<std::string> numbers;
  document.FortNoList(numbers);
  return numbers;
}

// A page with only its number set, enough to hold a place among the carpet pages.
SchedulePage PageNumbered(std::string_view fortNo) {
  SchedulePage page;
  page.FortNo = fortNo;
  return page;
}

// ChosenCarpets gives numbers in the table's row order, not in the order of the marks. With the
// first flag set it ignores the marks. Marks outside the table's rows, such as 7 and -1 here, are
// passed over.
TEST(CarpetImportTest, AllOrMarkedCarpetsInTheTablesOrder) {
  // Delivery ID 7 of the demo file yields two rows, M01 and M03. M02 is a copy and has no row.
  const std::vector<CarpetRow> table = CarpetTable(test::DemoCarpets(), 7);
  EXPECT_EQ(ChosenCarpets(table, true, {}), (std::vector<std::string>{"M01", "M03"}));
  EXPECT_EQ(ChosenCarpets(table, false, {1, 0}), (std::vector<std::string>{"M01", "M03"}));
  EXPECT_EQ(ChosenCarpets(table, false, {1, 7, -1}), std::vector<std::string>{"M03"});
  EXPECT_TRUE(ChosenCarpets(table, false, {}).empty());
}

TEST(CarpetImportTest, PagesOfADeliveryJoinTheDocumentAndTheLastPageIsShown) {
  const CarpetProject project = test::DemoCarpets();
  CollectedMessages messages;
  PageHandler document(messages);
  ASSERT_TRUE(document.AddPage(PageNumbered("A1"), true, false));
  ASSERT_TRUE(document.AddPage(PageNumbered("Z9"), true, false));
  // Pages are counted from 1. The current page before the import is A1.
  document.SetCurrentIndex(1);

  const std::vector<std::string> chosen = ChosenCarpets(CarpetTable(project, 7), true, {});
  EXPECT_EQ(AddCarpetPages(document, project, chosen, kChoices).added, 2);
  EXPECT_EQ(Numbers(document), (std::vector<std::string>{"A1", "Matta_M01", "Matta_M03", "Z9"}));
  // The current page ends on the document's last page, Z9 at index 4, not on the last page added.
  EXPECT_EQ(document.CurrentIndex(), 4);
  EXPECT_TRUE(messages.texts.empty());
  // Page 2 is Matta_M01, placed between A1 and Z9 by its number.
  EXPECT_EQ(document.PageAt(2).Row(1).RowKind, kKindElementHeading);

  // The same carpets once more: their numbers exist, nothing is replaced.
  const CarpetImportResult again = AddCarpetPages(document, project, chosen, kChoices);
  // Repeating the import adds nothing and replaces nothing, yet it still counts as complete.
  EXPECT_EQ(again.added, 0);
  EXPECT_TRUE(again.complete);
  EXPECT_EQ(document.PageCount(), 4);
  // One message for each carpet whose number already exists.
  ASSERT_EQ(messages.texts.size(), 2u);
  EXPECT_NE(messages.texts[0].find("existerar redan"), std::string::npos);
}

TEST(CarpetImportTest, ACarpetNotDesignedAddsAnEmptyPageAndTheOthersCarryOn) {
  const CarpetProject project = test::DemoCarpets();
  CollectedMessages messages;
  PageHandler document(messages);
  // M11 is chosen before M10, and M11 has no bar groups in the demo file.
  const CarpetImportResult result = AddCarpetPages(document, project, {"M11", "M10"}, kChoices);
  EXPECT_EQ(result.added, 2);
  EXPECT_TRUE(result.complete);
  // The document orders pages by number whatever order the carpets were chosen in.
  EXPECT_EQ(Numbers(document), (std::vector<std::string>{"Matta_M10", "Matta_M11"}));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Mattan M11 är inte färdigdesignad!"});
  // M11's page is the second one: every row is of the empty kind and every field is blank.
  const SchedulePage& empty = document.PageAt(2);
  for (int row = 1; row <= kRowsPerPage; ++row) {
    EXPECT_EQ(empty.Row(row).RowKind, kKindEmpty) << row;
    for (int field = 1; field <= kRowFieldCount; ++field)
      EXPECT_EQ(RowFieldText(empty.Row(row), field), "") << row << " " << field;
  }
  EXPECT_EQ(empty.ObjectRow1.view(), "");
  EXPECT_EQ(document.PageAt(1).Row(1).RowKind, kKindElementHeading);
  // The current page is again the last one, here M11 at index 2.
  EXPECT_EQ(document.CurrentIndex(), 2);
}

TEST(CarpetImportTest, AnUnreadableCarpetEndsTheImport) {
  Carpet broken = MakeCarpet("M2", 2, 1, 1);
  // With Length gone, M2 cannot be read. M1 has already been added, and M3 is never tried.
  broken.Length.reset();
  const CarpetProject project =
      OneLayer({MakeCarpet("M1", 1, 1, 1), broken, MakeCarpet("M3", 3, 1, 1)});
  CollectedMessages messages;
  PageHandler document(messages);
  const CarpetImportResult result = AddCarpetPages(document, project, {"M1", "M2", "M3"}, kChoices);
  EXPECT_EQ(result.added, 1);
  // complete is false because the import stopped before the last chosen carpet.
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(Numbers(document), std::vector<std::string>{"Matta_M1"});
  ASSERT_EQ(messages.texts.size(), 1u);
  // The single message names the missing value.
  EXPECT_NE(messages.texts[0].find("Length"), std::string::npos);
}

TEST(CarpetImportTest, ManyCarpetsNotDesignedEndInOneMessage) {
  std::vector<Carpet> carpets;
  std::vector<std::string> chosen;
  for (int i = 1; i <= 25; ++i) {
    chosen.push_back(Concat({"E", std::to_string(i)}));
    // An empty bar list leaves every one of these carpets not designed.
    carpets.push_back(MakeCarpet(chosen.back(), i, 1, 1, {}));
  }
  CollectedMessages messages;
  PageHandler document(messages);
  EXPECT_EQ(AddCarpetPages(document, OneLayer(carpets), chosen, kChoices).added, 25);
  // The messages are capped at 11: ten single ones, then one summary for the remaining 25 − 10 =
  // 15.
  ASSERT_EQ(messages.texts.size(), 11u);
  EXPECT_EQ(messages.texts.back(),
            "Ytterligare 15 mattor är inte färdigdesignade och lades in som tomma sidor.");
  // Each carpet still gets its empty page, even the ones covered only by the summary.
  EXPECT_EQ(document.PageCount(), 25);
}

}  // namespace
}  // namespace koltra
