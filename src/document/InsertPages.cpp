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

std::vector<std::string> ExistingNumbers(const TPageHandler& document,
                                         const TMeshPageHandler* meshPages) {
  std::vector<std::string> numbers;
  document.FortNoList(numbers);
  if (meshPages != nullptr) meshPages->NameList(numbers, false);
  return numbers;
}

// The user's decisions; false when any step ended without going on.
bool AskUser(TInsertChoices& choices, TInsertPagesDialogs& dialogs) {
  if (!dialogs.ChoosePages(choices) || !choices.CanLeaveStep1()) return false;
  choices.MakeCorrections();
  if (choices.NeedsCorrection() && !dialogs.AcceptCorrections(choices)) return false;
  return dialogs.ResolveDuplicates(choices) && choices.CanFinish();
}

bool CopyMeshPage(TMeshPageHandler& meshPages, const TMeshPageHandler& sourceMesh,
                  const TNameConverter::Pair& pair) {
  TMeshPage page;
  if (!sourceMesh.GetMeshPage(pair.OldName, page)) return false;
  page.Head.FortNo = pair.NewName;
  if (meshPages.ReplaceMeshPage(pair.NewName, page)) {
    meshPages.SortPages();  // the replacing number may differ in letter case
    return true;
  }
  return meshPages.AddMeshPage(page);
}

}  // namespace

TInsertPagesDialogs& HeadlessInsertPagesDialogs() {
  static TInsertPagesDialogs dialogs;
  return dialogs;
}

bool InsertPagesFromFile(TPageHandler& document, const std::string& fileName,
                         TOwnTypeList* ownTypes, TMeshPageHandler* meshPages,
                         TInsertPagesDialogs& dialogs) {
  UserMessages& messages = document.MessageSink();
  // Loading an XML file makes its shape list the engine's active one: the list that
  // was active is put back however the insertion ends.
  struct KeepActiveShapes {
    const TOwnTypeList* list;
    ~KeepActiveShapes() {
      if (ActiveOwnTypes() != list) RefreshRequirements(list);
    }
  } keepActiveShapes{ActiveOwnTypes()};
  try {
    std::vector<std::string> incoming;
    if (!ListPageNames(fileName, incoming, messages)) return false;
    TInsertChoices choices(ExistingNumbers(document, meshPages), std::move(incoming), messages);
    if (!AskUser(choices, dialogs)) return false;

    // The file's document, loaded aside: nothing of ours changes until it is read.
    auto source = std::make_unique<TPageHandler>(messages);
    auto sourceMesh = std::make_unique<TMeshPageHandler>(messages);
    TOwnTypeList sourceTypes;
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

int CopyConvertedPages(TPageHandler& document, TMeshPageHandler* meshPages,
                       const TPageHandler& source, const TMeshPageHandler* sourceMesh,
                       const TNameConverter& names) {
  int copied = 0;
  bool full = false;  // "Fler sidor tillåts ej!" is said once
  TFortRec page;
  for (int i = 1; i <= names.Count(); ++i) {
    const TNameConverter::Pair& pair = names.PairAt(i);
    if (source.FindPageByFortNo(pair.OldName, page)) {
      page.FortNo = pair.NewName;
      switch (document.TryAddPage(page, !full, true)) {
        case TPageHandler::AddResult::Added:
        case TPageHandler::AddResult::Replaced:
          ++copied;
          break;
        case TPageHandler::AddResult::NoRoom:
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

int MergeOwnTypes(TOwnTypeList& document, const TOwnTypeList& source) {
  int added = 0;
  for (int i = 1; i <= source.Count(); ++i) {
    const TOwnType& type = source.Item(i);
    if (document.FindType(type.Name) != nullptr) continue;
    if (document.AddType(type.Name, type)) ++added;
  }
  // The engine's requirement rows follow the active list.
  if (added > 0 && ActiveOwnTypes() == &document) RefreshRequirements(&document);
  return added;
}

}  // namespace koltra
