// Saves that survive faults: a full disk, a read-only file, a link, a save killed
// half way, and the permissions a new or replaced file ends with.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "../FileSizeLimit.h"
#include "../ScratchFolder.h"
#include "core/AtomicFile.h"
#include "core/FileErrors.h"
#include "core/FileReplacement.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
 protected:
  // A fresh folder each time, so that a table's case can start again from an empty one.
  void SetUp() override {
    folder_ = std::make_unique<test::ScratchFolder>();
    dir_ = folder_->Path();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    // A test may have taken the folder's own permissions away; it could not be emptied then.
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    folder_.reset();
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }
  static std::string Read(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }
  // Every name in the folder, hidden temporary files too, in order.
  std::vector<std::string> Folder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static unsigned Mode(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
  }

  std::unique_ptr<test::ScratchFolder> folder_;
  fs::path dir_;
};

using Names = std::vector<std::string>;

TEST(FileErrorTextTest, SaysTheCauseInSwedishAndTheSystemsNameAfter) {
  EXPECT_EQ(FileErrorText(ENOSPC), "Disken är full (ENOSPC)");
  EXPECT_EQ(FileErrorText(EACCES), "Åtkomst nekad (EACCES)");
  EXPECT_EQ(FileErrorText(EROFS), "Enheten är skrivskyddad (EROFS)");
  EXPECT_EQ(FileErrorText(EDQUOT), "Användarens diskutrymme är slut (EDQUOT)");
  EXPECT_EQ(FileErrorText(99999), "Okänt fel (99999)");
  EXPECT_EQ(SaveFailedText("a.KTX", "Disken är full (ENOSPC)"),
            "Kan inte spara filen a.KTX: Disken är full (ENOSPC)");
}

// Each way a save can fail leaves the old file as it was, no temporary file, and a
// reason in Swedish.
TEST_F(FileReplacementTest, FailuresLeaveTheOldFileAndSayWhy) {
  struct Case {
    const char* what;
    std::function<std::string()> prepare;  // gives the name to save to
    std::function<bool(FileReplacement&, const std::string&)> save;
    const char* reason;
  };
  auto whole = [](FileReplacement& file, const std::string& name) {
    return file.Begin(name) && file.Write("new bytes") && file.Commit();
  };
  // The temporary file's descriptor now leads to a device that is always full.
  auto onFullDisk = [](FileReplacement& file, const std::string& name) {
    if (!file.Begin(name) || !file.Write(std::string(1000, 'x'))) return false;
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0 || ::dup2(full, file.Descriptor()) < 0) return false;
    ::close(full);
    return file.Commit();
  };
  const std::vector<Case> cases = {
      {"full disk", [&] { return Write("doc.KTX", "old bytes"); }, onFullDisk,
       "Disken är full (ENOSPC)"},
      {"read-only file",
       [&] {
         const std::string name = Write("doc.KTX", "old bytes");
         fs::permissions(name, fs::perms::owner_read | fs::perms::group_read);
         return name;
       },
       whole, "Filen är skrivskyddad"},
      {"missing folder", [&] { return PathOf("none/doc.KTX"); }, whole,
       "Mappen eller filen finns inte (ENOENT)"},
      {"a folder by that name",
       [&] {
         fs::create_directory(PathOf("doc.KTX"));
         return PathOf("doc.KTX");
       },
       whole, "Namnet är en mapp (EISDIR)"},
      {"not a plain file", [] { return std::string("/dev/null"); }, whole,
       "Namnet är ingen vanlig fil"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const std::string name = c.prepare();
    const Names before = Folder();
    FileReplacement file;
    EXPECT_FALSE(c.save(file, name));
    EXPECT_EQ(file.Error(), c.reason);
    EXPECT_EQ(Folder(), before) << "no temporary file stays";
    if (fs::is_regular_file(name)) {
      EXPECT_EQ(Read(name), "old bytes");
    }
  }
}

