/*
 * Adds the format number to every JSON answer and tells document file names by their extension. A
 * made document goes either to standard output as the dump JSON, with its mesh pages and user
 * shapes, or to a file through PageHandler::SaveToFile. After a KTX save, WarnWhatKtxLeftOut names
 * what the file lacks.
 */
#include "JsonOutput.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "DocumentJsonStream.h"
#include "KtxWarning.h"
#include "MeshJson.h"
#include "document/KtxLosses.h"

namespace koltra::cli {

void PrintJson(std::ostream& out, nlohmann::json answer) {
  answer["format"] = kJsonFormat;
  // The replace handler puts a replacement character where bytes are not valid UTF-8, so dumping
  // never throws on such text.
  out << answer.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

bool IsDocumentFileName(const std::string& name) {
  std::string extension = std::filesystem::path(name).extension().string();
  // The extension is lower-cased, so "a.Ktx" and "b.XML" both count; a name without an extension
  // gives an empty string and is false.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".ktx" || extension == ".xml";
}

bool AnswerDocument(PageHandler& pages, const OwnTypeList& ownTypes,
                    const MeshPageHandler& meshPages,
                    const std::vector<PageHandler::PageMessages>* messages,
                    const std::optional<std::string>& output) {
  if (!output) {
    WriteDocumentJson(std::cout, pages, messages, MeshPagesToJson(meshPages),
                      OwnTypesToJson(ownTypes));
    return true;
  }
  // A KTX file holds nothing but its pages: one without any could not be opened again.
  if (IsKtxName(*output) && pages.PageCount() == 0) {
    std::cerr << "koltra-cli: dokumentet har inga förteckningssidor, och en KTX-fil utan sidor "
                 "går inte att öppna; "
              << *output << " skrevs inte\n";
    return false;
  }
  // A failed save has said why.
  if (!pages.SaveToFile(*output, &ownTypes, &meshPages)) return false;
  // Reached only after a successful save, so the warning speaks of a file that exists.
  WarnWhatKtxLeftOut(pages, ownTypes, meshPages, *output);
  return true;
}

}  // namespace koltra::cli
