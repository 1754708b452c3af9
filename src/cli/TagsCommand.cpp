// The tags command: the rows and the layout are the output room's; here the headless
// Qt application that draws the PDF, the user's settings and the messages.
#include "TagsCommand.h"

#include <QGuiApplication>
#include <clocale>
#include <iostream>
#include <memory>

#include "StderrMessages.h"
#include "WindowlessApplication.h"
#include "core/Settings.h"
#include "output/ExportRows.h"
#include "output/TagSheet.h"
#include "qt/PdfDocument.h"
#include "qt/SettingsStore.h"

namespace koltra::cli {

int WriteTags(PageHandler& pages, const std::vector<int>& positions, const std::string& output) {
  // The windowless application must exist before settings are read and the PDF is drawn; it lives
  // until the function returns.
  const std::unique_ptr<QGuiApplication> application = MakeWindowlessApplication();
  SettingsStore().ReadSettings(Settings());
  // The layout is checked before any rows are collected, so an unusable layout ends the run before
  // the document is read for rows or the output is opened.
  const TagLabelLayout layout = Settings().TagLabels;
  const std::string problem = TagLayoutProblem(layout);
  if (!problem.empty()) {
    PrintError("etiketternas layout i inställningarna går inte att använda: " + problem);
    return 1;
  }
  const ExportRows rows = CollectBarRows(pages, positions);
  // Rows that get no label are named but do not stop the run.
  if (!rows.Problems.empty())
    PrintError("de här raderna får ingen etikett:\n" + ProblemLines(rows.Problems));
  if (rows.Rows.empty()) {
    PrintError("de valda sidorna har inga beräknade stänger; " + output + " skrevs inte");
    return 1;
  }
  StderrMessages messages;
  PdfDocument pdf(messages);
  // The page size is the tag paper's width and height divided by ten; when Begin fails, the
  // function returns 1 without a further message here.
  if (!pdf.Begin(output, kTagsPdfTitle, {kTagPaperWidth / 10, kTagPaperHeight / 10})) return 1;
  const bool printed = PrintTags(rows, layout, *pdf.Page());
  const bool ended = pdf.End();
  // Exit code 0 needs both the drawing and the closing of the PDF to succeed.
  if (!printed || !ended) {
    PrintError("PDF-filen " + output + " är inte fullständig");
    return 1;
  }
  return 0;
}

}  // namespace koltra::cli
