// The exports of the file menu: choosing pages and file, running the output room's rules,
// writing the file and telling what was left out.
#include "shell/documentwindow/DocumentExports.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QStringList>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "core/Concat.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"
#include "ifc/IfcExport.h"
#include "output/BvbsExport.h"
#include "output/CsvExport.h"
#include "output/ExportRows.h"
#include "output/TagSheet.h"
#include "output/XlsxExport.h"
#include "qt/PdfDocument.h"
#include "shell/documentwindow/DocumentWindow.h"
#include "shell/printing/PrintChoiceDialog.h"
#include "shell/printing/PrintDialogs.h"

namespace koltra {
namespace {

// The two spreadsheet choices; the chosen text is compared with kSummaryChoice below.
const QString kRowsChoice = QStringLiteral("Raderna");
const QString kSummaryChoice = QStringLiteral("Viktsammandraget");
// Room a window manager takes in a title bar for its icon and buttons.
constexpr int kTitleBarButtonsWidth = 160;

// What the save dialog shows for one kind of export: caption, name filter and default suffix.
struct SaveFile {
  QString caption;
  QString filter;
  QString suffix;
};

// Spreadsheet breaks out of the switch to the CSV entry at the end, so the function returns for
// any value.
SaveFile SaveFileOf(DocumentExport kind) {
  switch (kind) {
    case DocumentExport::Bvbs:
      return {QStringLiteral("Spara BVBS-fil"), QStringLiteral("BVBS-fil (*.abs)"),
              QStringLiteral("abs")};
    case DocumentExport::Tags:
      return {QStringLiteral("Spara etiketter som PDF-fil"), QStringLiteral("PDF-fil (*.pdf)"),
              QStringLiteral("pdf")};
    case DocumentExport::Workbook:
      return {QStringLiteral("Spara Excel-arbetsbok"), QStringLiteral("Excel-arbetsbok (*.xlsx)"),
              QStringLiteral("xlsx")};
    case DocumentExport::Ifc:
      return {QStringLiteral("Spara IFC-fil"), QStringLiteral("IFC-fil (*.ifc)"),
              QStringLiteral("ifc")};
    case DocumentExport::Spreadsheet:
      break;
  }
  return {QStringLiteral("Spara kalkylark"), QStringLiteral("Kalkylark (*.csv)"),
          QStringLiteral("csv")};
}

// The save dialog, asking before a file is written over; empty when cancelled.
QString AskFile(const SaveFile& file, QWidget* parent) {
  QFileDialog dialog(parent, file.caption);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Added when the typed name has no suffix, for example "lista" becomes "lista.csv".
  dialog.setDefaultSuffix(file.suffix);
  dialog.setNameFilter(file.filter);
  // Overwrite confirmation is switched on explicitly.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  // Starts in the last used folder when one is known, else in the dialog's own default.
  const QString folder = LastUsedFolder();
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  // Cancel or no selection gives an empty string, which each export treats as cancelled and
  // returns false.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

// The chosen schedule pages; empty when the user cancelled or chose only mesh pages.
std::vector<int> ChoosePages(DocumentExport kind, DocumentWindow& document,
                             PrintChoiceDialog& chooser, UserMessages& messages) {
  PageHandler& pages = document.Pages();
  std::vector<int> positions;
  // A cancelled chooser leaves the list empty without a message; an accepted chooser with no
  // schedule page chosen shows one. Either way the caller stops.
  if (chooser.ChoosePages(document.MeshPages(), pages, ExportCaption(kind))) {
    positions = chooser.SelectedPositions();
    if (positions.empty()) messages.Show("Inga förteckningssidor valda.");
  }
  // The pages' SaveSelection is cleared after each choice, accepted or cancelled.
  pages.SaveSelection.clear();
  return positions;
}

bool Write(const QString& file, const std::string& bytes, UserMessages& messages) {
  std::string error;
  // On failure the error text from WriteFileAtomically is shown with the file name.
  if (WriteFileAtomically(file.toStdString(), bytes, &error)) return true;
  messages.Show(Concat({"Kan inte skriva filen ", file.toStdString(), ": ", error}));
  return false;
}

// The rows of bars of the chosen pages; with none, a message says why and what was left.
bool CollectBars(PageHandler& pages, const std::vector<int>& positions, UserMessages& messages,
                 ExportRows& rows) {
  // Rows that cannot be exported go to Problems; the export stops only when no row at all is
  // usable.
  rows = CollectBarRows(pages, positions);
  if (!rows.Rows.empty()) return true;
  std::string text = "De valda sidorna har inga beräknade stänger att exportera.";
  if (!rows.Problems.empty()) text = Concat({text, "\n\n", ProblemLines(rows.Problems)});
  messages.Show(text);
  return false;
}

void ReportLeftOut(const ExportRows& rows, const char* heading, UserMessages& messages) {
  // Called after a successful write, so a partly exported selection still produces its file and
  // then lists what was left out.
  if (!rows.Problems.empty()) messages.Show(Concat({heading, ProblemLines(rows.Problems)}));
}

bool ExportBvbs(PageHandler& pages, const std::vector<int>& positions, UserMessages& messages,
                QWidget* parent) {
  ExportRows rows;
  if (!CollectBars(pages, positions, messages, rows)) return false;
  const QString file = AskFile(SaveFileOf(DocumentExport::Bvbs), parent);
  // The file is asked for only after bars are found, so a selection with nothing to write never
  // opens the save dialog.
  if (file.isEmpty() || !Write(file, BvbsFileText(rows), messages)) return false;
  ReportLeftOut(rows, "Dessa rader exporterades inte:\n", messages);
  return true;
}

bool PrintTagsToPdf(PageHandler& pages, const std::vector<int>& positions, UserMessages& messages,
                    QWidget* parent) {
  const TagLabelLayout layout = Settings().TagLabels;
  // The tag sheet layout from the settings is checked before anything is collected; an empty
  // problem text means it can be used.
  const std::string problem = TagLayoutProblem(layout);
  if (!problem.empty()) {
    messages.Show(Concat({"Etikettarket under Alternativ går inte att använda: ", problem}));
    return false;
  }
  ExportRows rows;
  if (!CollectBars(pages, positions, messages, rows)) return false;
  const QString file = AskFile(SaveFileOf(DocumentExport::Tags), parent);
  if (file.isEmpty()) return false;
  PdfDocument pdf(messages);
  // A failed Begin stops the export before any tag is drawn.
  if (!pdf.Begin(file.toStdString(), kTagsPdfTitle, {kTagPaperWidth / 10, kTagPaperHeight / 10}))
    return false;
  // End is called even when a tag failed, so the PDF is finished before the incomplete-file
  // message.
  const bool printed = PrintTags(rows, layout, *pdf.Page());
  if (!pdf.End()) return false;
  if (!printed) {
    messages.Show("Alla etiketter fick inte sin streckkod; PDF-filen är inte komplett.");
    return false;
  }
  ReportLeftOut(rows, "Dessa rader fick ingen etikett:\n", messages);
  return true;
}

bool ExportSpreadsheet(PageHandler& pages, const std::vector<int>& positions,
                       UserMessages& messages, QWidget* parent) {
  QInputDialog question(parent);
  question.setWindowTitle(ExportCaption(DocumentExport::Spreadsheet));
  question.setLabelText(QStringLiteral("Exportera:"));
  question.setComboBoxItems({kRowsChoice, kSummaryChoice});
  question.setComboBoxEditable(false);
  // The narrow question would cut its own title short: its list is made wide enough for
  // the title and the title bar's buttons (the dialog's layout sets its own size).
  if (auto* list = question.findChild<QComboBox*>())
    list->setMinimumWidth(question.fontMetrics().horizontalAdvance(question.windowTitle()) +
                          kTitleBarButtonsWidth);
  if (question.exec() != QDialog::Accepted) return false;
  // Any text other than kSummaryChoice gives the row export.
  const bool summary = question.textValue() == kSummaryChoice;
  int count = 0;
  const std::string text =
      summary ? CsvSummary(pages, positions, count) : CsvRows(pages, positions, count);
  if (count == 0) {
    messages.Show(summary ? "De valda sidorna har ingen vikt att summera."
                          : "De valda sidorna har inga rader.");
    return false;
  }
  const QString file = AskFile(SaveFileOf(DocumentExport::Spreadsheet), parent);
  // A cancelled save dialog returns false without a message.
  return !file.isEmpty() && Write(file, text, messages);
}

bool ExportWorkbook(PageHandler& pages, const std::vector<int>& positions, UserMessages& messages,
                    QWidget* parent) {
  const SheetTable rows = RowsTable(pages, positions);
  if (rows.Lines.empty()) {
    messages.Show("De valda sidorna har inga rader.");
    return false;
  }
  int weightLines = 0;
  const SheetTable summary = SummaryTable(pages, positions, weightLines);
  const QString file = AskFile(SaveFileOf(DocumentExport::Workbook), parent);
  if (file.isEmpty()) return false;
  std::string error;
  // WriteXlsxWorkbook writes to the path itself and fills `error` on failure.
  if (WriteXlsxWorkbook(file.toStdString(), rows, summary, error)) return true;
  messages.Show(Concat({"Kan inte skriva filen ", file.toStdString(), ": ", error}));
  return false;
}

// The building model of the bars; asked for a file only when there is a bar to write.
bool ExportIfc(PageHandler& pages, const std::vector<int>& positions, UserMessages& messages,
               QWidget* parent) {
  const IfcModel model = BuildIfcModel(pages, positions);
  // No bars means nothing to write; any problems are listed after the reason.
  if (model.Bars == 0) {
    std::string text = "De valda sidorna har inga beräknade stänger att exportera.";
    if (!model.Problems.empty()) text = Concat({text, "\n\n", ProblemLines(model.Problems)});
    messages.Show(text);
    return false;
  }
  const QString file = AskFile(SaveFileOf(DocumentExport::Ifc), parent);
  if (file.isEmpty()) return false;
  // The file head is made from the chosen file name before the model is written.
  if (!Write(file, IfcFileText(model, FileHeadFor(file.toStdString())), messages)) return false;
  if (!model.Problems.empty())
    messages.Show(Concat({"Dessa rader exporterades inte:\n", ProblemLines(model.Problems)}));
  return true;
}

}  // namespace

// The menu text of each export; it is also the title of the page chooser and of the spreadsheet
// question.
QString ExportCaption(DocumentExport kind) {
  switch (kind) {
    case DocumentExport::Bvbs:
      return QStringLiteral("Exportera BVBS…");
    case DocumentExport::Tags:
      return QStringLiteral("Skriv ut etiketter…");
    case DocumentExport::Workbook:
      return QStringLiteral("Exportera till Excel…");
    case DocumentExport::Ifc:
      return QStringLiteral("Exportera IFC…");
    case DocumentExport::Spreadsheet:
      break;
  }
  return QStringLiteral("Exportera till kalkylark…");
}

bool RunDocumentExport(DocumentExport kind, DocumentWindow& document, PrintChoiceDialog& chooser,
                       UserMessages& messages, QWidget* parent) {
  // The page being edited is stored first, so the pages chosen and read below include its latest
  // edits.
  document.StoreWorkingPage();
  const std::vector<int> positions = ChoosePages(kind, document, chooser, messages);
  // Empty means cancelled, or no schedule page chosen, which ChoosePages has already reported.
  if (positions.empty()) return false;
  PageHandler& pages = document.Pages();
  switch (kind) {
    case DocumentExport::Bvbs:
      return ExportBvbs(pages, positions, messages, parent);
    case DocumentExport::Tags:
      return PrintTagsToPdf(pages, positions, messages, parent);
    case DocumentExport::Workbook:
      return ExportWorkbook(pages, positions, messages, parent);
    case DocumentExport::Ifc:
      return ExportIfc(pages, positions, messages, parent);
    case DocumentExport::Spreadsheet:
      break;
  }
  // Spreadsheet breaks out of the switch to this call, as in SaveFileOf and ExportCaption.
  return ExportSpreadsheet(pages, positions, messages, parent);
}

}  // namespace koltra
