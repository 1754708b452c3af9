#include "FullProgram.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "StderrMessages.h"

namespace koltra::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFullProgram = "koltra-cli-full";

// The folder of this program's file.
fs::path OwnFolder() {
  std::array<char, 4096> path{};
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return {};
  return fs::path(std::string(path.data(), static_cast<std::size_t>(length))).parent_path();
}

// Where an installation keeps it, relative to koltra-cli's folder (set by the build
// from the installation's folders); in the build it is beside koltra-cli.
fs::path FullProgram(const fs::path& folder) {
  fs::path installed = folder / KOLTRA_FULL_PROGRAM_FROM_BIN / kFullProgram;
  if (::access(installed.c_str(), X_OK) == 0) return installed;
  return folder / kFullProgram;
}

}  // namespace

int RunFullProgram(char** argv) {
  const fs::path program = FullProgram(OwnFolder());
  ::execv(program.c_str(), argv);
  PrintError("kan inte starta " + program.string() +
             ", som kör kommandot: " + std::strerror(errno));
  return 1;
}

}  // namespace koltra::cli
