// Writing and reading the KTX text schedule file.
#include "KtxFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <span>

#include "core/AtomicFile.h"
#include "core/CommaText.h"
#include "core/FileErrors.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "document/PageIntake.h"

namespace koltra::ktx {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kOldVersionMessage =
    "Tyvärr, indata måste vara skapad med Koltra version 2.0 eller senare!";
constexpr std::string_view kNoVersionMessage = "Fel textfil, versioninfo saknas!";
constexpr std::string_view kLowestVersion = "200";

// Row line items 26..29 after the 26 fields.
constexpr std::size_t kRowKindItem = 26;
constexpr std::size_t kWeightItem = 27;
constexpr std::size_t kLoadLengthItem = 28;
constexpr std::size_t kLoadWidthItem = 29;

// Each item is followed by ",", so a line ends with the empty last item.
void AppendItem(std::string& line, std::string_view item) {
  line += QuoteCommaValue(item);
  line += ',';
}

std::string RowLine(const ScheduleRow& row) {
  std::string line;
  line.reserve(160);
  AppendItem(line, UpperSwedish(row.Type));
  for (int no = kFieldLitt; no <= kRowFieldCount; ++no) AppendItem(line, RowFieldText(row, no));
  AppendItem(line, std::to_string(row.RowKind));
  AppendItem(line, FormatWeight(row.Weight));
  AppendItem(line, std::to_string(row.LoadLength));
  AppendItem(line, std::to_string(row.LoadWidth));
  return line;
}

std::string HeadLine(const SchedulePage& page) {
  std::string line;
  line.reserve(160);
  for (int index = 0; index < kHeadFieldCount; ++index)
    AppendItem(line, HeadFieldText(page, index));
  return line;
}

std::string_view ItemAt(const std::vector<std::string>& items, std::size_t index) {
  return index < items.size() ? std::string_view(items[index]) : std::string_view();
}

// A line with too few items still gives what it has; the fields it lacks are emptied.
void ReadRowLine(ScheduleRow& row, std::string_view line) {
  thread_local std::vector<std::string> items;
  SplitCommaText(line, items);
  for (int no = 1; no <= kRowFieldCount; ++no) {
    SetRowField(row, no, ItemAt(items, static_cast<std::size_t>(no - 1)));
  }
  row.RowKind = StrToIntDefault(ItemAt(items, kRowKindItem), 0);
  row.Weight = StrToFloatTolerant(ItemAt(items, kWeightItem), 0.0);
  row.LoadLength = StrToIntDefault(ItemAt(items, kLoadLengthItem), 0);
  row.LoadWidth = StrToIntDefault(ItemAt(items, kLoadWidthItem), 0);
  row.RadiusControl.clear();
}

void ReadHeadLine(SchedulePage& page, std::string_view line) {
  thread_local std::vector<std::string> items;
  SplitCommaText(line, items);
  for (int index = 0; index < kHeadFieldCount; ++index) {
    SetHeadField(page, index, ItemAt(items, static_cast<std::size_t>(index)));
  }
}

bool ReadPageLines(SchedulePage& page, std::span<const std::string_view> lines) {
  if (lines.size() != static_cast<std::size_t>(kLinesPerPage)) return false;
  for (int row = 1; row <= kRowsPerPage; ++row) {
    ReadRowLine(page.Row(row), lines[static_cast<std::size_t>(row)]);
  }
  ReadHeadLine(page, lines[static_cast<std::size_t>(kLinesPerPage - 1)]);
  page.PageFlag = false;
  return true;
}

bool IsSelected(const std::vector<std::string>& selection, std::string_view fortNo) {
  std::string wanted = UpperSwedish(Trim(fortNo));
  return std::any_of(selection.begin(), selection.end(), [&](const std::string& listed) {
    return UpperSwedish(Trim(listed)) == wanted;
  });
}

SchedulePage NewPageBuffer() {
  SchedulePage page;
  ClearPage(page);
  page.ConcreteCoverFactor10 = 15;
  page.ConcreteFctk10 = 17;
  return page;
}

// The lines of a file one after the other, without holding the file. A line ends at
// CR LF, LF or CR; one longer than any KTX line is cut, the rest of it passed over.
class LineReader {
 public:
  // Opens the file; Open() is false for a file that cannot be read, and for anything
  // but a plain file (a folder, a device or a pipe that might never end).
  explicit LineReader(const std::string& name)
      : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), buffer_(kChunk) {
    struct stat status {};
    if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~LineReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  bool Open() const { return fd_ >= 0; }
  bool Next(std::string& line) {
    line.clear();
    bool any = false;
    while (next_ < end_ || Fill()) {
      any = true;
      // The line's bytes in this chunk go in one piece, up to its end or the chunk's.
      const char* begin = buffer_.data() + next_;
      const char* stop = buffer_.data() + end_;
      const char* end = begin;
      while (end != stop && *end != '\n' && *end != '\r') ++end;
      const auto length = static_cast<std::size_t>(end - begin);
      line.append(begin, std::min(length, kLongestLine - line.size()));
      next_ += length;
      if (end == stop) continue;
      ++next_;
      if (*end == '\r' && (next_ < end_ || Fill()) && buffer_[next_] == '\n') ++next_;
      break;
    }
    if (any) ++count_;
    return any;
  }
  std::size_t LineCount() const { return count_; }
  // The device failed while the file was read.
  bool Failed() const { return failed_; }

 private:
  // Far beyond a row line of 31 items, all quoted at their longest.
  static constexpr std::size_t kLongestLine = 64 * 1024;
  static constexpr std::size_t kChunk = 64 * 1024;

  bool Fill() {
    if (fd_ < 0 || failed_) return false;
    ssize_t got = 0;
    do {
      got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) failed_ = true;
    if (got <= 0) return false;
    next_ = 0;
    end_ = static_cast<std::size_t>(got);
    return true;
  }

  int fd_;
  std::vector<char> buffer_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  std::size_t count_ = 0;
  bool failed_ = false;
};

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  lines.reserve(bytes.size() / 64 + 1);
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

bool CheckVersion(std::string_view firstLine, UserMessages& messages) {
  std::string tag = Trim(firstLine);
  if (tag.size() != kVersionTag.size() || !tag.starts_with("KSP")) {
    messages.Show(kNoVersionMessage);
    return false;
  }
  if (std::string_view(tag).substr(3) < kLowestVersion) {
    messages.Show(kOldVersionMessage);
    return false;
  }
  return true;
}

std::string FormatWeight(double weight) {
  if (!std::isfinite(weight)) weight = 0.0;
  char buffer[400];  // the largest double has 309 digits before the point
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, weight, std::chars_format::fixed, 7);
  if (ec != std::errc()) return ".0000000";
  std::string text(buffer, end);
  // A weight that rounds to nothing is written without a sign.
  if (text.find_first_not_of("-0.") == std::string::npos) return ".0000000";
  std::size_t digits = text.front() == '-' ? 1 : 0;
  if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
  return text;
}

