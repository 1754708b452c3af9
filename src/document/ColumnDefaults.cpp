// Reading and writing the defaults file, answering the grid's questions from it, and
// laying tab-separated text from other programs into a schedule page.
#include "ColumnDefaults.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/AtomicFile.h"
#include "core/Concat.h"
#include "core/FileErrors.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TableResources.h"
#include "core/TextPadding.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

// The name of the table resource that holds the built-in defaults text, read when no file is used.
constexpr std::string_view kDefaultsResource = "T_DEFAULTS";
// Any trimmed line that starts with this mark opens the next section. The digits after it are not
// read, so sections are counted in the order their marks come.
constexpr std::string_view kSectionMark = "%%";
constexpr std::string_view kCopyTag = "[Kopiera]";
constexpr std::string_view kPasteTag = "[Klistra]";
// Shown by SaveDefaults when it is asked to write over the built-in defaults.
constexpr std::string_view kSaveRefused = "Ej möjligt att skriva till förvalsfilen!!";
constexpr int kSectionCount = 4;
constexpr std::size_t kPairValueLimit = 100;     // characters of a VALUE taken from a file
constexpr std::size_t kColValidLineLength = 31;  // "[" type(3) "]" and 26 flags
// With at most this many flag characters the mark pick-up is on.
constexpr std::size_t kOldCopyFlagCount = 16;

// The VBB spreadsheet layout: the lines of the object rows and the head.
constexpr int kVbbFirstObjectLine = 22;
constexpr int kVbbHeadLine = 27;
// A grade field equal to this takes the grade of the row above.
constexpr std::string_view kVbbDitto = "- || -";
// A groups field (field 6) that contains this text makes the row a difference row.
constexpr std::string_view kVbbDiff = "DIFF";

using SectionLines = std::array<std::vector<std::string>, kSectionCount>;

// A text shorter than the prefix compares all of itself and so fails.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Sorts the lines into the four sections, trimmed; comments, empty lines, lines before
// the first section and lines of further sections are left out.
SectionLines SplitSections(const std::vector<std::string>& lines) {
  SectionLines sections;
  // The counter is 0 until the first mark, so lines before it are dropped. After a fifth mark it
  // passes kSectionCount and every later line is dropped too.
  int section = 0;
  for (const std::string& raw : lines) {
    std::string_view line = TrimView(raw);
    if (StartsWith(line, kSectionMark)) {
      ++section;
      continue;
    }
    if (section < 1 || section > kSectionCount || line.empty() || line.front() == ';') continue;
    // Lines are stored trimmed because the parsers below check lengths and character positions on
    // the trimmed text.
    sections[static_cast<std::size_t>(section - 1)].emplace_back(line);
  }
  return sections;
}

// The built-in text for an empty name, "Defaults" or a file that is not there.
bool ReadDefaultsLines(const std::string& fileName, std::vector<std::string>& lines,
                       std::string& name) {
  std::error_code ec;
  // An error while checking for the file counts as the file not being there, so the built-in text
  // is read instead.
  if (fileName.empty() || fileName == kBuiltInDefaultsName ||
      !std::filesystem::exists(fileName, ec)) {
    if (!LoadTableResource(kDefaultsResource, lines)) return false;
    // The built-in name is kept so that SaveDefaults will refuse to write over it.
    name = kBuiltInDefaultsName;
    return true;
  }
  std::string bytes;
  if (!ReadWholeFile(fileName, bytes)) return false;
  lines = SplitTextLines(bytes);
  name = fileName;
  return true;
}

// "[" name "]" flag: the "]" at the third character or later.
bool IsColumnLine(std::string_view line, std::size_t& closing) {
  // Example: "[Typ]1" has its "]" at index 4 and passes. "[]1" fails because the "]" at index 1
  // would leave the name empty.
  closing = line.find(']');
  return line.size() >= 4 && line.front() == '[' && closing != std::string_view::npos &&
         closing >= 2;
}

// KEY=VALUE with a key and a value.
bool IsPairLine(std::string_view line, std::size_t& equals) {
  // Example: "A=x" passes with equals 1. "A=" fails because nothing follows the "=", and "=x"
  // fails because there is no key.
  equals = line.find('=');
  return equals != std::string_view::npos && equals >= 1 && equals + 1 < line.size();
}

