// The mesh editor's pages: the page list, loading a page into the form and storing it
// back, the link to a carrier page, and the commands on pages (new, delete, another
// page, a new number).
#include "shell/mesh/MeshEditor.h"

#include <QListWidget>
#include <string>
#include <vector>

#include "document/ColumnDefaults.h"
#include "shell/common/NewPageNumberDialog.h"
#include "shell/common/QtText.h"
#include "shell/mesh/MeshGroupRow.h"
#include "shell/mesh/MeshHeadFields.h"

namespace koltra {
namespace {

constexpr std::string_view kLoadFailed = "Fel vid inläsning av nät!";
constexpr std::string_view kAddFailed = "Lyckades ej lägga till nät!";

// The head items a new page carries over from `kept`, as the defaults mark them.
void CarryHeadItems(const ColumnDefaults& defaults, const MeshPageHead& kept, MeshPageHead& head) {
  defaults.CopyHeadTexts(kept, head, false);
}

}  // namespace

// --- the page list and the panels ---

void MeshEditor::FillPageList() {
  const bool events = eventsOn_;
  eventsOn_ = false;
  pageList_->clear();
  std::vector<std::string> names;
  if (meshPages_ != nullptr) meshPages_->NameList(names, true);
  for (const std::string& name : names) pageList_->addItem(FromCp1252(name));
  eventsOn_ = events;
}

void MeshEditor::SelectListRow(const std::string& name) {
  const bool events = eventsOn_;
  eventsOn_ = false;
  pageList_->setCurrentRow(meshPages_ != nullptr ? meshPages_->IndexOf(name) - 1 : -1);
  eventsOn_ = events;
}

// --- pages in and out of the store ---

bool MeshEditor::LoadPage(int slot) {
  eventsOn_ = false;
  linkedPage_.clear();
  const std::string name(meshPages_->MeshPages[static_cast<std::size_t>(slot)].Head.FortNo.view());
  if (!meshPages_->GetMeshPage(name, currentPage_)) {
    messages_.Show(kLoadFailed);
    SetPanels(false);
    eventsOn_ = true;
    return false;
  }
  LinkStep();
  ShowPage();
  SetPanels(true);
  return true;
}

void MeshEditor::StoreCurrentPage() {
  meshPages_->ReplaceMeshPage(currentPage_.Head.FortNo.view(), currentPage_);
}

void MeshEditor::LinkStep() {
  linkedPage_.clear();
  const std::string name = MeshPageHandler::LinkedName(currentPage_);
  triedLink_ = name;
  if (meshPages_->ResolveLink(currentPage_)) linkedPage_ = name;
  TheMeshRules().Calculate(currentPage_.Mesh);
}

bool MeshEditor::FindNewLink() {
  const std::string name = MeshPageHandler::LinkedName(currentPage_);
  // A name that failed is not tried again, so its message comes once.
  if (name == triedLink_) return false;
  triedLink_ = name;
  if (name.empty() || !meshPages_->ResolveLink(currentPage_)) return false;
  linkedPage_ = name;
  TheMeshRules().Calculate(currentPage_.Mesh);
  return true;
}

// --- page commands ---

bool MeshEditor::AskNumber(std::string& number) {
  std::vector<std::string> used;
  meshPages_->NameList(used, true);
  used.insert(used.end(), scheduleNumbers_.begin(), scheduleNumbers_.end());
  NewPageNumberDialog dialog(this);
  return dialog.Ask(used, number);
}

void MeshEditor::NewMeshClick() {
  if (meshPages_ == nullptr) return;
  std::string number = HasPage() ? std::string(currentPage_.Head.FortNo.view()) : std::string();
  if (AskNumber(number)) NewMesh(number);
}

bool MeshEditor::NewMesh(const std::string& number) {
  if (meshPages_ == nullptr) return false;
  eventsOn_ = false;
  MeshPageHead kept;
  if (meshPages_->Count == 0) {
    static_cast<PageHead&>(kept) = defaultHead_;
  } else {
    if (HasPage()) {
      ReadPage();
      StoreCurrentPage();
    }
    kept = currentPage_.Head;
  }
  MeshPageHandler::ClearMeshPage(currentPage_);
  currentPage_.Head.FortNo = number;
  linkedPage_.clear();
  triedLink_.clear();
  if (!meshPages_->AddMeshPage(currentPage_)) {
    messages_.Show(kAddFailed);
    SetPanels(false);
    eventsOn_ = true;
    return false;
  }
  if (defaults_ != nullptr) CarryHeadItems(*defaults_, kept, currentPage_.Head);
  StoreCurrentPage();
  FillPageList();
  SelectListRow(number);
  ShowPage();
  SetPanels(true);
  return true;
}

void MeshEditor::DeleteMesh() {
  if (!HasPage()) return;
  eventsOn_ = false;
  const std::string name(currentPage_.Head.FortNo.view());
  const int slot = meshPages_->IndexOf(name);
  if (!meshPages_->DeleteMeshPage(name)) {
    eventsOn_ = true;
    return;
  }
  FillPageList();
  if (meshPages_->Count == 0) {
    MeshPageHandler::ClearMeshPage(currentPage_);
    linkedPage_.clear();
    SetPanels(false);
    eventsOn_ = true;
    return;
  }
  // The page before the deleted one, or the first when none was before it.
  if (LoadPage(slot > 1 ? slot - 1 : 1))
    SelectListRow(std::string(currentPage_.Head.FortNo.view()));
  eventsOn_ = true;
}

void MeshEditor::SelectPage(int row) {
  if (meshPages_ == nullptr || row < 0 || row >= meshPages_->Count) return;
  eventsOn_ = false;
  if (HasPage()) {
    ReadPage();
    StoreCurrentPage();
  }
  LoadPage(row + 1);
  eventsOn_ = true;
}

void MeshEditor::FortNoButtonClick() {
  if (!HasPage()) return;
  std::string number(currentPage_.Head.FortNo.view());
  if (AskNumber(number)) ChangeFortNo(number);
}

bool MeshEditor::ChangeFortNo(const std::string& number) {
  if (!HasPage()) return false;
  eventsOn_ = false;
  ReadPage();
  const auto old = currentPage_.Head.FortNo;
  currentPage_.Head.FortNo = number;
  if (!meshPages_->ReplaceMeshPage(old.view(), currentPage_)) {
    currentPage_.Head.FortNo = old;
    eventsOn_ = true;
    return false;
  }
  // The store stays in order of number.
  meshPages_->SortPages();
  FillPageList();
  SelectListRow(number);
  ShowLimitedText(head_->FortNo, FromCp1252(currentPage_.Head.FortNo.view()), 15);
  eventsOn_ = true;
  return true;
}

}  // namespace koltra
