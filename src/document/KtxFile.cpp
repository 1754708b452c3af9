// Writing and reading the KTX text schedule file.
#include "KtxFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "core/AtomicFile.h"
#include "core/CommaText.h"
#include "core/CommonBarGlobals.h"
#include "core/FortPageGlobals.h"
#include "document/PageHandler.h"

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

std::string RowLine(const TFortRowRec& row) {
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

std::string HeadLine(const TFortRec& page) {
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
void ReadRowLine(TFortRowRec& row, std::string_view line) {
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

void ReadHeadLine(TFortRec& page, std::string_view line) {
  thread_local std::vector<std::string> items;
  SplitCommaText(line, items);
  for (int index = 0; index < kHeadFieldCount; ++index) {
    SetHeadField(page, index, ItemAt(items, static_cast<std::size_t>(index)));
  }
}

bool ReadPageLines(TFortRec& page, std::span<const std::string_view> lines) {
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

TFortRec NewPageBuffer() {
  TFortRec page;
  ClearPage(page);
  page.ConcreteCoverFactor10 = 15;
  page.ConcreteFctk10 = 17;
  return page;
}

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

bool WritePage(const TFortRec& page, std::vector<std::string>& lines) {
  lines.clear();
  lines.reserve(kLinesPerPage);
  lines.emplace_back(kVersionTag);
  for (int row = 1; row <= kRowsPerPage; ++row) lines.push_back(RowLine(page.Row(row)));
  lines.push_back(HeadLine(page));
  return true;
}

bool ReadPage(TFortRec& page, const std::vector<std::string>& lines) {
  std::vector<std::string_view> views(lines.begin(), lines.end());
  return ReadPageLines(page, views);
}

bool SaveText(TPageHandler& handler, const std::string& name) {
  const std::vector<std::string>& selection = handler.SaveSelection;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(handler.Count) * kLinesPerPage * 100);
  std::vector<std::string> lines;
  for (int index = 1; index <= handler.Count; ++index) {
    const TFortRec& page = handler.PageAt(index);
    if (!selection.empty() && !IsSelected(selection, page.FortNo)) continue;
    WritePage(page, lines);
    for (const std::string& line : lines) {
      bytes += line;
      bytes += kLineEnd;
    }
  }
  // One atomic write: a failure leaves the old file as it was.
  if (!WriteFileAtomically(name, bytes)) return false;
  if (selection.empty()) handler.FileName = name;
  return true;
}

bool LoadText(TPageHandler& handler, const std::string& name) {
  UserMessages& messages = handler.MessageSink();
  std::string bytes;
  if (!ReadWholeFile(name, bytes)) {
    handler.FileName.clear();
    messages.Show("Kan inte läsa filen " + name);
    return false;
  }
  std::vector<std::string_view> lines = SplitLines(bytes);
  if (!CheckVersion(lines.empty() ? std::string_view() : lines.front(), messages)) {
    handler.FileName.clear();
    return false;
  }
  std::span<const std::string_view> all(lines);
  TFortRec page;
  for (std::size_t start = 0; start < all.size(); start += kLinesPerPage) {
    std::size_t size = std::min<std::size_t>(kLinesPerPage, all.size() - start);
    if (size < kLinesPerPage - 1) continue;  // a short tail is no page
    // A fresh buffer for every block: a block of 21 lines (no head) reads as a
    // page without number, which AddPage refuses, instead of repeating the last page.
    page = NewPageBuffer();
    ReadPageLines(page, all.subspan(start, size));
    if (handler.TryAddPage(page, true, false) == TPageHandler::AddResult::NoRoom) {
      // The document cannot hold the whole file: the load fails and leaves no file
      // name, so that saving cannot silently overwrite the file with a part of it.
      handler.FileName.clear();
      return false;
    }
  }
  handler.FileName = name;
  return true;
}

}  // namespace koltra::ktx
