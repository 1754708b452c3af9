// The carpet import "Armeringsmattor" as a user meets it: the file dialog, the tables
// of the demo carpet file, choosing a delivery and carpets, the machine and the prefix,
// and a file that is no carpet file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "carpets/CarpetImport.h"
#include "core/UserMessages.h"
#include "document/HeadEditing.h"
#include "shell/carpets/CarpetImportDialog.h"

namespace koltra {
namespace {

const QString kCarpetFile = QStringLiteral(KOLTRA_SOURCE_DIR "/resources/demo/Mattor.cdf");

using Marks = std::vector<std::string>;

// Answers the file dialog with `file` (none: cancelled), typed into its name field.
bool AnswerFileDialog(QDialog& dialog, const QString& file) {
  auto* files = qobject_cast<QFileDialog*>(&dialog);
  if (!files) return false;
  if (file.isEmpty()) return true;  // left open: the watcher cancels it
  if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
    name->setText(file);
  static_cast<QDialog*>(files)->accept();
  return true;
}

QString Cell(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

// Marks rows `rows` of the carpet table as a user clicks them with Ctrl.
void Mark(CarpetImportDialog& window, const std::vector<int>& rows) {
  QTableWidget* table = window.Carpets();
  for (int row : rows) {
    table->selectionModel()->select(table->model()->index(row, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
}

class CarpetImportDialogTest : public ::testing::Test {
 protected:
  CollectedMessages messages;
  CarpetImportDialog window{messages};
  test::ModalWatcher watcher;
};

TEST_F(CarpetImportDialogTest, TheFileIsChosenAndItsTablesShown) {
  bool checked = false;
  watcher.Answer = [&](QDialog& dialog) {
    if (AnswerFileDialog(dialog, kCarpetFile)) return;
    ASSERT_EQ(&dialog, &window);
    const QTableWidget* deliveries = window.Deliveries();
    ASSERT_EQ(deliveries->rowCount(), 2);
    EXPECT_EQ(Cell(deliveries, 0, 1), QStringLiteral("1"));  // DeliveryNo order
    EXPECT_EQ(Cell(deliveries, 0, 2), QStringLiteral("Etapp 1 bjälklag"));
    EXPECT_EQ(Cell(deliveries, 0, 6), QStringLiteral("12"));
    EXPECT_EQ(deliveries->currentRow(), 0);
    const QTableWidget* carpets = window.Carpets();
    ASSERT_EQ(carpets->rowCount(), 2);
    EXPECT_EQ(Cell(carpets, 0, 2), QStringLiteral("M01"));
    EXPECT_EQ(Cell(carpets, 0, 5), QStringLiteral("10"));
    EXPECT_EQ(Cell(carpets, 0, 9), QStringLiteral("10, 12, 8"));
    EXPECT_EQ(Cell(carpets, 1, 4), QStringLiteral("6"));
    EXPECT_EQ(window.MachineBox()->currentText(), QStringLiteral("Bamtec"));
    EXPECT_TRUE(window.AllButton()->isChecked());
    EXPECT_EQ(window.PrefixEdit()->text(), QStringLiteral("Matta"));
    checked = true;
    window.OkButton()->click();
  };
  EXPECT_TRUE(window.Execute());
  EXPECT_TRUE(checked);
  EXPECT_EQ(watcher.Seen.size(), 2);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_EQ(window.ChosenCarpets(), (Marks{"M01", "M03"}));
  const CarpetPageChoices choices = window.Choices();
  EXPECT_EQ(choices.prefix, "Matta");
  EXPECT_EQ(choices.machine, "Bamtec");
  EXPECT_EQ(choices.date, TodayHeadDate());
  window.Release();
  EXPECT_EQ(window.Project(), nullptr);
  EXPECT_EQ(window.Deliveries()->rowCount(), 0);
}

// The tables speak Swedish; only the two captions the carpet designer gives its own
// columns stay English. (They once showed the file's element names, "TotWeightkg".)
TEST_F(CarpetImportDialogTest, TheColumnCaptionsAreTheUsersWords) {
  struct Case {
    const char* table;
    const QTableWidget* widget;
    QStringList captions;
  };
  const Case cases[] = {
      {"deliveries",
       window.Deliveries(),
       {"Leverans-id", "Leverans nr", "Cast Stage", "Order No", "Leveransdag", "Totalvikt kg",
        "Antal mattor"}},
      {"carpets",
       window.Carpets(),
       {"Leverans-id", "Lager", "Matta nr", QString::fromUtf8("Längder Ø16-32"), "Band att ta bort",
        "Antal", "Vikt/st kg", "Radvikt kg", QString::fromUtf8("Transportlängd mm"),
        "Dimensioner"}},
  };
  for (const Case& c : cases) {
    QStringList shown;
    for (int column = 0; column < c.widget->columnCount(); ++column)
      shown << c.widget->horizontalHeaderItem(column)->text();
    EXPECT_EQ(shown, c.captions) << c.table;
  }
}

TEST_F(CarpetImportDialogTest, AnotherDeliveryMarkedCarpetsMachineAndPrefix) {
  ASSERT_TRUE(window.Load(kCarpetFile));
  window.Deliveries()->setCurrentCell(1, 0);
  QTableWidget* carpets = window.Carpets();
  ASSERT_EQ(carpets->rowCount(), 2);
  EXPECT_EQ(Cell(carpets, 0, 2), QStringLiteral("M10"));
  EXPECT_EQ(window.MachineBox()->currentText(), QStringLiteral("Spinmaster"));
  // M11 weighs nothing: not designed yet, shown in red.
  EXPECT_EQ(carpets->item(1, 2)->foreground().color(), QColor(Qt::red));
  EXPECT_NE(carpets->item(0, 2)->foreground().color(), QColor(Qt::red));

  window.MarkedButton()->setChecked(true);
  EXPECT_TRUE(window.ChosenCarpets().empty());
  Mark(window, {1});
  EXPECT_EQ(window.ChosenCarpets(), Marks{"M11"});
  window.AllButton()->setChecked(true);
  EXPECT_EQ(window.ChosenCarpets(), (Marks{"M10", "M11"}));

  window.PrefixEdit()->setText(QStringLiteral("Vägg-matta"));  // 8 characters taken
  window.MachineBox()->setCurrentIndex(1);
  const CarpetPageChoices choices = window.Choices();
  EXPECT_EQ(choices.prefix, "V\xE4gg-mat");
  EXPECT_EQ(choices.machine, "Bamtec");

  // Back to the first delivery: its carpets, nothing marked.
  window.Deliveries()->setCurrentCell(0, 0);
  window.MarkedButton()->setChecked(true);
  EXPECT_TRUE(window.ChosenCarpets().empty());
  EXPECT_EQ(Cell(carpets, 0, 2), QStringLiteral("M01"));
}

TEST_F(CarpetImportDialogTest, NoFileNoCarpetFileOrCancelGiveNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString notXml = folder.filePath(QStringLiteral("text.cdf"));
  QFile file(notXml);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Mattor, men inte XML");
  file.close();

  struct Case {
    const char* name;
    QString file;       // empty: the file dialog is cancelled
    bool cancelWindow;  // "Avbryt" in the window
    int windowsSeen;
    std::string said;  // the message, in part; empty: none
  };
  const std::vector<Case> cases = {
      {"file dialog cancelled", QString(), false, 1, ""},
      {"not XML", notXml, false, 1, "är ingen mattfil från Carpet Designer"},
      {"Avbryt", kCarpetFile, true, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.texts.clear();
    watcher.Seen.clear();
    watcher.Answer = [&](QDialog& dialog) {
      if (AnswerFileDialog(dialog, c.file)) return;
      if (c.cancelWindow) window.CancelButton()->click();
    };
    EXPECT_FALSE(window.Execute());
    EXPECT_EQ(watcher.Seen.size(), c.windowsSeen);
    if (c.said.empty()) {
      EXPECT_TRUE(messages.texts.empty());
    } else {
      ASSERT_EQ(messages.texts.size(), 1u);
      EXPECT_NE(messages.texts[0].find(c.said), std::string::npos) << messages.texts[0];
      EXPECT_EQ(window.Project(), nullptr);
    }
  }
}

}  // namespace
}  // namespace koltra
