/*
 * Lets commands that only read and write files take "-" for standard input or output. Input is
 * read whole and stored in a file in a private temporary folder. Output gives a path in that
 * folder, and SendOutput copies that file to standard output. MakeFolder creates the folder on
 * first need, Input and Output share it, and the destructor removes it with its contents.
 */
#include "StandardStreams.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "StderrMessages.h"
#include "core/AtomicFile.h"
#include "core/FileErrors.h"

namespace koltra::cli {
namespace {

bool LooksLikeXml(std::string_view bytes) {
  // A leading byte-order mark is skipped before looking for '<'; empty or all-white-space input is
  // not XML and gets ".KTX".
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '<';
}

}  // namespace

StandardStreams::~StandardStreams() {
  if (folder_.empty()) return;
  std::error_code ec;
  // Errors go into ec and are dropped, so removal never throws from the destructor.
  std::filesystem::remove_all(folder_, ec);
}

bool StandardStreams::MakeFolder() {
  if (!folder_.empty()) return true;
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "koltra-cli-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern becomes the created folder's name; a failed
  // temp_directory_path also ends here.
  if (ec || ::mkdtemp(pattern.data()) == nullptr) {
    PrintError("kan inte skapa en tillfällig mapp: " + FileErrorText(errno));
    return false;
  }
  folder_ = pattern;
  return true;
}

std::optional<std::string> StandardStreams::Input(const std::string& kind) {
  std::string bytes;
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) bytes.append(buffer, n);
  if (std::ferror(stdin)) {
    PrintError("kan inte läsa standard in: " + FileErrorText(errno));
    return std::nullopt;
  }
  if (!MakeFolder()) return std::nullopt;
  const std::string extension = !kind.empty() ? kind : LooksLikeXml(bytes) ? ".XML" : ".KTX";
  const std::string file = (std::filesystem::path(folder_) / ("standard-in" + extension)).string();
  std::string error;
  if (!WriteFileAtomically(file, bytes, &error)) {
    PrintError("kan inte spara standard in i " + file + ": " + error);
    return std::nullopt;
  }
  return file;
}

std::optional<std::string> StandardStreams::Output(const std::string& name) {
  if (!MakeFolder()) return std::nullopt;
  output_ = (std::filesystem::path(folder_) / name).string();
  return output_;
}

bool StandardStreams::SendOutput() {
  std::string bytes;
  // The file is removed and forgotten whether or not it could be read, so HasOutput is false
  // afterwards.
  const bool read = ReadWholeFile(output_, bytes);
  std::error_code ec;
  std::filesystem::remove(output_, ec);
  output_.clear();
  if (!read) {
    PrintError("kan inte läsa det som skulle till standard ut");
    return false;
  }
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return true;
}

}  // namespace koltra::cli