// Each column line starts the next column, from 1 up to kRowFieldCount, and the valid pair lines
// under it fill that column's Pairs from slot 0.
ColumnMapInfo ParseColMap(const std::vector<std::string>& lines) {
  ColumnMapInfo map;
  int column = 0;
  int pairs = 0;
  for (const std::string& line : lines) {
    std::size_t at = 0;
    if (IsColumnLine(line, at)) {
      // A column line after the last column ends the reading, together with any pairs under it.
      if (column == kRowFieldCount) break;
      ColumnMap& current = map.Column(++column);
      // The name is everything between "[" and the first "]". The flag is the last character of
      // the line, whatever stands between them.
      current.Name = line.substr(1, at - 1);
      current.Active = line.back() == '1';
      // Pair slots start again from the first slot for each column.
      pairs = 0;
    } else if (column >= 1 && pairs < kColMapPairs) {
      // Pair lines before the first column line belong to no column.
      ColumnPair pair;
      // A line that is not a valid pair takes no slot.
      if (ColumnDefaults::ReadPairLine(line, pair))
        map.Column(column).Pairs[static_cast<std::size_t>(pairs++)] = std::move(pair);
    }
  }
  return map;
}

// Only lines of exactly 31 characters, with "[" and "]" in their places, are taken, each into the
// next of the slots. Other lines are skipped and use no slot.
ColumnValidity ParseColValid(const std::vector<std::string>& lines) {
  ColumnValidity table;
  std::size_t slot = 0;
  for (const std::string& line : lines) {
    if (slot == table.size()) break;
    if (line.size() != kColValidLineLength || line[0] != '[' || line[4] != ']') continue;
    ColumnRecord& rec = table[slot++];
    // The name is trimmed, so "[AB ]" gives "AB".
    rec.Name = Trim(std::string_view(line).substr(1, 3));
    for (int column = 2; column <= kRowFieldCount; ++column) {
      // Column n's flag is at index 4 + n: column 2 at index 6 and column 26 at index 30, the last
      // one. Index 5, the flag of column 1, is never read.
      rec.Open(column) = line[static_cast<std::size_t>(4 + column)] == '1';
    }
  }
  return table;
}

// The flags after `tag`, a missing character being false; false when the line does not
// start with the tag.
template <std::size_t N>
bool ParseFlagLine(std::string_view line, std::string_view tag, std::array<bool, N>& flags) {
  if (!StartsWith(line, tag)) return false;
  std::string_view digits = line.substr(tag.size());
  // Example for N = 3: "[Klistra]10" gives true, false, false.
  for (std::size_t i = 0; i < N; ++i) flags[i] = i < digits.size() && digits[i] == '1';
  return true;
}

void ParseCopyLine(std::string_view line, CopyOptions& flags) {
  // Without the tag the flags keep the values they came in with.
  if (!ParseFlagLine(line, kCopyTag, flags)) return;
  // Files from before the mark pick-up existed have the pick-up on.
  if (line.size() - kCopyTag.size() <= kOldCopyFlagCount) flags[kCopyFlagMarkPickUp - 1] = true;
}

template <std::size_t N>
std::string FlagText(const std::array<bool, N>& flags) {
  std::string text;
  // One digit per flag, in index order, so flag n is the nth character after the tag.
  for (bool flag : flags) text += flag ? '1' : '0';
  return text;
}

// Tab-separated lines, each field trimmed.
using TabLines = std::vector<std::vector<std::string>>;

