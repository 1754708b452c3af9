// Runs koltra-cli as a batch user would and keeps its exit code and standard output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Concat.h"

namespace koltra {

// A path as one word of a shell command line.
inline std::string Quoted(const std::filesystem::path& path) {
  return Concat({"'", path.string(), "'"});
}

// Standard output of a shell command other than koltra-cli (a PDF or barcode tool);
// empty when it cannot be run.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// `arguments` is shell text: it may redirect standard output itself.
inline CliRun RunCli(const std::string& arguments) {
  char errName[] = "/tmp/koltra-cli-stderr-XXXXXX";
  const int errFile = ::mkstemp(errName);
  if (errFile >= 0) ::close(errFile);
  const std::string command = Concat({KOLTRA_CLI_PATH, " ", arguments, " 2>", Quoted(errName)});
  CliRun result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  if (FILE* err = std::fopen(errName, "rb")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, err)) > 0) result.err.append(buffer, n);
    std::fclose(err);
  }
  std::remove(errName);
  return result;
}

}  // namespace koltra
