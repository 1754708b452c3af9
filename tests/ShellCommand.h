// Running outside tools from a test (PDF and barcode tools, whose output a test reads):
// whether one is installed, its standard output, a path as one word of a command line.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Concat.h"

namespace koltra::test {

inline bool HaveProgram(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Standard output of `command`; empty when it cannot be run.
inline std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

inline std::string Quoted(const std::filesystem::path& path) {
  return Concat({"'", path.string(), "'"});
}

}  // namespace koltra::test