bool WritePage(const SchedulePage& page, std::vector<std::string>& lines) {
  lines.clear();
  lines.reserve(kLinesPerPage);
  lines.emplace_back(kVersionTag);
  for (int row = 1; row <= kRowsPerPage; ++row) lines.push_back(RowLine(page.Row(row)));
  lines.push_back(HeadLine(page));
  return true;
}

bool ReadPage(SchedulePage& page, const std::vector<std::string>& lines) {
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return ReadPageLines(page, views);
}

bool SaveText(PageHandler& handler, const std::string& name) {
  const std::vector<std::string>& selection = handler.SaveSelection;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(handler.PageCount()) * kLinesPerPage * 100);
  std::vector<std::string> lines;
  for (int index = 1; index <= handler.PageCount(); ++index) {
    const SchedulePage& page = handler.PageAt(index);
    if (!selection.empty() && !IsSelected(selection, page.FortNo)) continue;
    WritePage(page, lines);
    for (const std::string& line : lines) {
      bytes += line;
      bytes += kLineEnd;
    }
  }
  // One atomic write: a failure leaves the old file as it was.
  std::string error;
  if (!WriteFileAtomically(name, bytes, &error)) {
    handler.MessageSink().Show(SaveFailedText(name, error));
    return false;
  }
  if (selection.empty()) handler.FileName = name;
  return true;
}

BlockRead ReadBlocks(const std::string& name, UserMessages& messages, const BlockTaker& take) {
  LineReader reader(name);
  if (!reader.Open()) return BlockRead::Unreadable;
  // Only one block is in memory at a time, whatever the file holds.
  std::array<std::string, kLinesPerPage> block;
  std::array<std::string_view, kLinesPerPage> views;
  auto hand = [&](std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) views[i] = block[i];
    return take(std::span<const std::string_view>(views.data(), size));
  };
  std::size_t filled = 0;
  bool taking = true;
  while (taking && reader.Next(block[filled])) {
    if (reader.LineCount() == 1 && !CheckVersion(block[0], messages)) return BlockRead::NoVersion;
    if (++filled < block.size()) continue;
    taking = hand(filled);
    filled = 0;
  }
  if (reader.LineCount() == 0) {
    CheckVersion(std::string_view(), messages);
    return BlockRead::NoVersion;
  }
  // A last block of 21 lines is a page without its head; a shorter tail is no page.
  if (taking && filled + 1 >= block.size()) hand(filled);
  return reader.Failed() ? BlockRead::Unreadable : BlockRead::Read;
}

bool LoadText(PageHandler& handler, const std::string& name) {
  UserMessages& messages = handler.MessageSink();
  PageIntake intake(handler);
  const BlockRead read = ReadBlocks(name, messages, [&](std::span<const std::string_view> lines) {
    // A fresh buffer for every block: a block of 21 lines (no head) reads as a page
    // without number, which the document refuses, instead of repeating the last page.
    SchedulePage page = NewPageBuffer();
    ReadPageLines(page, lines);
    return intake.Add(page);
  });
  const bool complete = intake.Finish();
  if (read == BlockRead::Unreadable) messages.Show("Kan inte läsa filen " + name);
  // A file the document could not take whole leaves no file name, so that saving
  // cannot silently overwrite the file with a part of it.
  if (read != BlockRead::Read || !complete) {
    handler.FileName.clear();
    return false;
  }
  handler.FileName = name;
  return true;
}

}  // namespace koltra::ktx
