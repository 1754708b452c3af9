// Inserting the pages of another document file: list its numbers, let the user
// decide, load it aside, then copy pages, mesh pages and user shapes into the document.
#include "InsertPages.h"

#include <exception>
#include <memory>

#include "document/FortNumbers.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"

namespace koltra {
namespace {

constexpr std::string_view kReadFailedMessage = "Misslyckades med inläsning!";

std::vector<std::string> ExistingNumbers(const PageHandler& document,
                                         const MeshPageHandler* meshPages) {
  std::vector<std::string> numbers;
  document.FortNoList(numbers);
  if (meshPages != nullptr) meshPages->NameList(numbers, false);
  return numbers;
}

// The user's decisions; false when any step ended without going on.
bool AskUser(InsertChoices& choices, InsertPagesDialogs& dialogs) {
  if (!dialogs.ChoosePages(choices) || !choices.CanLeaveStep1()) return false;
  choices.MakeCorrections();
  if (choices.NeedsCorrection() && !dialogs.AcceptCorrections(choices)) return false;
  return dialogs.ResolveDuplicates(choices) && choices.CanFinish();
}

bool CopyMeshPage(MeshPageHandler& meshPages, const MeshPageHandler& sourceMesh,
                  const NameConverter::Pair& pair) {
  MeshPage page;
  if (!sourceMesh.GetMeshPage(pair.OldName, page)) return false;
  page.Head.FortNo = pair.NewName;
  if (meshPages.ReplaceMeshPage(pair.NewName, page)) {
    meshPages.SortPages();  // the replacing number may differ in letter case
    return true;
  }
  return meshPages.AddMeshPage(page);
}

}  // namespace

InsertPagesDialogs& HeadlessInsertPagesDialogs() {
  static InsertPagesDialogs dialogs;
  return dialogs;
}

bool InsertPagesFromFile(PageHandler& document, const std::string& fileName, OwnTypeList* ownTypes,
                         MeshPageHandler* meshPages, InsertPagesDialogs& dialogs) {
  UserMessages& messages = document.MessageSink();
  // Loading an XML file makes its shape list the engine's active one: the list that
  // was active is put back however the insertion ends.
  struct KeepActiveShapes {
    const OwnTypeList* list;
    ~KeepActiveShapes() {
      if (ActiveOwnTypes() != list) RefreshRequirements(list);
    }
  } keepActiveShapes{ActiveOwnTypes()};
  try {
    std::vector<std::string> incoming;
    if (!ListPageNames(fileName, incoming, messages)) return false;
    InsertChoices choices(ExistingNumbers(document, meshPages), incoming, messages);
    if (!AskUser(choices, dialogs)) return false;

    // The file's document, loaded aside: nothing of ours changes until it is read.
    auto source = std::make_unique<PageHandler>(messages);
    auto sourceMesh = std::make_unique<MeshPageHandler>(messages);
    OwnTypeList sourceTypes;
    if (!source->LoadFromFile(fileName, &sourceTypes, sourceMesh.get())) {
      messages.Show(kReadFailedMessage);
      return false;
    }
    CopyConvertedPages(document, meshPages, *source, sourceMesh.get(), choices.Names());
    if (ownTypes != nullptr) MergeOwnTypes(*ownTypes, sourceTypes);
    return true;
  } catch (const std::exception&) {
    messages.Show(kReadFailedMessage);
    return false;
  }
}

int CopyConvertedPages(PageHandler& document, MeshPageHandler* meshPages, const PageHandler& source,
                       const MeshPageHandler* sourceMesh, const NameConverter& names) {
  int copied = 0;
  bool full = false;  // "Fler sidor tillåts ej!" is said once
  SchedulePage page;
  for (int i = 1; i <= names.Count(); ++i) {
    const NameConverter::Pair& pair = names.PairAt(i);
    if (source.FindPageByFortNo(pair.OldName, page)) {
      page.FortNo = pair.NewName;
      switch (document.TryAddPage(page, !full, true)) {
        case PageHandler::AddResult::Added:
        case PageHandler::AddResult::Replaced:
          ++copied;
          break;
        case PageHandler::AddResult::NoRoom:
          full = true;
          break;
        default:
          break;
      }
    } else if (meshPages != nullptr && sourceMesh != nullptr &&
               CopyMeshPage(*meshPages, *sourceMesh, pair)) {
      ++copied;
    }
  }
  return copied;
}

int MergeOwnTypes(OwnTypeList& document, const OwnTypeList& source) {
  int added = 0;
  for (int i = 1; i <= source.Count(); ++i) {
    const OwnType& type = source.Item(i);
    if (document.FindType(type.Name) != nullptr) continue;
    if (document.AddType(type.Name, type)) ++added;
  }
  // The engine's requirement rows follow the active list.
  if (added > 0 && ActiveOwnTypes() == &document) RefreshRequirements(&document);
  return added;
}

}  // namespace koltra
