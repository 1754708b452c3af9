// What a KTX save would leave out of a document, and the recovery copy that keeps a
// document with unsaved changes whole without touching the document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "core/Settings.h"
#include "document/KtxLosses.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "document/RecoveryCopy.h"
#include "document/XmlFile.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

const std::string kDemoXml = std::string(KOLTRA_SOURCE_DIR) + "/resources/demo/Demo.XML";
const std::string kDemoKtx = std::string(KOLTRA_SOURCE_DIR) + "/resources/demo/Demo.KTX";

// The demo with its two user shapes (AB, AC) and four mesh pages (N1, N2, N3, N3B).
class DemoDocument : public test::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    ASSERT_TRUE(pages.LoadFromFile(kDemoXml, &shapes, &meshes));
    ASSERT_EQ(shapes.Count(), 2);
    ASSERT_EQ(meshes.Count, 4);
  }

  PageHandler pages;
  OwnTypeList shapes;
  MeshPageHandler meshes;
};

TEST(KtxNameTest, EveryExtensionButXmlIsWrittenAsKtx) {
  const struct {
    const char* name;
    bool ktx;
  } cases[] = {
      {"doc.KTX", true},  {"doc.ktx", true},  {"doc.txt", true},       {"doc", true},
      {"doc.XML", false}, {"doc.xml", false}, {"a.xml/doc.KTX", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsKtxName(c.name), c.ktx) << c.name;
}

using KtxLossesTest = DemoDocument;

TEST_F(KtxLossesTest, NamesEveryUserShapeAndTheMeshPagesASaveWouldWrite) {
  KtxLosses all = WhatKtxDrops(pages, &shapes, &meshes);
  EXPECT_EQ(all.OwnTypes, (std::vector<std::string>{"AB", "AC"}));
  EXPECT_EQ(all.MeshPages, (std::vector<std::string>{"N1", "N2", "N3", "N3B"}));
  EXPECT_EQ(JoinNames(all.MeshPages), "N1, N2, N3, N3B");

  // A selection keeps only its own mesh pages, matched as the XML writer matches.
  pages.SaveSelection = {"K1", " n2 "};
  KtxLosses selected = WhatKtxDrops(pages, &shapes, &meshes);
  EXPECT_EQ(selected.MeshPages, (std::vector<std::string>{"N2"}));
  EXPECT_EQ(selected.OwnTypes.size(), 2u);

  // A document of schedule pages only loses nothing.
  PageHandler plain;
  OwnTypeList none;
  MeshPageHandler noMeshes;
  ASSERT_TRUE(plain.LoadFromFile(kDemoKtx, &none, &noMeshes));
  EXPECT_TRUE(WhatKtxDrops(plain, &none, &noMeshes).Empty());
  EXPECT_TRUE(WhatKtxDrops(plain, nullptr, nullptr).Empty());
}

using RecoveryCopyTest = DemoDocument;

TEST_F(RecoveryCopyTest, KeepsTheWorkingPageShapesAndMeshesAndLeavesTheDocumentAlone) {
  Settings().MakeBUFiles = true;
  pages.FileName = "/somewhere/Demo.XML";
  ASSERT_GE(pages.PageCount(), 2);
  const int current = 1;
  pages.SetCurrentIndex(current);
  const std::string storedRemark(pages.PageAt(current).Row(1).Remarks.view());
  // The page on screen holds a change not yet stored into the document.
  SchedulePage working = pages.PageAt(current);
  working.Row(1).Remarks = "OSPARAD";

  const std::string copy = PathOf("1.XML");
  ASSERT_TRUE(WriteRecoveryCopy(pages, &working, &meshes, &shapes, copy));
  ASSERT_TRUE(WriteRecoveryCopy(pages, &working, &meshes, &shapes, copy));

  // The document is as it was, and the backup setting made no older copies.
  EXPECT_EQ(pages.FileName, "/somewhere/Demo.XML");
  EXPECT_EQ(pages.PageAt(current).Row(1).Remarks.view(), storedRemark);
  EXPECT_TRUE(Settings().MakeBUFiles);
  for (const std::string& backup : xml::BackupNames(copy))
    EXPECT_FALSE(fs::exists(backup)) << backup;

  PageHandler read;
  OwnTypeList readShapes;
  MeshPageHandler readMeshes;
  ASSERT_TRUE(read.LoadFromFile(copy, &readShapes, &readMeshes));
  EXPECT_EQ(read.PageCount(), pages.PageCount());
  SchedulePage page;
  ASSERT_TRUE(read.FindPageByFortNo(working.FortNo.view(), page));
  EXPECT_EQ(page.Row(1).Remarks.view(), "OSPARAD");
  EXPECT_EQ(readShapes.Count(), 2);
  EXPECT_EQ(readMeshes.Count, 4);
}

TEST_F(RecoveryCopyTest, AnUnwritableCopyFailsQuietly) {
  CollectedMessages messages;
  PageHandler watched(messages);
  ASSERT_TRUE(watched.LoadFromFile(kDemoXml));
  EXPECT_FALSE(
      WriteRecoveryCopy(watched, nullptr, nullptr, nullptr, PathOf("no/such/folder/1.XML")));
  EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
}  // namespace koltra
