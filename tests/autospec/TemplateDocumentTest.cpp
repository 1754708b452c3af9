// A beam page added to a document from the shipped template document: the page, the
// template's user shapes, and the refusals that leave the document as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "autospec/TemplateDocument.h"
#include "core/FreeTextFields.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

// Both paths are built on KOLTRA_SOURCE_DIR, so the tests read the files in the source tree
// wherever the build runs.
const std::string kTemplates = KOLTRA_SOURCE_DIR "/resources/demo/AutoMall.XML";
const std::string kDemo = KOLTRA_SOURCE_DIR "/resources/demo/Demo.XML";

BeamBatch Batch(int templateNumber, int length, int beams) {
  BeamBatch batch;
  batch.TemplateNumber = templateNumber;
  batch.Length = length;
  batch.Beams = beams;
  return batch;
}

TEST(TemplateDocumentTest, FourBeamsOfSixMetresFromTheShippedTemplate) {
  CollectedMessages messages;
  PageHandler document(messages);
  OwnTypeList ownTypes;
  // On success AddBeamPage appends the filled page, makes it current and reports no message.
  ASSERT_TRUE(AddBeamPage(document, &ownTypes, kTemplates, Batch(1, 6000, 4)));
  EXPECT_TRUE(messages.texts.empty());
  ASSERT_EQ(document.PageCount(), 1);
  // Page indices here count from 1, so the only page sits at 1.
  EXPECT_EQ(document.CurrentIndex(), 1);

  const SchedulePage& page = document.PageAt(1);
  EXPECT_EQ(page.FortNo, "000-001-020");
  EXPECT_EQ(page.ObjectRow1, "STANDARDBALK PGS 1");
  EXPECT_EQ(page.ObjectRow2, "PGS1 5500-7500 L= 6000");
  EXPECT_EQ(JoinFreeText(page.Row(1), FreeTextRowMask(), false), "[B1002] [.SV] [4st] [0kg/st] ");
  // The shipped template's fourth row is no length row. It keeps its own A of 350 and its empty
  // mark, while its count of 69 times 4 beams gives 276.
  struct Expected {
    int row;
    const char* dim;
    const char* a;
    const char* litt;
    const char* pieces;
    const char* total;
  } rows[] = {
      {2, "12", "5870", "12-5870", "3", "12"},
      {3, "12", "5670", "12-5670", "2", "8"},
      {4, "10", "350", "", "69", "276"},
  };
  for (const Expected& e : rows) {
    SCOPED_TRACE(e.row);
    const ScheduleRow& row = page.Row(e.row);
    EXPECT_EQ(row.Dim, e.dim);
    EXPECT_EQ(row.A, e.a);
    EXPECT_EQ(row.Litt, e.litt);
    EXPECT_EQ(row.NoGrps, "4");
    EXPECT_EQ(row.NoStpGrp, e.pieces);
    EXPECT_EQ(row.Total, e.total);
  }
  EXPECT_TRUE(page.Row(5).Type.empty());
  // The template document's user shape comes along.
  EXPECT_NE(ownTypes.FindType("AB"), nullptr);
}

TEST(TemplateDocumentTest, TheDocumentKeepsItsOwnShapeOfTheSameName) {
  CollectedMessages messages;
  PageHandler document(messages);
  OwnTypeList ownTypes;
  ASSERT_TRUE(ownTypes.Add("AB", {"A", "VM", "B"}));
  // The document is the one on screen: its list is the engine's, before and after.
  RefreshRequirements(&ownTypes);
  // Template 2 at 4000 mm copies the middle band. Its shape "AB" clashes with the list's own shape
  // of that name, which is kept with its items and not added twice.
  ASSERT_TRUE(AddBeamPage(document, &ownTypes, kTemplates, Batch(2, 4000, 2)));
  EXPECT_EQ(ownTypes.Count(), 1);
  EXPECT_EQ(ownTypes.FindType("AB")->Items, (std::vector<std::string>{"A", "VM", "B"}));
  EXPECT_EQ(ActiveOwnTypes(), &ownTypes);
  // Page row 5 is the fourth copied row, and it refers to the shape by its name.
  EXPECT_EQ(document.PageAt(1).Row(5).Type, "AB");
  // The engine's list is reset before ownTypes goes out of scope, so no later test sees a pointer
  // to it.
  RefreshRequirements(nullptr);
}

struct RefusalCase {
  const char* name;
  std::string file;
  BeamBatch batch;
  const char* message;  // a part of the one message shown
};

TEST(TemplateDocumentTest, RefusalsSayWhyAndChangeNothing) {
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  // This file exists but is no XML, and the message names the file.
  const std::string notXml = folder.Write("inte.xml", "Detta är ingen XML.");

  // The page-number check treats "k 1" and "K1" as the same number. The message quotes the batch's
  // own spelling.
  BeamBatch taken = Batch(1, 6000, 4);
  taken.FortNo = "k 1";  // the document's page "K1", written otherwise
  const std::vector<RefusalCase> cases = {
      {"no file", folder.PathOf("saknas.XML"), Batch(1, 6000, 4), "kan inte läsas"},
      {"no file named", "", Batch(1, 6000, 4), "Inget malldokument"},
      {"not XML", notXml, Batch(1, 6000, 4), "inte.xml"},
      {"no template page", kDemo, Batch(1, 6000, 4), "saknar förteckningsnr PGS_BALK1"},
      {"too short", kTemplates, Batch(2, 1100, 4), "större än 1100 mm"},
      {"number taken", kTemplates, taken, "k 1 existerar redan"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    CollectedMessages messages;
    PageHandler document(messages);
    SchedulePage existing;
    existing.FortNo = "K1";
    // Every case starts from a document with one page, K1, so the checks below can show that no
    // page was added.
    ASSERT_TRUE(document.AddPage(existing, false, false));
    OwnTypeList ownTypes;
    RefreshRequirements(&ownTypes);

    EXPECT_FALSE(AddBeamPage(document, &ownTypes, c.file, c.batch));
    ASSERT_EQ(messages.texts.size(), 1u);
    // Only a part of the single message is matched, so the wording around it can change.
    EXPECT_NE(messages.texts[0].find(c.message), std::string::npos) << messages.texts[0];
    EXPECT_EQ(document.PageCount(), 1);
    EXPECT_EQ(ownTypes.Count(), 0);
    // The refusal must leave the engine's active list pointing at the document's own list.
    EXPECT_EQ(ActiveOwnTypes(), &ownTypes);
    RefreshRequirements(nullptr);
  }
}

}  // namespace
}  // namespace koltra
