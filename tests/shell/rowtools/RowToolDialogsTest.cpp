// The two row-tool dialogs as the document window uses them: the standard-product
// picker (lists, number fields, the OK check, what a pick puts into a row) and the
// heading window "Samlad Produkt" (an existing heading shown, new text built,
// continuation marks).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"
#include "document/RowCommands.h"
#include "document/UndoHandler.h"
#include "shapes/AssembledProduct.h"
#include "shapes/StdProducts.h"
#include "shell/common/QtText.h"
#include "shell/rowtools/ElementDialog.h"
#include "shell/rowtools/StdProductDialog.h"

namespace koltra {
namespace {

// The one message the picker reports whenever OK refuses the typed numbers.
const std::string kCheckInput = "Kontrollera indata!";

// The list row of the first built-in product that asks for a first number.
int RowOfNumberedProduct(const StdProductCatalogue& catalogue) {
  const auto& products = catalogue.Products();
  for (std::size_t i = 0; i < products.size(); ++i) {
    // A product must both ask for a first number and have at least one article, so the tests that
    // use it always have an article to pick.
    if (products[i].NeedNr1Info && !catalogue.ArticlesOf(products[i].ProductNr).empty()) {
      return static_cast<int>(i);
    }
  }
  // No such product gives -1, which the calling tests stop on with ASSERT_GE.
  return -1;
}

// Members are built in declaration order, so messages exists before the form that reports into it.
// The tests compare against StdProducts(), which the one-argument form is expected to show.
class StdProductDialogTest : public ::testing::Test {
 protected:
  const StdProductCatalogue& catalogue = StdProducts();
  CollectedMessages messages;
  StdProductDialog form{messages};
};

TEST_F(StdProductDialogTest, ListsTheProductsWithTheFirstOneShown) {
  EXPECT_EQ(form.windowTitle(), "Standardprodukter");
  // Building the form reports nothing; any catalogue problem would show up here.
  EXPECT_TRUE(messages.texts.empty());
  // The lists stay empty until Prepare has filled them.
  ASSERT_TRUE(form.Prepare());
  const auto& products = catalogue.Products();
  ASSERT_EQ(form.ProductListBox()->count(), static_cast<int>(products.size()));
  for (int i = 0; i < form.ProductListBox()->count(); ++i) {
    // Names are stored as CP1252 and shown through FromCp1252.
    EXPECT_EQ(form.ProductListBox()->item(i)->text(),
              FromCp1252(products[static_cast<std::size_t>(i)].Name));
  }
  EXPECT_EQ(form.ProductListBox()->currentRow(), 0);
  EXPECT_EQ(form.Product(), &products.front());
  EXPECT_EQ(form.ArticleList()->currentRow(), 0);
  ASSERT_NE(form.Article(), nullptr);
  EXPECT_EQ(form.Article(), catalogue.ArticlesOf(products.front().ProductNr).front());
  EXPECT_TRUE(form.OkButton()->isEnabled());
  // isVisibleTo asks about visibility relative to the form, so it works while the form itself is
  // never shown.
  EXPECT_TRUE(form.PictureFrame()->isVisibleTo(&form));
}

TEST_F(StdProductDialogTest, SelectingAProductShowsItsArticlesInfoAndNumbers) {
  ASSERT_TRUE(form.Prepare());
  const auto& products = catalogue.Products();
  for (int row = 0; row < static_cast<int>(products.size()); ++row) {
    const StdProduct& product = products[static_cast<std::size_t>(row)];
    // Changing the product row refills the article list, the info memo and the number fields; each
    // check below relies on that.
    form.ProductListBox()->setCurrentRow(row);
    const auto articles = catalogue.ArticlesOf(product.ProductNr);
    ASSERT_EQ(form.ArticleList()->count(), static_cast<int>(articles.size())) << row;
    for (int i = 0; i < form.ArticleList()->count(); ++i) {
      EXPECT_EQ(form.ArticleList()->item(i)->text(),
                FromCp1252(articles[static_cast<std::size_t>(i)]->ArtDescription));
    }
    // A product without articles leaves Article() null instead of pointing at a stale one.
    EXPECT_EQ(form.Article(), articles.empty() ? nullptr : articles.front()) << row;
    QStringList info;
    for (const std::string& line : product.Info) info << FromCp1252(line);
    // The info lines are joined with single newlines and no trailing one.
    EXPECT_EQ(form.InfoMemo()->toPlainText(), info.join('\n')) << row;
    EXPECT_EQ(form.Nr1Edit()->isVisibleTo(&form), product.NeedNr1Info) << row;
    EXPECT_EQ(form.Nr2Edit()->isVisibleTo(&form), product.NeedNr2Info) << row;
    if (product.NeedNr1Info) {
      EXPECT_EQ(form.Nr1Label()->text(), FromCp1252(product.Nr1Label));
    }
  }
}

TEST_F(StdProductDialogTest, NumbersOutsideTheirRangeKeepTheWindowOpen) {
  const int row = RowOfNumberedProduct(catalogue);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(form.Prepare());
  form.ProductListBox()->setCurrentRow(row);
  const StdProduct& product = *form.Product();
  struct Case {
    QString typed;
    bool accepted;
  };
  // Empty text, non-digits, one below Nr1Min and one above Nr1Max are each refused. The in-range
  // case comes last, so Nr1() after the loop reads the accepted value.
  const std::vector<Case> cases = {
      {"", false},
      {"x", false},
      {QString::number(product.Nr1Min - 1), false},
      {QString::number(product.Nr1Max + 1), false},
      {QString::number(product.Nr1Max), true},
  };
  for (const Case& c : cases) {
    // Cleared each time, so every refusal must add exactly one message.
    messages.texts.clear();
    form.Nr1Edit()->setText(c.typed);
    EXPECT_EQ(form.TryAccept(), c.accepted) << c.typed.toStdString();
    // result() shows whether TryAccept actually accepted the dialog, not just what it returned.
    EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted) << c.typed.toStdString();
    EXPECT_EQ(messages.texts,
              c.accepted ? std::vector<std::string>{} : std::vector<std::string>{kCheckInput})
        << c.typed.toStdString();
  }
  EXPECT_EQ(form.Nr1(), product.Nr1Max);
}

TEST_F(StdProductDialogTest, AcceptedPickGoesIntoTheActiveRow) {
  const int row = RowOfNumberedProduct(catalogue);
  ASSERT_GE(row, 0);
  // Played through the modal window: a wrong number first, then a good one.
  test::ModalWatcher watcher;
  std::vector<std::string> shownWhileOpen;
  // Runs while the modal window is open, acting on the form the way a user would.
  watcher.Answer = [&](QDialog&) {
    form.ProductListBox()->setCurrentRow(row);
    form.ArticleList()->setCurrentRow(form.ArticleList()->count() - 1);
    // One above Nr1Max, so this first click must leave the window open and add the message.
    form.Nr1Edit()->setText(QString::number(form.Product()->Nr1Max + 1));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    shownWhileOpen = messages.texts;
    // If the bad number had closed the window, the second click is skipped. The check on
    // shownWhileOpen then fails.
    if (!form.isVisible()) return;
    form.Nr1Edit()->setText(QString::number(form.Product()->Nr1Min));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
  };
  // Pick answers true only after OK has accepted a valid pick.
  ASSERT_TRUE(form.Pick());
  EXPECT_EQ(shownWhileOpen, std::vector<std::string>{kCheckInput});
  const StdProduct& product = *form.Product();
  const StdArticle& article = *form.Article();
  EXPECT_EQ(article.ProductNr, product.ProductNr);
  EXPECT_EQ(form.Nr1(), product.Nr1Min);

  PageHandler pages{messages};
  UndoHandler undo;
  SchedulePage page;
  RowCommands commands{page, undo, pages, messages};
  // Row 5 is the row the pick must land in.
  commands.ActiveRow = 5;
  ASSERT_TRUE(commands.CanPutStdProduct());
  // The catalogue is taken from the form, so the row text comes from the same source as the picked
  // article.
  ASSERT_TRUE(commands.PutStdProduct(form.Catalogue(), article, form.Nr1()));
  const ScheduleRow& put = page.Row(5);
  EXPECT_EQ(put.RowKind, kKindStdProduct);
  // Expected row text: the trimmed article text, a space, then the product's extra text built for
  // the chosen number.
  const std::string text = Trim(catalogue.ArticleText(article)) + " " +
                           StdProductCatalogue::ExtraText(product, product.Nr1Min);
  // Stops the test if the expected text is longer than 61 characters, so the comparison below only
  // runs on texts of at most that length.
  ASSERT_LE(text.size(), 61u);
  EXPECT_EQ(RowCommands::FreeTextOf(put), text);
  EXPECT_EQ(put.Weight, article.Weight);
}

TEST(StdProductDialogLoadTest, AFailedCatalogueIsReportedOnceAndOffersNothing) {
  StdProductCatalogue broken;
  // A header line that does not parse makes Load fail.
  ASSERT_FALSE(broken.Load({"Productnr x", "1,2"}, {}));
  CollectedMessages messages;
  StdProductDialog form(messages, broken);
  test::ModalWatcher watcher;  // Pick must not open the window
  // Called twice to show that the failure is reported only once, not on every Pick.
  EXPECT_FALSE(form.Pick());
  EXPECT_FALSE(form.Pick());
  EXPECT_TRUE(watcher.Seen.isEmpty());
  EXPECT_EQ(messages.texts,
            std::vector<std::string>{"Lyckades ej ta fram lista över standardprodukter!"});
  // With a failed catalogue the form offers no products, no article and no usable OK.
  EXPECT_EQ(form.ProductListBox()->count(), 0);
  EXPECT_EQ(form.Article(), nullptr);
  EXPECT_FALSE(form.OkButton()->isEnabled());
  EXPECT_FALSE(form.TryAccept());
}

// --- "Samlad Produkt" ---

ScheduleRow RowWithHeading(const AssembledHeading& heading) {
  ScheduleRow row;
  // Put writes the heading into the row the way the document stores it. The dialog then reads it
  // back from that row.
  heading.Put(row);
  return row;
}

TEST(ElementDialogTest, CaptionFieldsAndHelpText) {
  ElementDialog form;
  EXPECT_EQ(form.windowTitle(), "Samlad Produkt");
  EXPECT_EQ(form.MarkEdit()->maxLength(), 5);
  QStringList types;
  for (int i = 0; i < form.TypeBox()->count(); ++i) types << form.TypeBox()->itemText(i);
  // The order of the type list is part of what is checked.
  EXPECT_EQ(types, QStringList({".SV", ".ILF SATS", ".SS", "NAJ"}));
  // The weight is kept but never shown for editing.
  EXPECT_TRUE(form.WeightEdit()->isHidden());
  EXPECT_EQ(form.HelpLabel()->text(),
            "Använda flera sidor: På huvudsida, använd rad 20, fält konstr/Anm skriv @Förtnr "
            "(Förtnr = den sida där elementet fortsätter) På fortsättningssida, skriv samma "
            "littera som på huvudsidan men föregånget av @. Obegränsat antal sidor kan användas.");
}

TEST(ElementDialogTest, ShowsAnExistingHeadingAndKeepsItsWeight) {
  // The mark holds a CP1252 byte that the expectation below shows as Ä. The weight 45.5 has no
  // visible field.
  const AssembledHeading heading{"E\xC4", ".ILF SATS", 12, 45.5};
  const ScheduleRow row = RowWithHeading(heading);
  ElementDialog form;
  form.Prepare(row);
  EXPECT_EQ(form.MarkEdit()->text(), QString::fromUtf8("EÄ"));
  EXPECT_EQ(form.TypeBox()->currentText(), ".ILF SATS");
  EXPECT_EQ(form.CountBox()->value(), 12);
  EXPECT_TRUE(form.TypeBox()->isEnabled() && form.CountBox()->isEnabled());
  // The hidden weight survives the round trip because HeadingText matches the original heading's
  // Text().
  EXPECT_EQ(form.HeadingText(), heading.Text());
}

TEST(ElementDialogTest, BuildsTheBracketedTextOfTypedValues) {
  ElementDialog form;
  form.Prepare(ScheduleRow{});
  EXPECT_TRUE(form.MarkEdit()->text().isEmpty());
  // Six characters are typed, but maxLength keeps only the first five.
  QTest::keyClicks(form.MarkEdit(), "E12345");  // the field takes five characters
  form.TypeBox()->setCurrentText("NAJ");
  form.CountBox()->setValue(3);
  // No weight was entered, so 0.0 appears. Each bracket is followed by a space, including the
  // last.
  EXPECT_EQ(form.HeadingText(), "[E1234] [NAJ] [3st] [0.0kg/st] ");
}

TEST(ElementDialogTest, ContinuationMarkLeavesTypeAndCountToTheMainPage) {
  ElementDialog form;
  // A mark starting with @ marks a continuation page.
  form.Prepare(RowWithHeading({"@E1", "", 0, 0.0}));
  EXPECT_EQ(form.MarkEdit()->text(), "@E1");
  EXPECT_FALSE(form.TypeBox()->isEnabled());
  EXPECT_FALSE(form.CountBox()->isEnabled());
  // A continuation shows ** in place of type, count and weight.
  EXPECT_EQ(form.HeadingText(), "[@E1] [**] [**st] [**kg/st] ");

  form.MarkEdit()->setText("E1");  // no longer a continuation
  EXPECT_TRUE(form.TypeBox()->isEnabled() && form.CountBox()->isEnabled());
  // A leading space before @ still counts as a continuation mark.
  form.MarkEdit()->setText(" @E2");
  EXPECT_FALSE(form.TypeBox()->isEnabled() || form.CountBox()->isEnabled());
}

TEST(ElementDialogTest, EditHeadingAnswersTrueOnOkOnly) {
  ElementDialog form;
  test::ModalWatcher watcher;
  watcher.Answer = [&](QDialog&) {
    form.MarkEdit()->setText("K7");
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
  };
  ASSERT_TRUE(form.EditHeading(ScheduleRow{}));
  // For an empty row the type defaults to .SV and the count to 1.
  EXPECT_EQ(form.HeadingText(), "[K7] [.SV] [1st] [0.0kg/st] ");
  watcher.Answer = nullptr;  // left open: the watcher cancels it
  EXPECT_FALSE(form.EditHeading(ScheduleRow{}));
  // The watcher records each opened window's title, so this proves both calls really opened it.
  EXPECT_EQ(watcher.Seen, QStringList({"Samlad Produkt", "Samlad Produkt"}));
}

}  // namespace
}  // namespace koltra