TabLines SplitTabLines(std::string_view text) {
  TabLines result;
  // Every line gives at least one field, and a line that ends in a tab gives an empty last field.
  for (const std::string& line : SplitTextLines(text)) {
    std::vector<std::string>& fields = result.emplace_back();
    std::size_t start = 0;
    while (true) {
      std::size_t tab = line.find('\t', start);
      // For the last field, tab is npos, and substr then takes the rest of the line.
      fields.push_back(Trim(std::string_view(line).substr(start, tab - start)));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
  }
  return result;
}

// Field `k` of line `i`, both 1-based; empty when missing.
std::string FieldOf(const TabLines& lines, int i, int k) {
  if (i < 1 || static_cast<std::size_t>(i) > lines.size()) return {};
  const std::vector<std::string>& fields = lines[static_cast<std::size_t>(i - 1)];
  if (k < 1 || static_cast<std::size_t>(k) > fields.size()) return {};
  return fields[static_cast<std::size_t>(k - 1)];
}

// One schedule row of a VBB page; `aboveIsDiff` tells whether the row above was a
// difference row, and becomes whether this one is.
void PasteVbbRow(SchedulePage& page, int i, const TabLines& lines, bool& aboveIsDiff) {
  auto field = [&](int k) { return FieldOf(lines, i, k); };
  ScheduleRow& row = page.Row(i);
  // The row is cleared first, so any field this layout does not set stays empty.
  ClearRow(row);
  std::string groups = field(6);
  bool isDiff = groups.find(kVbbDiff) != std::string::npos;

  SetRowField(row, kFieldType, field(1));
  // A row under a difference row gets "+". Any other row gets fields 3 and 4 joined, so "A" and
  // "12" give "A12".
  SetRowField(row, kFieldLitt, aboveIsDiff ? std::string("+") : field(3) + field(4));
  std::string grade = field(5);
  // The first row has no row above it, so a ditto there becomes "***".
  if (grade == kVbbDitto) grade = i == 1 ? std::string("***") : page.Row(i - 1).StlSort.str();
  SetRowField(row, kFieldStlSort, grade);
  if (isDiff) {
    // In a difference row, the first four characters of field 6 go to NoStpGrp and characters 5 to
    // 7 go to Total, while NoGrps is emptied.
    std::string kind = groups.size() > 4 ? groups.substr(4, 3) : std::string();
    SetRowField(row, kFieldNoGrps, "");
    SetRowField(row, kFieldNoStpGrp, groups.substr(0, 4));
    SetRowField(row, kFieldTotal, kind);
  } else {
    // Field 9 is used unless it is empty, in which case field 8 is used.
    std::string total = field(9).empty() ? field(8) : field(9);
    SetRowField(row, kFieldNoGrps, groups);
    SetRowField(row, kFieldNoStpGrp, field(7));
    SetRowField(row, kFieldTotal, total);
  }
  SetRowField(row, kFieldDim, field(10));
  SetRowField(row, kFieldLength, "");  // computed again after the paste
  for (int column = kFieldEnd1; column <= kFieldRevision; ++column) {
    SetRowField(row, column, field(column + 5));  // End1 is field 14 ... Revision field 31
  }
  aboveIsDiff = isDiff;
}

void PasteVbbHead(SchedulePage& page, const TabLines& lines) {
  page.ObjectRow1 = FieldOf(lines, kVbbFirstObjectLine, 26);
  page.ObjectRow2 = FieldOf(lines, kVbbFirstObjectLine + 1, 26);
  page.ObjectRow3 = FieldOf(lines, kVbbFirstObjectLine + 2, 26);
  page.ObjectRow4 = FieldOf(lines, kVbbFirstObjectLine + 3, 26);
  auto head = [&](int k) { return FieldOf(lines, kVbbHeadLine, k); };
  page.Date = head(10);
  page.DateRev = head(14);
  page.ProjectNo = head(17);
  page.DesignedBy = head(1);
  page.CheckedBy = head(6);
  page.Drawing = head(19);
  page.TypePage = head(23);
  page.FortNo = head(26);
  page.HeadSpare = head(27);
  page.PageRevision = head(32);
}

}  // namespace

// The result of LoadDefaults is not kept. When loading fails, the members keep their initial
// values: empty maps and tables, all flags false and an empty file name.
ColumnDefaults::ColumnDefaults(const std::string& fileName, UserMessages& messages)
    : messages_(messages) {
  LoadDefaults(fileName);
}

bool ColumnDefaults::LoadDefaults(const std::string& fileName) {
  try {
    // Everything is parsed into locals first, and the members are set only after all parsing is
    // done. A failure or an exception therefore leaves the earlier state whole.
    std::vector<std::string> lines;
    std::string name;
    if (!ReadDefaultsLines(fileName, lines, name)) return false;
    SectionLines sections = SplitSections(lines);
    // The copy and paste sections count by their last line.
    std::string copyLine = sections[2].empty() ? std::string() : sections[2].back();
    std::string pasteLine = sections[3].empty() ? std::string() : sections[3].back();
    ColumnMapInfo colMap = ParseColMap(sections[0]);
    ColumnValidity colValid = ParseColValid(sections[1]);
    // Starting from the present flags means that a section without a tagged line leaves them
    // unchanged.
    CopyOptions copyFlags = copyFlags_;
    ParseCopyLine(copyLine, copyFlags);
    PasteOptions pasteFlags = pasteFlags_;
    ParseFlagLine(pasteLine, kPasteTag, pasteFlags);

    fileName_ = std::move(name);
    colMapLines_ = std::move(sections[0]);
    colValidLines_ = std::move(sections[1]);
    copyLine_ = std::move(copyLine);
    pasteLine_ = std::move(pasteLine);
    colMap_ = std::move(colMap);
    colValid_ = std::move(colValid);
    copyFlags_ = copyFlags;
    pasteFlags_ = pasteFlags;
    return true;
  } catch (...) {
    return false;
  }
}

