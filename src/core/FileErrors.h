// Why a file could not be written or read, said in Swedish: the user sees the cause
// ("Disken är full"), followed by the system's name for the error for whoever helps.
#pragma once

#include <string>

namespace koltra {

// The text for an error number of the system (errno), e.g. "Disken är full (ENOSPC)".
std::string FileErrorText(int error);

// The reason a save gives for a file it must not overwrite.
inline constexpr const char* kReadOnlyFileText = "Filen är skrivskyddad";

// What a failed save of a document says: "Kan inte spara filen NAME: REASON".
std::string SaveFailedText(const std::string& name, const std::string& reason);

}  // namespace koltra
