// Saving and loading whole documents as XML exchange files.
#include "XmlFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <new>
#include <string_view>

#include "core/FileErrors.h"
#include "core/FileReplacement.h"
#include "core/ScheduleRecords.h"
#include "core/Settings.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/BackupChain.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "document/PageIntake.h"
#include "document/RowClassifier.h"
#include "document/XmlNodes.h"
#include "document/XmlParseProblem.h"
#include "document/XmlReader.h"
#include "document/XmlWriter.h"
#include "mesh/MeshRules.h"
#include "shapes/OwnTypeList.h"

namespace koltra::xml {
namespace {

// About what a full page of bar rows takes: room reserved so that the text is not moved.
constexpr std::size_t kBytesPerPage = 12 * 1024;

constexpr std::string_view kDoubleWiresMessage =
    "För närvarande ej tillåtet att spara nät med dubbeltrådar till fil!";

bool ParseOnce(const std::string& name, pugi::xml_document& document, std::string& problem) {
  pugi::xml_parse_result result = document.load_file(name.c_str(), kDocumentParseOptions);
  if (result) return true;
  problem = ParseProblemText(result);
  return false;
}

// A file that does not parse is reported and read once more: another program may
// still have been writing it.
bool OpenDocument(const std::string& name, pugi::xml_document& document, UserMessages& messages) {
  std::string problem;
  if (ParseOnce(name, document, problem)) return true;
  messages.Show("Fel i XML-filen " + name + ": " + problem + ".");
  return ParseOnce(name, document, problem);
}

bool IsReadableFile(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_regular_file(name, ec);
}

// A document of a thousand full pages with mesh pages and shapes is some 40 MB. A
// file many times larger is no document, and its tree would take gigabytes.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{128} * 1024 * 1024;

bool IsTooLarge(const std::string& name, UserMessages& messages) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(name, ec);
  if (ec || size <= kLargestFile) return false;
  std::string text = "Filen ";
  text += name;
  text += " är för stor för ett Koltra-dokument (";
  text += std::to_string(size / (1024 * 1024));
  text += " MB).";
  messages.Show(text);
  return true;
}

// Opens an exchange file and finds its root; false, with a message, when it is not one.
bool OpenExchangeFile(const std::string& name, pugi::xml_document& document, pugi::xml_node& root,
                      UserMessages& messages) {
  if (IsTooLarge(name, messages) || !OpenDocument(name, document, messages)) return false;
  root = document.document_element();
  if (IsDocumentRoot(root)) return true;
  messages.Show("Filen " + name + " är ingen Koltra XML-fil.");
  return false;
}

bool IsSelected(const std::vector<std::string>& selection, std::string_view fortNo) {
  if (selection.empty()) return true;
  std::string wanted = UpperSwedish(Trim(fortNo));
  return std::any_of(selection.begin(), selection.end(), [&](const std::string& listed) {
    return UpperSwedish(Trim(listed)) == wanted;
  });
}

// --- saving ---

// Each mesh page is written resolved and computed. Its carrier is computed first, as
// the file will give it back: which of the carrier's groups a linked page takes
// depends on the carrier's wire counts.
void WriteMeshPages(XmlTextWriter& out, const MeshPageHandler& store,
                    const std::vector<std::string>& selection, UserMessages& messages) {
  const MeshRules& convert = TheMeshRules();
  MeshPageHandler carried(messages);
  carried.Assign(store);
  for (int i = 1; i <= carried.Count; ++i) {
    convert.Calculate(carried.MeshPages[static_cast<std::size_t>(i)].Mesh);
  }
  MeshPage page;
  for (int i = 1; i <= carried.Count; ++i) {
    page = carried.MeshPages[static_cast<std::size_t>(i)];
    if (!IsSelected(selection, page.Head.FortNo)) continue;
    if (!selection.empty() && MeshPageHandler::HasDoubleWires(page)) {
      messages.Show(kDoubleWiresMessage);
      continue;
    }
    carried.ResolveLink(page);
    convert.Calculate(page.Mesh);
    WriteMeshPage(out, page);
  }
}

std::string DocumentBytes(const PageHandler& handler, const MeshPageHandler* meshPages,
                          const OwnTypeList* ownTypes, UserMessages& messages) {
  const std::vector<std::string>& selection = handler.SaveSelection;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(handler.PageCount()) * kBytesPerPage);
  XmlTextWriter out(bytes);
  StartDocument(out);
  WriteDocumentSource(out, Settings().SourceData);
  RowClassifier classifier;
  for (int index = 1; index <= handler.PageCount(); ++index) {
    const SchedulePage& page = handler.PageAt(index);
    if (IsSelected(selection, page.FortNo)) WriteSchedulePage(out, page, classifier);
  }
  if (meshPages != nullptr && meshPages->Count > 0) {
    WriteMeshPages(out, *meshPages, selection, messages);
  }
  if (ownTypes != nullptr) {
    for (int i = 1; i <= ownTypes->Count(); ++i) WriteOwnType(out, ownTypes->Item(i));
  }
  EndDocument(out);
  return bytes;
}

// Replaces the file in one step and only then, when the setting asks for them, moves
// the older copies on, the replaced file becoming the newest: a save that fails or
// never finishes leaves the file and its copies as they were.
bool ReplaceFile(const std::string& name, const std::string& bytes, UserMessages& messages) {
  FileReplacement file;
  bool ok = file.Begin(name) && file.Write(bytes);
  const bool backups = ok && Settings().MakeBUFiles;
  if (backups) file.KeepOldVersion();
  if (ok) ok = file.Commit();
  if (!ok) {
    messages.Show(SaveFailedText(name, file.Error()));
    return false;
  }
  // A chain that cannot be moved stops where it is; the document is saved all the same.
  if (backups) BackupChain(file.Target()).Rotate(file.OldVersion());
  return true;
}

