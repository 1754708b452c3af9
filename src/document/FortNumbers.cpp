// The rule of schedule numbers, its repair, the name converter of inserted pages and
// the listing of a file's page numbers.
#include "FortNumbers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "document/KtxFile.h"
#include "document/PageIntake.h"
#include "document/XmlFile.h"

namespace koltra {
namespace {

// The most repair passes MakeValidFortNo makes. Each pass drops at most one character beyond the
// length limit.
constexpr int kRepairRounds = 100;
// Returned by MakeValidFortNo when its passes end without a valid number.
constexpr std::string_view kInvalidNumber = "OGILTIG";
// The prefix of a mesh page's number: IsFreeNewFortNo treats "X" as taken when "KP>>X" is in use.
constexpr std::string_view kMeshPrefix = "KP>>";

constexpr std::string_view kReadFailedMessage = "Misslyckades med inläsning!";

// Letters of a number: A-Z, a-z and the Swedish Ä Å Ö ä å ö (Windows-1252), or "_".
bool IsFirstChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_') return true;
  return byte == 0xC4 || byte == 0xC5 || byte == 0xD6 || byte == 0xE4 || byte == 0xE5 ||
         byte == 0xF6;
}

bool IsFollowingChar(char c) {
  // Digits, '-' and '.' are allowed after the first character but never as the first one.
  return IsFirstChar(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Without a copy: the converter compares every name with every other.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Each byte is upper-cased with the Swedish letters before comparing, so the lengths must match
  // exactly.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperSwedishByte(a[i]) != UpperSwedishByte(b[i])) return false;
  }
  return true;
}

bool IsXmlName(const std::string& name) {
  // Example: "page.xml" and "PAGE.Xml" both match; a name without an extension does not.
  return UpperSwedish(std::filesystem::path(name).extension().string()) == ".XML";
}

bool IsReadableFile(const std::string& name) {
  std::error_code error;
  // A directory, or a file that cannot be opened, counts as unreadable.
  if (!std::filesystem::is_regular_file(name, error)) return false;
  std::ifstream file(name, std::ios::binary);
  return file.good();
}

bool ListKtxPageNames(const std::string& fileName, std::vector<std::string>& list,
                      UserMessages& messages) {
  // Only a whole block has a head, and so a number; a file of more blocks than a
  // document holds is listed no further.
  SchedulePage scratch;
  std::vector<std::string> block;
  const ktx::BlockRead read =
      ktx::ReadBlocks(fileName, messages, [&](std::span<const std::string_view> lines) {
        block.assign(lines.begin(), lines.end());
        if (ktx::ReadPage(scratch, block)) list.push_back(scratch.FortNo.str());
        // Returning false stops the reading once kMostPagesRead numbers are listed.
        return list.size() < static_cast<std::size_t>(PageIntake::kMostPagesRead);
      });
  // Only an unreadable file shows the message, and the result is true only for a file that was
  // read through.
  if (read == ktx::BlockRead::Unreadable) messages.Show(kReadFailedMessage);
  return read == ktx::BlockRead::Read;
}

}  // namespace

bool IsValidFortNo(std::string_view text) {
  // A valid number has 1 to kFortNoLength characters. It starts with a letter or "_", and the rest
  // are letters, digits, '-', '.' or "_".
  if (text.empty() || text.size() > static_cast<std::size_t>(kFortNoLength)) return false;
  if (!IsFirstChar(text.front())) return false;
  return std::all_of(text.begin() + 1, text.end(), IsFollowingChar);
}

std::string MakeValidFortNo(std::string_view text) {
  std::string number(text);
  // Each pass drops one character beyond the limit, puts "_" before a bad first character and
  // turns every other bad character into '-'. Example: "1a b" becomes "_1a-b" in one pass. The
  // inserted "_" can push a number over the limit, which the next pass trims.
  for (int round = 0; round < kRepairRounds && !IsValidFortNo(number); ++round) {
    if (number.size() > static_cast<std::size_t>(kFortNoLength)) number.pop_back();
    // An empty text has no allowed first character either.
    if (number.empty() || !IsFirstChar(number.front())) number.insert(number.begin(), '_');
    std::replace_if(
        number.begin() + 1, number.end(), [](char c) { return !IsFollowingChar(c); }, '-');
  }
  return IsValidFortNo(number) ? number : std::string(kInvalidNumber);
}