// The sections are written in the form LoadDefaults reads, each line ended with CR LF. Every
// column from 1 to 26 gets a column line, and its pairs stop at the first empty key, as in
// TranslateCell.
std::string ColumnDefaults::DefaultsText() const {
  std::string text;
  auto line = [&text](std::string_view content) {
    text += content;
    text += "\r\n";
  };
  line("%%1");
  for (int column = 1; column <= kRowFieldCount; ++column) {
    const ColumnMap& map = colMap_.Column(column);
    // A column line needs a name to be read back as one.
    std::string_view name = map.Name.empty() ? RowFieldName(column) : std::string_view(map.Name);
    line(Concat({"[", name, "]", map.Active ? "1" : "0"}));
    for (const ColumnPair& pair : map.Pairs) {
      if (pair.Key.empty()) break;
      line(pair.Key + "=" + pair.Value);
    }
  }
  line("%%2");
  for (const ColumnRecord& rec : colValid_) {
    if (rec.Name.empty()) continue;
    // Column 1 is written as "1". ParseColValid does not read it, but it keeps the line at 31
    // characters: "[", 3 name characters, "]" and 26 flags.
    std::string flags = "1";
    for (int column = 2; column <= kRowFieldCount; ++column) flags += rec.Open(column) ? '1' : '0';
    // Names are cut or padded to exactly 3 characters so the line has the length ParseColValid
    // demands; "AB" becomes "AB ".
    line(Concat({"[", PadRightSpaces(rec.Name.substr(0, 3), 3), "]", flags}));
  }
  line("%%3");
  // All 17 copy flags are written. Reading back therefore does not treat the file as an old one,
  // and flag 17 keeps its value.
  line(std::string(kCopyTag) + FlagText(copyFlags_));
  line("%%4");
  line(std::string(kPasteTag) + FlagText(pasteFlags_));
  return text;
}

bool ColumnDefaults::SaveDefaults(const std::string& fileName) {
  // Example: after loading "a.def", SaveDefaults("") writes "a.def".
  const std::string name = fileName.empty() ? fileName_ : fileName;
  // An explicit "Defaults" name is refused as well, not only a current built-in one.
  if (name == kBuiltInDefaultsName) {
    messages_.Show(kSaveRefused);
    return false;
  }
  // The error is cleared only after the refusal check, so a refused save leaves the previous error
  // text in place.
  saveError_.clear();
  try {
    // WriteFileAtomically fills saveError_ when it fails. fileName_ changes to the new name only
    // after a successful write.
    if (!WriteFileAtomically(name, DefaultsText(), &saveError_)) return false;
    fileName_ = name;
    return true;
  } catch (...) {
    // An exception, such as running out of memory while building the text, is reported as the
    // ENOMEM error text.
    saveError_ = FileErrorText(ENOMEM);
    return false;
  }
}

bool ColumnDefaults::AddOpenType(std::string_view name, ColumnValidity& table) {
  // Only the first 3 characters are used: " abc" is cut to " ab", trimmed to "ab" and upper-cased
  // to "AB".
  std::string type = UpperSwedish(TrimView(name.substr(0, 3)));
  if (type.empty()) return false;
  // The first slot with an empty name is taken. The table is not searched for the same name, and
  // IsColumnOpen goes by the last slot that holds a name.
  for (ColumnRecord& rec : table) {
    if (rec.Name.empty()) {
      rec.Name = type;
      return true;
    }
  }
  return false;
}

bool ColumnDefaults::ReadPairLine(std::string_view text, ColumnPair& pair) {
  const std::string_view line = TrimView(text);
  std::size_t equals = 0;
  if (!IsPairLine(line, equals)) return false;
  pair.Key = UpperSwedish(TrimView(line.substr(0, equals)));
  // The value keeps any spaces after "=": " ab = x " trims to "ab = x", which gives the key "AB"
  // and the value " x".
  pair.Value = std::string(line.substr(equals + 1, kPairValueLimit));
  return true;
}