// --- loading ---

void ReadOwnTypes(pugi::xml_node root, OwnTypeList& ownTypes) {
  std::string name;
  std::vector<std::string> items;
  for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
    if (!IsOwnTypeElement(child)) continue;
    ReadOwnType(child, name, items);
    ownTypes.Add(name, items);
  }
}

// False when the document could not take every page of the file (no room, or more
// pages than a document holds, refused ones counted).
bool ReadSchedulePages(pugi::xml_node root, PageHandler& handler) {
  RowClassifier classifier;
  SchedulePage page;
  PageIntake intake(handler);
  for (pugi::xml_node element = FirstChild(root, "B2aPage"); element;
       element = NextNamed(element, "B2aPage")) {
    ReadClassifiedSchedulePage(element, classifier, page);
    if (!intake.Add(page)) break;
  }
  return intake.Finish();
}

// Every mesh page computed, a linked page with its carrier's groups, as it was saved.
void ComputeMeshPages(MeshPageHandler& store) {
  const MeshRules& convert = TheMeshRules();
  for (int i = 1; i <= store.Count; ++i)
    convert.Calculate(store.MeshPages[static_cast<std::size_t>(i)].Mesh);
  MeshPage page;
  for (int i = 1; i <= store.Count; ++i) {
    page = store.MeshPages[static_cast<std::size_t>(i)];
    std::string carrier = MeshPageHandler::LinkedName(page);
    // A carrier the file does not hold is the editor's to report, when the page is opened.
    if (carrier.empty() || store.IndexOf(carrier) < 0) continue;
    if (!store.ResolveLink(page)) continue;
    convert.Calculate(page.Mesh);
    store.MeshPages[static_cast<std::size_t>(i)] = page;
  }
}

// False when the store has no room for every mesh page of the file.
bool ReadMeshPages(pugi::xml_node root, MeshPageHandler& store) {
  MeshPage page;
  bool complete = true;
  for (pugi::xml_node element = FirstChild(root, "MeshPage"); element;
       element = NextNamed(element, "MeshPage")) {
    ReadMeshPage(element, page);
    if (!store.AddMeshPage(page)) {
      complete = false;
      break;
    }
  }
  ComputeMeshPages(store);
  return complete;
}

bool LoadDocument(PageHandler& handler, MeshPageHandler* meshPages, OwnTypeList* ownTypes,
                  const std::string& name) {
  UserMessages& messages = handler.MessageSink();
  if (!IsReadableFile(name)) return false;
  pugi::xml_document document;
  pugi::xml_node root;
  if (!OpenExchangeFile(name, document, root, messages)) return false;
  if (ownTypes != nullptr) {
    ReadOwnTypes(root, *ownTypes);
    RefreshRequirements(ownTypes);
  }
  // A document that cannot hold the whole file keeps no file name, so that saving
  // cannot silently overwrite the file with a part of it.
  if (!ReadSchedulePages(root, handler)) return false;
  if (meshPages != nullptr && !ReadMeshPages(root, *meshPages)) return false;
  return true;
}

}  // namespace

bool SaveXml(PageHandler& handler, const MeshPageHandler* meshPages, const OwnTypeList* ownTypes,
             const std::string& name) {
  UserMessages& messages = handler.MessageSink();
  std::string bytes;
  try {
    bytes = DocumentBytes(handler, meshPages, ownTypes, messages);
    if (!ReplaceFile(name, bytes, messages)) return false;
  } catch (const std::bad_alloc&) {
    messages.Show(SaveFailedText(name, FileErrorText(ENOMEM)));
    return false;
  } catch (const std::exception& error) {
    messages.Show(SaveFailedText(name, std::string("Oväntat fel (") + error.what() + ")"));
    return false;
  }
  if (handler.SaveSelection.empty()) handler.FileName = name;
  return true;
}

bool LoadXml(PageHandler& handler, MeshPageHandler* meshPages, OwnTypeList* ownTypes,
             const std::string& name) {
  bool loaded = false;
  try {
    loaded = LoadDocument(handler, meshPages, ownTypes, name);
  } catch (const std::exception& error) {
    handler.MessageSink().Show("Misslyckades med inläsning av " + name + ": " + error.what());
  }
  if (loaded) {
    handler.FileName = name;
  } else {
    handler.FileName.clear();
  }
  return loaded;
}

bool XmlPageNames(const std::string& name, std::vector<std::string>& names,
                  UserMessages& messages) {
  names.clear();
  try {
    if (!IsReadableFile(name)) return false;
    pugi::xml_document document;
    pugi::xml_node root;
    if (!OpenExchangeFile(name, document, root, messages)) return false;
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
      if (IsNamed(child, "B2aPage") || IsNamed(child, "MeshPage"))
        names.push_back(ReadPageLabel(child));
    }
    return true;
  } catch (const std::exception& error) {
    messages.Show("Misslyckades med inläsning av " + name + ": " + error.what());
    names.clear();
    return false;
  }
}

std::vector<std::string> BackupNames(const std::string& name) {
  std::vector<std::string> names;
  const BackupChain chain(name);
  for (const std::filesystem::path& copy : chain.Names()) names.push_back(copy.string());
  return names;
}

}  // namespace koltra::xml
