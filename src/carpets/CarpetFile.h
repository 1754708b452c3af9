// Reading a carpet designer file (".cdf"): an XML document whose root is "Project",
// every value the text of a child element. The file is only read, never written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "carpets/CarpetProject.h"
#include "core/UserMessages.h"

namespace koltra {

// The project of the file `path`. Real numbers are read with "." first; when the
// deliveries' totals then cannot be made or weigh nothing, the designer wrote them
// with "," and the file is read with that instead. A file that cannot be read, is
// not XML or is no carpet designer file is refused with a message.
std::optional<CarpetProject> LoadCarpetFile(const std::string& path, UserMessages& messages);

// The same for a file's text (UTF-8 or with its encoding declared); `name` is the
// file's name in the messages.
std::optional<CarpetProject> ReadCarpetText(std::string_view text, std::string_view name,
                                            UserMessages& messages);

}  // namespace koltra
