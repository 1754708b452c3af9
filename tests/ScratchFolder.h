// A folder of a test's own for the files it writes, removed with everything in it when
// the test ends, with the reading of a file's bytes; and the fixture of the file tests built on it,
// which also starts and ends every test with the settings and the user shapes at their defaults.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/Settings.h"
#include "shapes/OwnTypeList.h"

namespace koltra::test {

// The bytes of `file` as they are; empty when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "koltra-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return path_; }
  std::string PathOf(std::string_view name) const { return (path_ / name).string(); }
  // Writes `bytes` as they are to the file `name`; returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

 private:
  std::filesystem::path path_;
};

class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    Settings().Reset();
  }
  void TearDown() override {
    RefreshRequirements(nullptr);
    Settings().Reset();
  }
  std::string PathOf(std::string_view name) const { return folder.PathOf(name); }
  std::string Write(std::string_view name, std::string_view bytes) const {
    return folder.Write(name, bytes);
  }

  ScratchFolder folder;
  const std::filesystem::path dir = folder.Path();
};

}  // namespace koltra::test