std::string ColumnDefaults::TranslateCell(std::string_view text, int column) const {
  // A column outside 1..kRowFieldCount, or an inactive column, returns the text unchanged.
  if (column < 1 || column > kRowFieldCount) return std::string(text);
  const ColumnMap& map = colMap_.Column(column);
  if (!map.Active) return std::string(text);
  // The lookup uses the trimmed, upper-cased text, which matches how ReadPairLine stores keys.
  // With no match, the original untrimmed text is returned.
  const std::string key = UpperSwedish(TrimView(text));
  const std::string* value = nullptr;
  for (const ColumnPair& pair : map.Pairs) {
    if (pair.Key.empty()) break;
    if (pair.Key == key) value = &pair.Value;  // the last equal key counts
  }
  return value != nullptr ? *value : std::string(text);
}

bool ColumnDefaults::IsColumnOpen(std::string_view type, int column) const {
  // Column 1 and any column outside the range are always open.
  if (column < 2 || column > kRowFieldCount) return true;
  std::string_view name = TrimView(type);
  // A blank type is looked up as "_".
  if (name.empty()) name = "_";
  // Names are compared as stored, with no case folding.
  const ColumnRecord* found = nullptr;
  for (const ColumnRecord& rec : colValid_) {
    if (rec.Name == name) found = &rec;  // the last slot of that name counts
  }
  // A type that has no slot is open in every column.
  return found == nullptr || found->Open(column);
}

bool ColumnDefaults::IsColumnOpen(std::string_view type, int column,
                                  const OwnTypeList* ownTypes) const {
  std::string_view name = TrimView(type);
  // A code defined in ownTypes is decided by that definition alone, even if the shape table also
  // names it. The lookup uses the trimmed type.
  if (ownTypes != nullptr && ownTypes->FindType(name) != nullptr)
    return ownTypes->ColumnUsed(name, column);
  return IsColumnOpen(type, column);
}

void ColumnDefaults::CopyHead(const SchedulePage& source, SchedulePage& dest, bool all) const {
  CopyHeadTexts(source, dest, all);
  // The two concrete values are copied whatever the flags say.
  dest.ConcreteCoverFactor10 = source.ConcreteCoverFactor10;
  dest.ConcreteFctk10 = source.ConcreteFctk10;
}

void ColumnDefaults::CopyHeadTexts(const PageHead& source, PageHead& dest, bool all) const {
  auto copies = [&](int flag) { return all || copyFlags_[static_cast<std::size_t>(flag - 1)]; };
  // Flag 1 covers all four head texts, and flags 2 to 15 cover one item each. Flags 16 and 17 are
  // not head items and are not read here.
  if (copies(1)) {
    dest.HeadText1 = source.HeadText1;
    dest.HeadText2 = source.HeadText2;
    dest.HeadText3 = source.HeadText3;
    dest.HeadText4 = source.HeadText4;
  }
  if (copies(2)) dest.ObjectRow1 = source.ObjectRow1;
  if (copies(3)) dest.ObjectRow2 = source.ObjectRow2;
  if (copies(4)) dest.ObjectRow3 = source.ObjectRow3;
  if (copies(5)) dest.ObjectRow4 = source.ObjectRow4;
  if (copies(6)) dest.Date = source.Date;
  if (copies(7)) dest.DateRev = source.DateRev;
  if (copies(8)) dest.ProjectNo = source.ProjectNo;
  if (copies(9)) dest.Colour1 = source.Colour1;
  if (copies(10)) dest.Colour2 = source.Colour2;
  if (copies(11)) dest.DesignedBy = source.DesignedBy;
  if (copies(12)) dest.CheckedBy = source.CheckedBy;
  if (copies(13)) dest.Drawing = source.Drawing;
  if (copies(14)) dest.TypePage = source.TypePage;
  if (copies(15)) dest.PageRevision = source.PageRevision;
}

int ColumnDefaults::NextPasteColumn(int column) const {
  while (column <= kRowFieldCount && !pasteFlags_[static_cast<std::size_t>(column - 1)]) ++column;
  return column;
}

