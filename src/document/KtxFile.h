// The KTX text schedule file: the document's pages as blocks of 22 comma-text
// lines (version tag, 20 rows, head), Windows-1252 bytes, CR LF line ends.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"

namespace koltra {

class PageHandler;

namespace ktx {

inline constexpr std::string_view kVersionTag = "KSP200";
inline constexpr int kLinesPerPage = 22;

// Replaces `lines` by the 22 lines of one page (without line ends).
bool WritePage(const SchedulePage& page, std::vector<std::string>& lines);
// Reads rows from lines 2..21 and the head from line 22; anything but exactly 22
// lines gives false and leaves the page untouched.
bool ReadPage(SchedulePage& page, const std::vector<std::string>& lines);

// Writes all pages, or only those named in the handler's SaveSelection; a full
// save makes `name` the document's file name. A failed save leaves the old file.
bool SaveText(PageHandler& handler, const std::string& name);
// Adds the pages of the file to the handler, reporting through its messages.
bool LoadText(PageHandler& handler, const std::string& name);

// The item a weight is written as: seven decimals, no zero before the point.
std::string FormatWeight(double weight);

// How reading the blocks of a file ended.
enum class BlockRead { Read, Unreadable, NoVersion };
// Gets the lines of one block; answers false to read no further.
using BlockTaker = std::function<bool(std::span<const std::string_view> lines)>;
// Reads a file block by block without holding it: after the version check on the
// first line (whose failure is shown), each block of 22 lines, and a last one of 21
// (a page without its head), goes to `take`. Lines end as SplitLines says; a line
// far longer than any KTX line is cut. A file that cannot be opened, or fails while
// it is read, answers Unreadable (after the blocks read before).
BlockRead ReadBlocks(const std::string& name, UserMessages& messages, const BlockTaker& take);

// Lines end at CR LF, at LF alone or at CR alone; the end of the file closes the last one.
std::vector<std::string_view> SplitLines(std::string_view bytes);
// The first line must be a six-character "KSP" tag of version "200" or later; otherwise
// the reason is shown and the answer is false.
bool CheckVersion(std::string_view firstLine, UserMessages& messages);

}  // namespace ktx
}  // namespace koltra
