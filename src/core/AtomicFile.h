// Writing a file so that a failure never leaves it half written: the bytes go to
// a temporary file beside it, which then replaces the old file in one rename
// (FileReplacement, which also says what happens to links and permissions).
#pragma once

#include <string>
#include <string_view>

namespace koltra {

// Returns false, with the reason in Swedish in `error` when given, and leaves any
// old file as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace koltra
