// The document window's row tools (free text, bend radius, standard products, element
// headings, the bend list's row, interval cutting, user shapes, meshes, spar supports,
// lattice girders) and the strips and dialogs through which it answers what the page
// editor asks.
#include "shell/documentwindow/DocumentWindow.h"

#include <QListWidget>
#include <QTableView>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/Encoding.h"
#include "girders/GirderRowPlacement.h"
#include "shapes/BendRadiusCalculator.h"
#include "shell/common/QtText.h"
#include "shell/documentwindow/PageGridModel.h"
#include "shell/documentwindow/PickUpStrip.h"
#include "shell/documentwindow/ThreadedBarStrip.h"
#include "shell/girders/LatticeGirderDialog.h"
#include "shell/mesh/MeshEditor.h"
#include "shell/printing/BendListWindow.h"
#include "shell/rowtools/BendRadiusDialog.h"
#include "shell/rowtools/ElementDialog.h"
#include "shell/rowtools/FreeTextDialog.h"
#include "shell/rowtools/IntervalDialog.h"
#include "shell/rowtools/OwnTypeEditor.h"
#include "shell/rowtools/SparSupportDialog.h"
#include "shell/rowtools/StdProductDialog.h"

namespace koltra {

namespace {

// The rows a tool wrote, computed once more as typed, with the minimum rule as it
// stands: they alone may be raised to the practical minimum and asked about. The
// rest of the page was computed as it stood.
void ComputeAsTyped(PageHandler& pages, SchedulePage& page, std::initializer_list<int> rows,
                    EditReport& report) {
  for (int row : rows) {
    if (row < 1 || row > kRowsPerPage) continue;
    pages.Computation().CalcRow(page, row, false, true);
    report.AddRow(row, pages.Computation().LastRowMessages());
  }
  pages.Computation().CheckMarkers(page);
}

}  // namespace

bool DocumentWindow::PutFreeText(int row, const QString* text) {
  RowCommands commands = Commands();
  const int target = row == 0 ? commands.ActiveRow : row;
  if (target < 1 || target > kRowsPerPage) return false;
  std::string chosen;
  if (text) {
    chosen = ToCp1252(*text);
  } else {
    std::string shown = Cp1252ToUtf8(RowCommands::FreeTextOf(editor_.Page.Row(target)));
    FreeTextDialog dialog(this);
    if (!dialog.Ask("Fritext", "Text:", shown, 50)) return false;
    chosen = Utf8ToCp1252(shown);
  }
  const bool put = commands.PutFreeText(target, chosen, true);
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::AskBendRadius() {
  RowCommands commands = Commands();
  if (!commands.CanAskBendRadius()) return false;
  // The calculator opens with what the row commands take from the row and the page.
  BendRadiusCalculator preset;
  commands.PresetBendRadius(preset);
  BendRadiusQuestion question;
  question.Grade = std::string(editor_.Page.Row(commands.ActiveRow).StlSort.view());
  question.Diameter = preset.Diameter;
  question.UseStandard = preset.UseStandard;
  question.Fctk = preset.Fctk10 / 10.0;
  question.Fyk = preset.Fyk;
  question.Angle = preset.Angle;
  question.CoverX10 = preset.CoverX10;
  int radius = 0;
  if (!calls_.AskBendRadius(commands.ActiveRow, question, radius)) return false;
  const bool put = commands.PutBendRadius(radius);
  if (put) ComputeAsTyped(pages_, editor_.Page, {commands.ActiveRow}, commands.Report);
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::PutStdProduct() {
  RowCommands commands = Commands();
  if (!commands.CanPutStdProduct()) return false;
  StdProductDialog dialog(messages_, this);
  if (!dialog.Pick() || !dialog.Article()) return false;
  const bool put = commands.PutStdProduct(dialog.Catalogue(), *dialog.Article(), dialog.Nr1());
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::PutElementHeading() {
  RowCommands commands = Commands();
  if (!commands.CanPutElementHeading()) return false;
  ElementDialog dialog(this);
  if (!dialog.EditHeading(editor_.Page.Row(1))) return false;
  const bool put = commands.PutElementHeading(dialog.HeadingText());
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::PutBendListRow(BendListWindow& list) {
  ScheduleRow row;
  if (!list.TakeChosenRow(row)) return false;
  RowCommands commands = Commands();
  const bool put = commands.PutBendListRow(row);
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::EditInterval() {
  RowCommands commands = Commands();
  SchedulePage copy = editor_.Page;
  IntervalDialog dialog(&defaults_, this);
  if (!dialog.Edit(copy, commands.ActiveRow, &ownTypes_, pages_)) return false;
  commands.PutIntervalPage(copy);
  // The closing bar reads the first bar, the difference row both.
  const int first = dialog.FirstRow();
  ComputeAsTyped(pages_, editor_.Page, {first, first + 2, first + 1}, commands.Report);
  AfterRowCommand(commands);
  return true;
}

bool DocumentWindow::EditOwnTypes(OwnTypeEditor& ownTypeEditor) {
  EndCellEdit();
  const bool changed = ownTypeEditor.Edit(ownTypes_, ownTypeList_->currentRow());
  UseOwnShapes();
  FillShapeAndMeshLists();
  if (!changed) return false;
  editor_.Modified = true;
  RefreshRows(99);
  return true;
}

bool DocumentWindow::EditMeshes(MeshEditor& meshEditor, int index) {
  EndCellEdit();
  // The editor works on a copy; the document takes it only on OK.
  MeshPageHandler copy(messages_);
  copy.Assign(meshPages_);
  std::vector<std::string> numbers;
  pages_.FortNoList(numbers);
  if (!meshEditor.Edit(copy, numbers, editor_.Page, defaults_, index)) return false;
  meshPages_.Assign(copy);
  editor_.Modified = true;
  FillShapeAndMeshLists();
  UpdateStatus();
  emit StateChanged();
  return true;
}

bool DocumentWindow::PutSparSupport() {
  RowCommands commands = Commands();
  if (!commands.CanPutSparSupport()) return false;
  if (!sparSupport_) sparSupport_ = new SparSupportDialog(messages_, this);
  if (!sparSupport_->Run()) return false;
  ScheduleRow row1;
  ScheduleRow row2;
  std::string mark;
  int count = 0;
  sparSupport_->Result(row1, row2, mark, count);
  const bool put = commands.PutSparSupport(row1, row2, mark, count);
  AfterRowCommand(commands);
  return put;
}

bool DocumentWindow::EditGirder(LatticeGirderDialog& dialog) {
  RowCommands commands = Commands();
  ScheduleRow row = editor_.Page.Row(commands.ActiveRow);
  if (!OpensGirderWindow(row) || !dialog.EditGirderRow(row)) return false;
  const GirderRowPlace place{editor_.Page, commands.ActiveRow, commands.ActiveCol};
  commands.Modified = PutGirderRow(row, place, undo_, pages_, commands.Report);
  AfterRowCommand(commands);
  return commands.Modified;
}

// --- what the page editor asks ---

bool DocumentWindow::WindowCalls::AskThreadedEnds(int row, const ScheduleRow& current,
                                                  ThreadedEnds& ends) {
  if (!window_.threadedBar_)
    window_.threadedBar_ = new ThreadedBarStrip(window_.messages_, &window_);
  return window_.threadedBar_->Ask(window_.StripPlace(row), current, ends);
}

bool DocumentWindow::WindowCalls::AskBendRadius(int, const BendRadiusQuestion& question,
                                                int& radius) {
  if (!window_.bendRadius_) window_.bendRadius_ = new BendRadiusDialog(&window_);
  BendRadiusDialog& dialog = *window_.bendRadius_;
  if (!dialog.Ask(question.Grade, question.Diameter, question.UseStandard, question.Fctk,
                  question.Fyk, question.Angle, question.CoverX10) ||
      dialog.Result() <= 0)
    return false;
  radius = dialog.Result();
  return true;
}

bool DocumentWindow::WindowCalls::OfferPickUp(int row, const ScheduleRow& found) {
  if (!window_.pickUp_) window_.pickUp_ = new PickUpStrip(&window_);
  return window_.pickUp_->Ask(found, window_.StripPlace(row));
}

QPoint DocumentWindow::StripPlace(int row) const {
  // Just below the row, from 20 pixels left of the mark column: the strip's cells then
  // stand under the row's own cells.
  const int markColumn = PageGridModel::ColumnOfField(kFieldLitt);
  const int rowIndex = std::clamp(row, 1, kRowsPerPage) - 1;
  const QPoint inViewport(grid_->columnViewportPosition(markColumn) - 20,
                          grid_->rowViewportPosition(rowIndex) + grid_->rowHeight(rowIndex));
  return grid_->viewport()->mapToGlobal(inViewport);
}

}  // namespace koltra
