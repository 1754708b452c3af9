// Runs koltra-cli as a batch user would and keeps its exit code and standard output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/Concat.h"

namespace koltra {

// A path as one word of a shell command line.
inline std::string Quoted(const std::filesystem::path& path) {
  return Concat({"'", path.string(), "'"});
}

struct CliRun {
  int exit_code = -1;
  std::string out;
};

inline CliRun RunCli(const std::string& arguments) {
  const std::string command = std::string(KOLTRA_CLI_PATH) + " " + arguments + " 2>/dev/null";
  CliRun result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = ::pclose(pipe);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace koltra