// A limit on file sizes makes the system itself refuse the write part way.
TEST_F(FileReplacementTest, AWriteTheSystemRefusesKeepsTheOldFile) {
  const std::string name = Write("doc.XML", "old bytes");
  std::string error;
  bool written = false;
  {
    const test::FileSizeLimit limit(4096);
    written = WriteFileAtomically(name, std::string(1 << 20, 'x'), &error);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(error, "Filen blir för stor (EFBIG)");
  EXPECT_EQ(Read(name), "old bytes");
  EXPECT_EQ(Folder(), Names{"doc.XML"});
}

TEST_F(FileReplacementTest, ASaveThroughALinkWritesTheFileAndKeepsTheLink) {
  fs::create_directory(PathOf("real"));
  const std::string real = Write("real/doc.KTX", "old");
  // A relative link, and a link to that link.
  fs::create_symlink("real/doc.KTX", PathOf("link.KTX"));
  fs::create_symlink(PathOf("link.KTX"), PathOf("second.KTX"));

  ASSERT_TRUE(WriteFileAtomically(PathOf("link.KTX"), "through the link"));
  EXPECT_TRUE(fs::is_symlink(PathOf("link.KTX")));
  EXPECT_EQ(Read(real), "through the link");

  ASSERT_TRUE(WriteFileAtomically(PathOf("second.KTX"), "through two links"));
  EXPECT_TRUE(fs::is_symlink(PathOf("second.KTX")));
  EXPECT_TRUE(fs::is_symlink(PathOf("link.KTX")));
  EXPECT_EQ(Read(real), "through two links");
  EXPECT_EQ(Folder(), (Names{"link.KTX", "real", "second.KTX"}));

  // A link to a file not made yet makes that file.
  fs::create_symlink("real/new.KTX", PathOf("ahead.KTX"));
  ASSERT_TRUE(WriteFileAtomically(PathOf("ahead.KTX"), "first"));
  EXPECT_TRUE(fs::is_symlink(PathOf("ahead.KTX")));
  EXPECT_EQ(Read(PathOf("real/new.KTX")), "first");

  // A loop of links names no file.
  fs::create_symlink("loop2.KTX", PathOf("loop1.KTX"));
  fs::create_symlink("loop1.KTX", PathOf("loop2.KTX"));
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(PathOf("loop1.KTX"), "x", &error));
  EXPECT_EQ(error, "För många symboliska länkar i sökvägen (ELOOP)");
}

// A save killed before its rename leaves its temporary file; the next save of that
// file removes it, but never the temporary file of a save still under way.
TEST_F(FileReplacementTest, TheNextSaveRemovesWhatAKilledSaveLeft) {
  const std::string name = Write("doc.KTX", "old");
  Write(".other.KTX.Ab12Cd", "another file's");  // not this file's temporary

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FileReplacement killed;
    if (killed.Begin(name)) killed.Write(std::string(400000, 'x'));
    ::_exit(0);  // no destructor runs, as after a kill
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(Folder().size(), 3u) << "the killed save left its temporary file";
  EXPECT_EQ(Read(name), "old");

  FileReplacement underWay;
  ASSERT_TRUE(underWay.Begin(name));
  ASSERT_TRUE(WriteFileAtomically(name, "next"));
  EXPECT_EQ(Read(name), "next");
  // Left: the file, the other file's name and the temporary file still being written.
  EXPECT_EQ(Folder().size(), 3u);
  ASSERT_TRUE(underWay.Write("last"));
  ASSERT_TRUE(underWay.Commit());
  EXPECT_EQ(Read(name), "last");
  EXPECT_EQ(Folder(), (Names{".other.KTX.Ab12Cd", "doc.KTX"}));
}

TEST_F(FileReplacementTest, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  struct Case {
    mode_t umask;
    int existing;  // the mode of the file before; -1 for none
    unsigned expected;
  };
  const std::vector<Case> cases = {
      {022, -1, 0644},   {077, -1, 0600},   {002, -1, 0664},
      {022, 0600, 0600}, {077, 0664, 0664}, {022, 0755, 0755},
  };
  const mode_t before = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "umask " << std::oct << c.umask << " existing " << c.existing);
    const std::string name = PathOf("doc.XML");
    fs::remove(name);
    if (c.existing >= 0) {
      Write("doc.XML", "old");
      ::chmod(name.c_str(), static_cast<mode_t>(c.existing));
    }
    ::umask(c.umask);
    EXPECT_TRUE(WriteFileAtomically(name, "new"));
    EXPECT_EQ(Mode(name), c.expected);
  }
  ::umask(before);
}

TEST_F(FileReplacementTest, TheOldVersionOutlivesTheReplacementUntilMovedOn) {
  const std::string name = Write("doc.XML", "old");
  std::string kept;
  {
    FileReplacement file;
    ASSERT_TRUE(file.Begin(name));
    ASSERT_TRUE(file.Write("new"));
    ASSERT_TRUE(file.KeepOldVersion());
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(Read(name), "new");
    EXPECT_EQ(Read(file.OldVersion()), "old");
    fs::rename(file.OldVersion(), PathOf("doc.xm$"));
  }
  EXPECT_EQ(Read(PathOf("doc.xm$")), "old");
  {
    // Not moved on, or not committed: the second name goes with the replacement.
    FileReplacement file;
    ASSERT_TRUE(file.Begin(name));
    ASSERT_TRUE(file.KeepOldVersion());
    kept = file.OldVersion();
    EXPECT_TRUE(fs::exists(kept));
  }
  EXPECT_FALSE(fs::exists(kept));
  EXPECT_EQ(Read(name), "new");
  EXPECT_EQ(Folder(), (Names{"doc.XML", "doc.xm$"}));
}

}  // namespace
}  // namespace koltra
