// The PDF command: a GUI application without windows (Qt draws fonts and PDF
// through it), the user's print settings, and the print run of the sheets.
#include "PdfCommand.h"

#include <QDate>
#include <QGuiApplication>
#include <clocale>
#include <iostream>

#include "StderrMessages.h"
#include "TerminalProgress.h"
#include "WindowlessApplication.h"
#include "core/Encoding.h"
#include "core/Settings.h"
#include "output/BendList.h"
#include "output/Canvas.h"
#include "output/PrintTarget.h"
#include "output/SchedulePrint.h"
#include "qt/PdfDocument.h"
#include "qt/SettingsStore.h"

namespace koltra::cli {

namespace {

// The bend list of the chosen pages in the list window's preset order.
void FillBendList(const PageHandler& pages, const std::vector<int>& positions,
                  BendListHandler& list) {
  for (int position : positions) list.AddPage(pages.PageAt(position));
  list.Sort(kBendListDefaultSortChoice);
}

}  // namespace

int WritePdf(PageHandler& pages, const PdfRequest& request) {
  if (request.Positions.empty()) {
    PrintError("ingen sida vald");
    return 1;
  }
  const std::unique_ptr<QGuiApplication> application = MakeWindowlessApplication();
  // The user's print settings and company rows, as the editor would print them;
  // the store is only read.
  SettingsStore().ReadSettings(Settings());
  const PrintTarget target = PrintTarget::Pdf(Settings());

  // A bend list is headed by the object line of the first chosen page and today's date.
  BendListHandler bendList;
  std::string object;
  std::string title(kSchedulePrintTitle);
  if (request.BendList) {
    FillBendList(pages, request.Positions, bendList);
    if (bendList.Count() == 0) {
      PrintError("de valda sidorna har inga stänger till en bockningslista");
      return 1;
    }
    object = Cp1252ToUtf8(pages.PageAt(request.Positions.front()).ObjectRow1.view());
    title = "Koltra - " + object;
  }

  StderrMessages messages;
  PdfDocument pdf(messages);
  if (!pdf.Begin(request.Output, title)) return 1;
  Canvas& canvas = *pdf.Page();
  bool printed = false;
  TerminalProgress progress;
  if (request.BendList) {
    const std::string date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    printed = PrintBendListPages(bendList, object, date, canvas, target, &progress);
  } else {
    printed = PrintSchedulePages(pages, request.Positions, canvas, target, &progress);
  }
  // As in the editor, a stopped run leaves the sheets drawn so far in the file.
  const bool ended = pdf.End();
  if (progress.Cancelled()) {
    std::cerr << '\n';
    PrintError("avbröts efter blad " + std::to_string(progress.SheetsStarted()) + " av " +
               std::to_string(progress.SheetCount()) + "; " + request.Output +
               " har bladen som hann skrivas");
    return 130;
  }
  if (!printed || !ended) {
    PrintError("PDF-filen " + request.Output + " är inte fullständig");
    return 1;
  }
  return 0;
}

}  // namespace koltra::cli
