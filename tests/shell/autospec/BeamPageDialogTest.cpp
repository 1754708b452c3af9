// "Automat-specning" as a user works it: the start values, the template's rows shown
// in the info field, choosing the template document, OK adding the page, a page that
// cannot be made keeping the window open, and the remembered template path.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/FreeTextFields.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"
#include "shell/autospec/BeamPageDialog.h"

namespace koltra {
namespace {

// The demo template document, typed or chosen in place of the remembered path.
const QString kTemplates = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/AutoMall.XML");

// SetUp plants a remembered template path so the tests can see it shown in the file field and see
// it replaced.
class BeamPageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings().TemplateAutoFileName = "/mallar/balkar.xml"; }
  // Settings are shared by the whole test program and the OK test saves a new template path into
  // them, so they are reset after each test.
  void TearDown() override {
    Settings().Reset();
    RefreshRequirements(nullptr);
  }

  // Messages meant for the user are collected here, so tests compare their texts instead of
  // meeting a message box.
  CollectedMessages messages;
  // The document is built on `messages`, which must therefore be declared above it, since members
  // are constructed in declaration order.
  PageHandler document{messages};
  OwnTypeList ownTypes;
  BeamPageDialog window;
};

TEST_F(BeamPageDialogTest, OpensWithTheStartValuesAndTheRememberedTemplate) {
  window.Prepare();
  EXPECT_EQ(window.windowTitle(), "Automat-specning");
  ASSERT_EQ(window.TemplateList()->count(), 2);
  EXPECT_EQ(window.TemplateList()->item(0)->text(), "PGS_BALK1");
  EXPECT_EQ(window.TemplateList()->item(1)->text(), "PGS_BALK2");
  EXPECT_EQ(window.TemplateList()->currentRow(), 0);
  EXPECT_EQ(window.BeamsField()->value(), 4);
  EXPECT_EQ(window.BeamsField()->minimum(), 1);
  EXPECT_EQ(window.BeamsField()->maximum(), 500);
  EXPECT_EQ(window.LengthField()->value(), 6000);
  EXPECT_EQ(window.LengthField()->maximum(), 100000);
  EXPECT_EQ(window.LengthField()->singleStep(), 100);
  EXPECT_EQ(window.FortNoField()->text(), "000-001-020");
  EXPECT_EQ(window.MarkField()->text(), "B1002");
  EXPECT_EQ(window.TemplateFileField()->text(), "/mallar/balkar.xml");
  EXPECT_TRUE(window.InfoMemo()->isReadOnly());

  // One header line and twenty row lines follow. Single-digit row numbers are padded ("Rad  1"),
  // and an empty template row still gets its line ("Rad 20: ").
  const QStringList first = window.InfoMemo()->toPlainText().split('\n');
  ASSERT_EQ(first.size(), 21);
  EXPECT_EQ(first[0], "Malldokument: Förteckningsnr: PGS_BALK1");
  EXPECT_EQ(first[1], "Rad  1: (5500 <= L <= 7500) delmått a = L - 130");
  EXPECT_EQ(first[20], "Rad 20: ");

  // Selecting another template rewrites the info field and the batch's TemplateNumber, which
  // counts from 1 while the list row counts from 0.
  window.TemplateList()->setCurrentRow(1);
  const QStringList second = window.InfoMemo()->toPlainText().split('\n');
  EXPECT_EQ(second[0], "Malldokument: Förteckningsnr: PGS_BALK2");
  EXPECT_EQ(second[5], "Rad  5: (-\"-              ) antal = 14");
  EXPECT_EQ(window.Batch().TemplateNumber, 2);
}

TEST_F(BeamPageDialogTest, TheBrowseButtonTakesTheChosenDocument) {
  window.Prepare();
  std::vector<QString> asked;
  QString answer = kTemplates;
  // The chooser is handed the current field text: first the remembered path, then the path the
  // first click chose. An empty answer leaves the field unchanged.
  window.SetFileChooser([&](const QString& current) {
    asked.push_back(current);
    return answer;
  });
  window.BrowseButton()->click();
  EXPECT_EQ(window.TemplateFileField()->text(), kTemplates);
  answer.clear();  // the file dialog cancelled
  window.BrowseButton()->click();
  EXPECT_EQ(window.TemplateFileField()->text(), kTemplates);
  EXPECT_EQ(asked, (std::vector<QString>{"/mallar/balkar.xml", kTemplates}));
}

// AddPage runs the window modally, so the watcher fills it in from its timer while it is open. The
// address check lets any other dialog fall through to being rejected.
TEST_F(BeamPageDialogTest, OkAddsThePageOfTheChosenTemplateAndRemembersThePath) {
  test::ModalWatcher user;
  user.Answer = [&](QDialog& dialog) {
    if (&dialog != &window) return;
    window.TemplateList()->setCurrentRow(1);
    window.BeamsField()->setValue(2);
    window.LengthField()->setValue(4000);
    window.FortNoField()->setText(QStringLiteral("B-2"));
    window.MarkField()->setText(QStringLiteral("BÖ1"));
    window.TemplateFileField()->setText(kTemplates);
    window.OkButton()->click();
  };
  ASSERT_TRUE(window.AddPage(document, &ownTypes));
  EXPECT_TRUE(messages.texts.empty());
  ASSERT_EQ(document.PageCount(), 1);
  const SchedulePage& page = document.PageAt(document.CurrentIndex());
  EXPECT_EQ(page.FortNo, "B-2");
  EXPECT_EQ(page.ObjectRow2, "PGS2 3500-5500 L= 4000");
  EXPECT_EQ(JoinFreeText(page.Row(1), FreeTextRowMask(), false),
            "[B\xD6"
            "1] [.SV] [2st] [0kg/st] ");
  EXPECT_EQ(page.Row(2).A, "3870");
  EXPECT_EQ(page.Row(4).NoStpGrp, "33");
  // The total is the count per beam times the beams: 33 × 2 = 66.
  EXPECT_EQ(page.Row(4).Total, "66");
  // Making the page also registers the shape type "AB" in the list that was passed in.
  EXPECT_NE(ownTypes.FindType("AB"), nullptr);
  EXPECT_EQ(Settings().TemplateAutoFileName, kTemplates.toStdString());
}

// A length of 1100 mm is refused because it must be greater than 1100. OK then leaves the window
// open, and the watcher rejects it afterwards, so AddPage returns false.
TEST_F(BeamPageDialogTest, APageThatCannotBeMadeKeepsTheWindowOpen) {
  test::ModalWatcher user;
  bool stayedOpen = false;
  user.Answer = [&](QDialog& dialog) {
    if (&dialog != &window) return;
    window.TemplateFileField()->setText(kTemplates);
    window.LengthField()->setValue(1100);
    window.OkButton()->click();
    stayedOpen = window.isVisible();  // the user then gives up
  };
  EXPECT_FALSE(window.AddPage(document, &ownTypes));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"Balklängden måste vara större än 1100 mm."});
  EXPECT_EQ(document.PageCount(), 0);
  EXPECT_EQ(ownTypes.Count(), 0);
  // Closed without a page, the path typed is still remembered.
  EXPECT_EQ(Settings().TemplateAutoFileName, kTemplates.toStdString());
}

}  // namespace
}  // namespace koltra