std::string NormalisedFortNo(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    // Only spaces are dropped; tabs and other blanks stay.
    if (c != ' ') kept += c;
  }
  return UpperSwedish(kept);
}

bool SameFortNo(std::string_view a, std::string_view b) {
  return NormalisedFortNo(a) == NormalisedFortNo(b);
}

bool IsFreeNewFortNo(std::string_view text, const std::vector<std::string>& usedNumbers) {
  if (!IsValidFortNo(text)) return false;
  const std::string asMesh = std::string(kMeshPrefix) + std::string(text);
  // The comparison is exact and case-sensitive, unlike SameFortNo.
  return std::none_of(usedNumbers.begin(), usedNumbers.end(),
                      [&](const std::string& used) { return used == text || used == asMesh; });
}

bool ListPageNames(const std::string& fileName, std::vector<std::string>& list,
                   UserMessages& messages) {
  // The list is cleared before anything else, even when the file turns out to be unreadable.
  list.clear();
  if (!IsReadableFile(fileName)) {
    messages.Show(kReadFailedMessage);
    return false;
  }
  // XML is chosen by the file extension alone; every other name is read as blocks.
  if (IsXmlName(fileName)) return xml::XmlPageNames(fileName, list, messages);
  return ListKtxPageNames(fileName, list, messages);
}

// --- NameConverter ---

int NameConverter::IndexOfOld(std::string_view name) const {
  // The search runs from the last pair down, so the latest matching pair is found. Indices are
  // 1-based, and -1 means no match.
  for (int i = Count(); i >= 1; --i) {
    if (SameIgnoringCase(PairAt(i).OldName, name)) return i;
  }
  return -1;
}

int NameConverter::IndexOfNew(std::string_view name) const {
  for (int i = Count(); i >= 1; --i) {
    if (SameIgnoringCase(PairAt(i).NewName, name)) return i;
  }
  return -1;
}

bool NameConverter::AddOld(std::string_view name) {
  // A name already used as an old name or as a new name is refused. The new pair, whose new name
  // starts equal to its old name, therefore cannot clash.
  if (Count() >= kMaxPairs || IndexOfOld(name) != -1 || IndexOfNew(name) != -1) return false;
  pairs_.push_back({std::string(name), std::string(name)});
  return true;
}

std::string NameConverter::NewNameOf(std::string_view oldName) const {
  int index = IndexOfOld(oldName);
  // An unknown old name gives an empty string.
  return index == -1 ? std::string() : PairAt(index).NewName;
}

bool NameConverter::NewNameTaken(std::string_view name, int self) const {
  for (int i = 1; i <= Count(); ++i) {
    // The pair at self is skipped, so a pair may keep its own new name or change only its case.
    if (i != self && SameIgnoringCase(PairAt(i).NewName, name)) return true;
  }
  return false;
}

bool NameConverter::SetNew(std::string_view oldName, std::string_view newName) {
  int index = IndexOfOld(oldName);
  // Fails when the old name is unknown or when another pair already has newName, compared without
  // case.
  if (index == -1 || NewNameTaken(newName, index)) return false;
  pairs_[static_cast<std::size_t>(index - 1)].NewName = std::string(newName);
  return true;
}

bool NameConverter::RenameNew(std::string_view currentNew, std::string_view replacement) {
  // The pair is found by its present new name, whereas SetNew finds it by the old name.
  int index = IndexOfNew(currentNew);
  if (index == -1 || NewNameTaken(replacement, index)) return false;
  pairs_[static_cast<std::size_t>(index - 1)].NewName = std::string(replacement);
  return true;
}

std::string NameConverter::OldNameAt(int index) const {
  if (index < 1 || index > Count()) return {};
  return PairAt(index).OldName;
}

}  // namespace koltra
