// Runs koltra-cli as a batch user would and keeps its exit code and standard output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../ShellCommand.h"
#include "core/Concat.h"

namespace koltra {

using test::Quoted;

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
