// The mesh editor's form: showing the page on screen with what is computed of it (the
// weights, the sums, the verdict of the check, the picture), reading it back after an
// edit, and the commands that change the mesh on it.
#include "shell/mesh/MeshEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "core/CommaText.h"
#include "core/NumberReading.h"
#include "core/SteelCatalogue.h"
#include "mesh/FastMesh.h"
#include "mesh/MeshFormRules.h"
#include "mesh/MeshSum.h"
#include "shell/common/GradeListWindow.h"
#include "shell/common/MessageWindow.h"
#include "shell/common/QtText.h"
#include "shell/mesh/FastMeshDialog.h"
#include "shell/mesh/MeshGroupRow.h"
#include "shell/mesh/MeshHeadFields.h"
#include "shell/mesh/MeshPicture.h"
#include "shell/mesh/MeshSketchWindow.h"

namespace koltra {
namespace {

// Shown when the fast-mesh dialog cannot load the whole mesh; the dialog still opens afterwards
// with what it could take.
constexpr std::string_view kNotAFastMesh =
    "Nätdata för detta nät kan EJ helt överföras till formuläret, det nät som visas är "
    "alltså INTE identiskt med det aktuella!";
// The carrier page's name is appended to this text, and the result is shown on the cross row only
// while a link is found.
const char* const kLinkNote =
    "Stångdelning för detta näts tvärstänger och fler längsstänger återfinns på förteckning ";

// Zero shows as an empty field, so a count of 0 gives "" and 12 gives "12". ReadMesh reads an
// empty field back as 0.
QString NumberText(int value) {
  return value == 0 ? QString() : QString::number(value);
}

// Green for Ok, yellow for Doubtful, and red for every other verdict.
QString LightStyle(MeshVerdict verdict) {
  const char* colour = verdict == MeshVerdict::Ok         ? "#00b000"
                       : verdict == MeshVerdict::Doubtful ? "#f0d000"
                                                          : "#e00000";
  return QStringLiteral("background-color: %1; border: 1px solid gray; border-radius: 9px;")
      .arg(QLatin1String(colour));
}

}  // namespace

// --- showing and reading the form ---

void MeshEditor::ShowPage() {
  // PostEdit returns while eventsOn_ is off, so filling the fields below cannot make it read a
  // half-filled form.
  eventsOn_ = false;
  const MeshRecord& mesh = currentPage_.Mesh;
  count_->setText(NumberText(mesh.Common.Count));
  ShowLimitedText(meshNo_, FromCp1252(mesh.Common.MeshNo), kMeshNoLength);
  tolClass_->setCurrentText(FromCp1252(MeshTolClassShown(mesh.Common.TolClass)));
  // Any other stored value, such as 0 for a mesh without hooks, keeps the previous selection.
  if (mesh.Common.HookSide == 1 || mesh.Common.HookSide == 2) hookSideSel_ = mesh.Common.HookSide;
  rows_[0]->Show(mesh.L1);
  rows_[1]->Show(mesh.L2);
  rows_[2]->Show(mesh.T);
  rows_[2]->SetLinked(!linkedPage_.empty(), QString::fromUtf8(kLinkNote) + FromCp1252(linkedPage_));
  head_->Show(currentPage_);
  // The rows are shown first because ShowHookSide reads the "Krok" boxes they have just been
  // filled with.
  ShowComputed();
  ShowHookSide();
  ShowSums();
  RunCheck();
  ShowPicture();
  // ShowPage always ends with events on, so callers that turned them off do not turn them back on
  // themselves.
  eventsOn_ = true;
}

void MeshEditor::ShowComputed() {
  const MeshRecord& mesh = currentPage_.Mesh;
  rows_[0]->ShowComputed(mesh.L1);
  rows_[1]->ShowComputed(mesh.L2);
  rows_[2]->ShowComputed(mesh.T);
  netWeight_->setText(FromCp1252(MeshWeightText(mesh.Common.Weight)));
  // The type weight is the count times one mesh's weight: 12 meshes of 8.5 give 102.
  typeWeight_->setText(
      FromCp1252(MeshWeightText(static_cast<double>(mesh.Common.Count) * mesh.Common.Weight)));
}

bool MeshEditor::AnyHook() const {
  return std::any_of(rows_.begin(), rows_.end(),
                     [](const auto& row) { return row->Hook->isChecked(); });
}

void MeshEditor::ShowHookSide() {
  const bool anyHook = AnyHook();
  // When any row has a hook, exactly one of the two buttons is visible; when no row has one,
  // neither is.
  hookSide1_->setVisible(anyHook && hookSideSel_ == 1);
  hookSide2_->setVisible(anyHook && hookSideSel_ != 1);
}

void MeshEditor::ShowSums() {
  // Cleared first so that no lines from the previous page stay behind, whether the new page has
  // fewer lines or AddPage rejects it.
  sumGrid_->clearContents();
  sumTotal_->clear();
  MeshSum sum;
  // A page of more grades and diameters than the sums hold leaves the frame empty.
  if (!sum.AddPage(currentPage_.Mesh)) return;
  MeshSumLine line;
  int row = 0;
  // At most kSumRows (5) lines are shown; any later lines of the sum stay off the grid.
  for (bool found = sum.First(line); found && row < kSumRows; found = sum.Next(line), ++row) {
    const std::string cells[] = {line.Grade, line.Diameter, line.Length, line.Weight};
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(FromCp1252(cells[column]));
      // The grade is left-aligned; diameter, length and weight are right-aligned.
      if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      sumGrid_->setItem(row, column, item);
    }
  }
  sumTotal_->setText(FromCp1252(sum.TotalText()));
}

