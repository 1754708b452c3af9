// koltra-cli and the lock files of documents: a document that a running editor (or
// another command) holds is not written over; a lock a stopped program left is taken
// over; commands writing one document at the same moment take turns, so that no edit
// is lost and the older copies keep their order.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "CliRunner.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kDemo = fs::path(KOLTRA_SOURCE_DIR) / "resources/demo/Demo.XML";

std::string ThisUser() {
  const passwd* entry = ::getpwuid(::geteuid());
  return entry != nullptr ? entry->pw_name : std::to_string(::geteuid());
}

std::string ThisHost() {
  char name[256] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

// A lock file as the editor writes it.
std::string LockText(const std::string& user, const std::string& host, long pid) {
  return "Koltra\nuser=" + user + "\nhost=" + host + "\npid=" + std::to_string(pid) +
         "\ntime=2026-03-02T08:15:00.000Z\n";
}

// A process id that no process has: a child that has ended and been reaped.
long EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// The text of cell (row, column) of the first page of the document in `file`.
std::string Cell(const fs::path& file, int row, const char* column) {
  const CliRun run = RunCli("dump " + Quoted(file) + " --recompute none");
  if (run.exit_code != 0) return "<" + run.err + ">";
  const json document = json::parse(run.out);
  for (const json& r : document["pages"][0]["rows"])
    if (r["row"] == row) return r[column];
  return "";
}

class CliLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.empty());
    fs::copy_file(kDemo, doc);
  }
  void Write(const fs::path& file, const std::string& text) const {
    std::ofstream(file, std::ios::binary) << text;
  }

  test::ScratchFolder folder;
  const fs::path dir = folder.Path();
  const fs::path doc = dir / "doc.XML";
};

TEST_F(CliLockTest, ADocumentALiveHolderKeepsIsNotWrittenOver) {
  struct Case {
    const char* what;
    const char* lockName;
    std::string lock;
    const char* command;  // "edit" in place, or "convert" onto the document
    std::string said;     // names the holder
  };
  const std::string live = LockText("anna", "ritkontoret", ::getpid());
  const std::vector<Case> cases = {
      {"an editor has the document", "doc.XML.LCK", live, "edit",
       "(Låst av anna på ritkontoret, process " + std::to_string(::getpid())},
      {"conversion onto it", "doc.XML.LCK", live, "convert", "Låst av anna på ritkontoret"},
      {"the older lock of the stem", "doc.LCK", live, "convert", "Låst av anna på ritkontoret"},
      {"this user's running program", "doc.XML.LCK", LockText(ThisUser(), ThisHost(), ::getpid()),
       "edit", "Låst av " + ThisUser() + " på " + ThisHost()},
      // Nothing tells whether a lock of an earlier version is still held.
      {"a lock naming no one", "doc.XML.LCK", "", "edit", "säger inte vem"},
  };
  // Each case in a folder of its own, all at once: a refusal waits a few seconds first.
  const std::string before = test::ReadBytes(doc);
  std::vector<fs::path> docs;
  std::vector<std::future<CliRun>> runs;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const fs::path place = dir / std::to_string(i);
    fs::create_directory(place);
    docs.push_back(place / "doc.XML");
    fs::copy_file(doc, docs.back());
    Write(place / cases[i].lockName, cases[i].lock);
    const std::string command =
        std::string(cases[i].command) == "edit"
            ? "edit " + Quoted(docs.back()) + " --cell 1,1,25=Ny -o " + Quoted(docs.back())
            : "convert " + Quoted(kDemo) + " " + Quoted(docs.back());
    runs.push_back(std::async(std::launch::async, [command] { return RunCli(command); }));
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const CliRun run = runs[i].get();
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("koltra-cli: " + docs[i].string() + " är låst"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadBytes(docs[i]), before);
    EXPECT_EQ(test::ReadBytes(docs[i].parent_path() / c.lockName), c.lock)
        << "the holder keeps its lock";
  }
}

TEST_F(CliLockTest, ALockAStoppedProgramOfThisUserLeftIsTakenOver) {
  const fs::path lock = dir / "doc.XML.LCK";
  Write(lock, LockText(ThisUser(), ThisHost(), EndedProcess()));
  const CliRun run = RunCli("edit " + Quoted(doc) + " --cell 1,1,25=Ny -o " + Quoted(doc));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(Cell(doc, 1, "Remarks"), "Ny");
  EXPECT_FALSE(fs::exists(lock)) << "the command's own lock goes when it is done";
}

// Each command types its own mark into its own row of one document and writes it back;
// taking turns, every mark is in the end, and each save moved the older copies one step.
TEST_F(CliLockTest, SimultaneousInPlaceEditsTakeTurns) {
  const char* marks[] = {"E1", "E2", "E3", "E4"};
  std::vector<std::future<CliRun>> runs;
  for (int i = 0; i < 4; ++i) {
    const std::string cell = "--cell 1," + std::to_string(i + 1) + ",25=" + marks[i];
    runs.push_back(std::async(std::launch::async, [this, cell] {
      return RunCli("edit " + Quoted(doc) + " " + cell + " -o " + Quoted(doc));
    }));
  }
  for (auto& run : runs) {
    const CliRun done = run.get();
    EXPECT_EQ(done.exit_code, 0) << done.err;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Cell(doc, i + 1, "Remarks"), marks[i]) << marks[i];
  // The newest copy holds three of the four edits, the next two, the oldest one.
  const fs::path copies[] = {dir / "doc.xm$", dir / "doc.x$$", dir / "doc.$$$"};
  for (int age = 0; age < 3; ++age) {
    SCOPED_TRACE(copies[age].string());
    ASSERT_TRUE(fs::exists(copies[age]));
    fs::path copy = dir / ("copy" + std::to_string(age) + ".XML");
    fs::copy_file(copies[age], copy);
    int edits = 0;
    for (int i = 0; i < 4; ++i) edits += Cell(copy, i + 1, "Remarks") == marks[i] ? 1 : 0;
    EXPECT_EQ(edits, 3 - age);
  }
  EXPECT_FALSE(fs::exists(dir / "doc.XML.LCK"));
}

}  // namespace
}  // namespace koltra
