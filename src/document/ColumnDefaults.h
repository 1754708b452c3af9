// The user's working conventions for the schedule grid, kept in the defaults file:
// shortcut codes per column, open columns per shape type, head items carried to a new
// page, the copy-above key, the mark pick-up and the columns that take pasted text.
// Also reads tab-separated text from other programs into a schedule page.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"

namespace koltra {

class OwnTypeList;

inline constexpr int kColMapPairs = 20;     // shortcut pairs per column
inline constexpr int kColValidSlots = 100;  // shape types with their own open columns
inline constexpr int kCopyFlagCount = 17;
inline constexpr int kCopyHeadItems = 15;  // copy flags 1..15 are page-head items
inline constexpr int kCopyFlagF12 = 16;    // the field above is copied with F12, not Enter
inline constexpr int kCopyFlagMarkPickUp = 17;

// The name of the built-in defaults; they cannot be saved over.
inline constexpr std::string_view kBuiltInDefaultsName = "Defaults";

struct ColumnPair {
  std::string Key;  // upper-case; an empty key ends the column's list
  std::string Value;

  friend bool operator==(const ColumnPair&, const ColumnPair&) = default;
};

struct ColumnMap {
  std::string Name;     // a label only
  bool Active = false;  // shortcuts on
  std::array<ColumnPair, kColMapPairs> Pairs;

  friend bool operator==(const ColumnMap&, const ColumnMap&) = default;
};

// The column map: shortcut codes for columns 1..26.
struct ColumnMapInfo {
  std::array<ColumnMap, kRowFieldCount> Columns;

  ColumnMap& Column(int no) { return Columns[static_cast<std::size_t>(no - 1)]; }
  const ColumnMap& Column(int no) const { return Columns[static_cast<std::size_t>(no - 1)]; }

  friend bool operator==(const ColumnMapInfo&, const ColumnMapInfo&) = default;
};

// The open columns of one shape type; an empty name marks a free slot.
struct ColumnRecord {
  std::string Name;                              // at most 3 characters, trimmed
  std::array<bool, kRowFieldCount> OpenArray{};  // columns 1..26 through Open(); 1 is not used

  bool& Open(int column) { return OpenArray[static_cast<std::size_t>(column - 1)]; }
  bool Open(int column) const { return OpenArray[static_cast<std::size_t>(column - 1)]; }

  friend bool operator==(const ColumnRecord&, const ColumnRecord&) = default;
};

using ColumnValidity = std::array<ColumnRecord, kColValidSlots>;
using CopyOptions = std::array<bool, kCopyFlagCount>;   // flag n at index n - 1
using PasteOptions = std::array<bool, kRowFieldCount>;  // column n at index n - 1

// What a paste of text from another program could not lay into the page.
struct PasteLeftOut {
  int fields = 0;  // filled fields beyond the last column
  int lines = 0;   // filled lines below the last row
};

class ColumnDefaults {
 public:
  // Loads `fileName`, or the built-in defaults when it is empty or does not exist.
  explicit ColumnDefaults(const std::string& fileName = "", UserMessages& messages = NoMessages());

  // Reads the defaults file (the built-in text for an empty name, the name "Defaults" or
  // a missing file). False when it cannot be read; everything then stays as it was.
  bool LoadDefaults(const std::string& fileName);
  // Writes the defaults file; an empty name means the current one. The built-in
  // defaults cannot be written over.
  bool SaveDefaults(const std::string& fileName = "");
  // The current defaults file, "Defaults" for the built-in ones.
  const std::string& FileName() const { return fileName_; }
  // Why the last SaveDefaults could not write the file, in Swedish; empty otherwise.
  const std::string& SaveError() const { return saveError_; }

  // Copies for the options dialog, and taking its edited copies back.
  const ColumnMapInfo& ColMap() const { return colMap_; }
  void SetColMap(const ColumnMapInfo& colMap) { colMap_ = colMap; }
  const ColumnValidity& OpenColumns() const { return colValid_; }
  void SetOpenColumns(const ColumnValidity& colValid) { colValid_ = colValid; }
  const CopyOptions& CopyFlags() const { return copyFlags_; }
  void SetCopyFlags(const CopyOptions& copyFlags) { copyFlags_ = copyFlags; }
  const PasteOptions& PasteFlags() const { return pasteFlags_; }
  void SetPasteFlags(const PasteOptions& pasteFlags) { pasteFlags_ = pasteFlags; }

  // Puts a new shape type (first 3 characters, trimmed, upper-cased) into the first
  // free slot of `table`; false when every slot is taken.
  static bool AddOpenType(std::string_view name, ColumnValidity& table);
  // A shortcut line of a column, "KEY=VALUE", as the defaults file and the options
  // dialog read it: trimmed, the key before the first "=" trimmed and upper-cased, the
  // value after it cut to 100 characters. False when the key or the value is missing.
  static bool ReadPairLine(std::string_view line, ColumnPair& pair);

  // The value a typed cell text stands for in `column`, or the text itself. A value may
  // hold several values separated by "\" for the columns from `column` on.
  std::string TranslateCell(std::string_view text, int column) const;

  // Whether a row of shape `type` may be edited in `column`.
  bool IsColumnOpen(std::string_view type, int column) const;
  // The same, but a code the document defines in `ownTypes` is decided by its definition.
  bool IsColumnOpen(std::string_view type, int column, const OwnTypeList* ownTypes) const;

  // Carries the head items whose copy flag is set (every item with `all`) and always the
  // two concrete values from `source` into `dest`.
  void CopyHead(const SchedulePage& source, SchedulePage& dest, bool all) const;
  // The same for the head texts alone, of a schedule or a mesh page.
  void CopyHeadTexts(const PageHead& source, PageHead& dest, bool all) const;

  bool CopyAboveWithEnter() const { return !copyFlags_[kCopyFlagF12 - 1]; }
  bool MarkPickUpOn() const { return copyFlags_[kCopyFlagMarkPickUp - 1]; }

  // Lays tab-separated `text` (Windows-1252, one line per row) into `page` from its
  // SelFirstRow / SelFirstCol on, over the columns whose paste flag is on, and sets the
  // block's last row and column: as wide as the widest line, so every cell of the
  // block gets a field of its line or is emptied. An empty text changes nothing.
  // `leftOut` tells what found no place: filled fields beyond column 26 and filled
  // lines below row 20.
  bool PasteFromClipboard(SchedulePage& page, std::string_view text,
                          PasteLeftOut* leftOut = nullptr) const;
  // What the user is told about a paste that left something out; empty when nothing was.
  static std::vector<std::string> LeftOutNotes(const PasteLeftOut& leftOut);
  // Reads a whole schedule page copied from a spreadsheet in the VBB layout: lines
  // 1..20 the rows, 22..25 the object lines, 27 the head.
  bool PasteVBBPage(SchedulePage& page, std::string_view text) const;

 private:
  // The file's text in the written form.
  std::string DefaultsText() const;
  // The first column from `column` on whose paste flag is on (27 when none is).
  int NextPasteColumn(int column) const;

  UserMessages& messages_;
  std::string fileName_;
  std::string saveError_;
  ColumnMapInfo colMap_;
  ColumnValidity colValid_;
  CopyOptions copyFlags_{};
  PasteOptions pasteFlags_{};
  // The lines of sections 1 to 4 as last loaded.
  std::vector<std::string> colMapLines_;
  std::vector<std::string> colValidLines_;
  std::string copyLine_;
  std::string pasteLine_;
};

}  // namespace koltra