bool ColumnDefaults::PasteFromClipboard(SchedulePage& page, std::string_view text,
                                        PasteLeftOut* leftOut) const {
  // leftOut is reset first, so the caller sees zeros on every return, including an empty text or a
  // refused selection.
  if (leftOut != nullptr) *leftOut = {};
  // An empty text leaves even the selection unchanged.
  if (text.empty()) return true;
  if (page.SelFirstRow < 1 || page.SelFirstRow > kRowsPerPage || page.SelFirstCol < 1 ||
      page.SelFirstCol > kRowFieldCount) {
    return false;
  }
  try {
    const TabLines lines = SplitTabLines(text);
    // The block is as wide as its widest line reaches: a shorter first line must not
    // cut the fields of a longer line below it, nor leave old values under them.
    int reached = page.SelFirstCol;
    int fieldsOutside = 0;
    for (const std::vector<std::string>& fields : lines) {
      // Each line starts again at the first selected column.
      int column = page.SelFirstCol;
      for (const std::string& field : fields) {
        // Each field goes to the next column whose paste flag is on.
        const int at = NextPasteColumn(column);
        if (at > kRowFieldCount) {
          // No column left: the block runs to the last column, the field is dropped.
          reached = kRowFieldCount;
          // Only filled fields count as left out; empty ones, such as the one a trailing tab
          // gives, do not.
          if (!field.empty()) ++fieldsOutside;
          continue;
        }
        // Example: with SelFirstCol 3, paste flags on for 3 and 5, and a line of two fields, the
        // fields land in columns 3 and 5, so reached becomes 5.
        reached = std::max(reached, at);
        column = at + 1;
      }
    }
    page.SelLastCol = std::min(reached, kRowFieldCount);
    // ... and ends at row 20 at the latest.
    int height = static_cast<int>(lines.size());
    if (page.SelFirstRow + height > kRowsPerPage + 1) height = kRowsPerPage + 1 - page.SelFirstRow;
    page.SelLastRow = page.SelFirstRow + height - 1;
    if (leftOut != nullptr) {
      leftOut->fields = fieldsOutside;
      // Lines from index height onwards found no row, and only those with a filled field are
      // counted.
      for (std::size_t i = static_cast<std::size_t>(height); i < lines.size(); ++i) {
        const std::vector<std::string>& fields = lines[i];
        if (std::any_of(fields.begin(), fields.end(),
                        [](const std::string& f) { return !f.empty(); }))
          ++leftOut->lines;
      }
    }

    // i is the 1-based line of the text and k the 1-based field within it; both move in step with
    // the paste columns.
    for (int r = page.SelFirstRow, i = 1; r <= page.SelLastRow; ++r, ++i) {
      ScheduleRow& row = page.Row(r);
      int k = 1;
      int c = page.SelFirstCol;
      while (c <= page.SelLastCol) {
        // Columns that take no pasted text are emptied on the way.
        for (int next = NextPasteColumn(c); c < next; ++c) SetRowField(row, c, "");
        // After the skip, c may have passed the block's last column, and then nothing is written.
        // A line shorter than the block writes empty strings into its remaining cells through
        // FieldOf.
        if (c <= page.SelLastCol) SetRowField(row, c, FieldOf(lines, i, k));
        ++k;
        ++c;
      }
    }
    return true;
  } catch (...) {
    return false;
  }
}

// One Swedish note is made for each kind of left-out text, fields first, with the count in it.
std::vector<std::string> ColumnDefaults::LeftOutNotes(const PasteLeftOut& leftOut) {
  std::vector<std::string> notes;
  if (leftOut.fields > 0) {
    notes.push_back("Inklistrat: " + std::to_string(leftOut.fields) +
                    " fält till höger om sista kolumnen fick inte plats och togs inte med.");
  }
  if (leftOut.lines > 0) {
    notes.push_back("Inklistrat: " + std::to_string(leftOut.lines) +
                    " rader nedanför rad 20 fick inte plats och togs inte med.");
  }
  return notes;
}

bool ColumnDefaults::PasteVBBPage(SchedulePage& page, std::string_view text) const {
  // The selection is set to the whole page, columns 1 to kFieldRemarks, even when the text is
  // empty.
  page.SelFirstRow = 1;
  page.SelLastRow = kRowsPerPage;
  page.SelFirstCol = 1;
  page.SelLastCol = kFieldRemarks;
  if (text.empty()) return true;
  try {
    const TabLines lines = SplitTabLines(text);
    bool aboveIsDiff = false;
    // All 20 rows are written in order, so each row can see the row above for dittos and
    // difference rows. Rows past the end of the text are cleared and get only what empty fields
    // give.
    for (int i = 1; i <= kRowsPerPage; ++i) PasteVbbRow(page, i, lines, aboveIsDiff);
    PasteVbbHead(page, lines);
    return true;
  } catch (...) {
    // After an exception, the rows pasted so far stay changed and false is returned.
    return false;
  }
}

}  // namespace koltra
