// How koltra-cli answers: every JSON answer carries "format" (the version of the JSON
// forms, so that scripts can tell them apart), and a document goes either to a file or
// to standard output as the dump JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "shapes/OwnTypeList.h"

namespace koltra::cli {

// The version of the JSON forms; it grows when a form changes in a way a script notices.
inline constexpr int kJsonFormat = 1;

// Prints `answer` (an object) with "format" added, indented by two, bad bytes replaced.
void PrintJson(std::ostream& out, nlohmann::json answer);

// Whether koltra-cli writes documents of the file name's kind (.KTX or .XML, any case).
bool IsDocumentFileName(const std::string& name);

// A document a command made: written to `output` (by extension) when given, else
// printed as the dump JSON (with the rows' engine lines when `messages` is given).
// False, with a message on standard error, when the file cannot be written.
bool AnswerDocument(PageHandler& pages, const OwnTypeList& ownTypes,
                    const MeshPageHandler& meshPages,
                    const std::vector<PageHandler::PageMessages>* messages,
                    const std::optional<std::string>& output);

}  // namespace koltra::cli