void MeshEditor::RunCheck() {
  const MeshCheckResult result = TheMeshRules().CheckMesh(currentPage_.Mesh);
  verdict_ = result.Verdict();
  messageWindow_->SetLines(result.Ok ? "Armeringsnät" : "Armeringsnät, Felaktigheter",
                           JoinCommaText(result.Messages));
  light_->setStyleSheet(LightStyle(verdict_));
  info_->setText(QString::fromUtf8(result.VerdictText().data(),
                                   static_cast<int>(result.VerdictText().size())));
  // "Mer info" opens the message window and is offered only when the check found something.
  moreInfo_->setVisible(verdict_ != MeshVerdict::Ok);
}

void MeshEditor::ShowPicture() {
  meshPicture_->SetMesh(currentPage_.Mesh);
}

void MeshEditor::ReadMesh() {
  MeshRecord& mesh = currentPage_.Mesh;
  // An empty or unreadable count is read as 0.
  mesh.Common.Count = StrToIntDefault(ToCp1252(count_->text()), 0);
  mesh.Common.MeshNo = ToCp1252(meshNo_->text());
  mesh.Common.TolClass = ToCp1252(tolClass_->currentText());
  rows_[0]->Read(mesh.L1);
  rows_[1]->Read(mesh.L2);
  rows_[2]->Read(mesh.T);
  // HookSide is 0 when no row has a hook, otherwise the selected side.
  mesh.Common.HookSide = AnyHook() ? hookSideSel_ : 0;
  FinishReadMesh(mesh);
}

void MeshEditor::ReadPage() {
  ReadMesh();
  head_->Read(currentPage_);
}

void MeshEditor::PostEdit() {
  if (!eventsOn_ || !HasPage()) return;
  eventsOn_ = false;
  ReadPage();
  // Only an unlinked page looks for a link. A new link changes the cross row and locks it, so the
  // whole page is shown again; otherwise only the computed parts are refreshed and the typed
  // fields are left alone.
  if (linkedPage_.empty() && FindNewLink()) {
    ShowPage();
  } else {
    ShowComputed();
    ShowHookSide();
    ShowSums();
    RunCheck();
    ShowPicture();
  }
  eventsOn_ = true;
}

void MeshEditor::SwapHookSide() {
  if (!HasPage()) return;
  hookSideSel_ = hookSideSel_ == 1 ? 2 : 1;
  // Written into the page directly, so the picture and a later store see the new side without the
  // form being read.
  currentPage_.Mesh.Common.HookSide = hookSideSel_;
  ShowHookSide();
  ShowPicture();
}

void MeshEditor::ResetMesh() {
  if (!HasPage()) return;
  eventsOn_ = false;
  // Read first so the head and remark rows as typed survive; only the mesh is cleared.
  ReadPage();
  TheMeshRules().ClearMesh(currentPage_.Mesh);
  // The remark rows still name the carrier page: its wires come back.
  if (!linkedPage_.empty()) LinkStep();
  ShowPage();
}

void MeshEditor::ResetForm() {
  if (!HasPage()) return;
  // The number is kept so the page still matches its entry in the store.
  const auto number = currentPage_.Head.FortNo;
  MeshPageHandler::ClearMeshPage(currentPage_);
  currentPage_.Head.FortNo = number;
  linkedPage_.clear();
  // With the tried link cleared, FindNewLink will try any name typed later, even one that failed
  // before.
  triedLink_.clear();
  ShowPage();
}

void MeshEditor::FastMesh() {
  if (!HasPage()) return;
  eventsOn_ = false;
  ReadPage();
  FastMeshDialog& form = FastMeshForm();
  if (!form.LoadMesh(currentPage_.Mesh)) messages_.Show(kNotAFastMesh);
  MeshRecord built;
  // On a cancel, events are turned back on here; on an accepted mesh, the ShowPage called by
  // TakeFastMesh turns them on.
  if (form.Execute(built)) {
    TakeFastMesh(built);
  } else {
    eventsOn_ = true;
  }
}

void MeshEditor::TakeFastMesh(const MeshRecord& built) {
  if (!HasPage()) return;
  eventsOn_ = false;
  // The qualified name calls the free function, not this member.
  koltra::TakeFastMesh(currentPage_.Mesh, built);
  // A linked page keeps the cross wires of its carrier.
  if (!linkedPage_.empty()) LinkStep();
  ShowPage();
}

void MeshEditor::MoreInfoClick() {
  messageWindow_->exec();
}

void MeshEditor::ShowGradeList() {
  // The window is made once, with the editor as its parent, and reused on later calls.
  if (gradeList_ == nullptr) gradeList_ = new GradeListWindow(this);
  gradeList_->ShowGrades(kUseMesh);
}

void MeshEditor::ShowSketch() {
  if (sketchWindow_ == nullptr) sketchWindow_ = new MeshSketchWindow(this);
  sketchWindow_->ShowSketch();
}

}  // namespace koltra
