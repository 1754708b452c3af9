// The document window's page commands: a new page, deleting the page shown, and a new
// schedule number for it.
#include "shell/documentwindow/DocumentWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "document/FortNumbers.h"
#include "shell/common/NewPageNumberDialog.h"
#include "shell/common/QtText.h"

namespace koltra {

namespace {

// The page and mesh page numbers of a document, for the new-number dialog.
std::vector<std::string> UsedNumbers(const PageHandler& pages, const MeshPageHandler& meshPages) {
  std::vector<std::string> numbers;
  pages.FortNoList(numbers);
  std::vector<std::string> meshNames;
  meshPages.NameList(meshNames, true);
  numbers.insert(numbers.end(), meshNames.begin(), meshNames.end());
  return numbers;
}

}  // namespace

bool DocumentWindow::NewPage(const QString& fortNo) {
  EndCellEdit();
  std::string number = ToCp1252(fortNo);
  if (fortNo.isEmpty()) {
    NewPageNumberDialog dialog(this);
    if (!dialog.Ask(UsedNumbers(pages_, meshPages_), number)) return false;
  }
  number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
  if (number.empty() || SameFortNo(number, editor_.Page.FortNo.view())) {
    messages_.Show("Ny sida måste ha unikt förteckningsnr!!");
    return false;
  }
  SchedulePage page;
  PageHandler::ClearPage(page);
  defaults_.CopyHead(editor_.Page, page, false);
  page.FortNo = number;
  if (editor_.Modified) editor_.StorePage();
  if (!pages_.AddPage(page, true, false)) return false;
  int index = 0;
  pages_.FindPage(number, index, true);
  // The page on screen is stored already; showing the new one must not store it again,
  // now that the new page is the current slot.
  editor_.Modified = false;
  editor_.ShowPage(index);
  editor_.Modified = true;
  undo_.DropHistory();
  PageShown();
  ShowReport(editor_.Report, true);
  return true;
}

void DocumentWindow::DeleteCurrentPage() {
  EndCellEdit();
  if (messages_.Ask("Är du säker på att du vill radera denna sida?", false, Answer::No) !=
      Answer::Yes)
    return;
  if (pages_.PageCount() <= 1) {
    undo_.Snapshot(editor_.Page, editor_.Active.row, editor_.Active.col);
    const auto fortNo = editor_.Page.FortNo;
    PageHandler::ClearPage(editor_.Page);
    editor_.Page.FortNo = fortNo;
    editor_.StorePage();
    editor_.RefreshRows(99);
  } else {
    if (editor_.Modified) editor_.StorePage();
    editor_.Modified = false;  // stored: showing the neighbour must not store it again
    const std::string fortNo(editor_.Page.FortNo.view());
    const int deleted = pages_.CurrentIndex();
    // The previous page is shown, or the next one when the first page goes.
    editor_.ShowPage(deleted > 1 ? deleted - 1 : deleted + 1);
    pages_.DeletePage(fortNo);
    int index = 0;
    if (pages_.FindPage(std::string(editor_.Page.FortNo.view()), index, true))
      pages_.SetCurrentIndex(index);
  }
  editor_.Modified = true;
  PageShown();
  ShowReport(editor_.Report, true);
}

bool DocumentWindow::AskFortNo() {
  NewPageNumberDialog dialog(this);
  std::string number(editor_.Page.FortNo.view());
  if (!dialog.Ask(UsedNumbers(pages_, meshPages_), number)) return false;
  return ChangeFortNo(FromCp1252(number));
}

bool DocumentWindow::ChangeFortNo(const QString& fortNo) {
  if (!editor_.ChangeFortNo(ToCp1252(fortNo.simplified().remove(QLatin1Char(' '))))) return false;
  // The page goes to its sorted place now, so that the page indexes of browsing and
  // deleting are those of the document.
  editor_.StorePage();
  FillHead();
  FillPageList();
  UpdateStatus();
  emit StateChanged();
  return true;
}

}  // namespace koltra
