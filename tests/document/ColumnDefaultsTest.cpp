// Tests of the defaults object: the built-in defaults, reading untidy and unreadable
// files, saving and reading back, shortcut codes, open columns, carrying page heads,
// and pasting tab-separated text from other programs.
#include "document/ColumnDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "../ScratchFolder.h"
#include "core/AtomicFile.h"
#include "core/Concat.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// Path to a fixture of malformed and odd lines, built from the fixtures folder macro; tests that
// load it expect this exact text back from FileName.
const std::string kUntidyFixture = std::string(KOLTRA_FIXTURES_DIR) + "/defaults_untidy.txt";

using test::ScratchFolder;

// A defaults text from lines, in the file's CR LF form.
std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last included, gets its CR LF, so the text always ends with a line break.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// ---- built-in defaults ----

TEST(ColHandlerBuiltInTest, LoadsUnderTheNameDefaults) {
  // A handler built with no path holds the built-in set and reports the name "Defaults" instead of
  // a path; the later load and save tests use that name to recognize the built-in state.
  ColumnDefaults handler;
  EXPECT_EQ(handler.FileName(), "Defaults");
  EXPECT_EQ(handler.ColMap().Column(1).Name, "Typ");
  EXPECT_EQ(handler.ColMap().Column(3).Name, "St\xE5lsort");
  EXPECT_EQ(handler.ColMap().Column(26).Name, "Rev");
  int usedSlots = 0;
  // A slot counts as used when its name is not empty; each used slot stands for one shape-type
  // line of open columns.
  for (const ColumnRecord& rec : handler.OpenColumns()) usedSlots += rec.Name.empty() ? 0 : 1;
  EXPECT_EQ(usedSlots, 72);
}

// One lookup: the text as typed, the 1-based column it is typed in, and what TranslateCell must
// return.
struct TranslateCase {
  const char* typed;
  int column;
  const char* expected;
};

// The cases show the lookup rules: blanks around the typed text are trimmed (" 9 "), an unknown
// key or an inactive column gives the text back unchanged, columns 0 and 27 lie outside the map
// and pass through, and empty text stays empty.
TEST(ColHandlerBuiltInTest, TranslatesShortcutCodes) {
  const std::vector<TranslateCase> cases = {
      {"1", kFieldStlSort, "K500C-T"},
      {" 9 ", kFieldStlSort, "1.4362"},
      {"g", kFieldNoStpGrp, "DIFF\\/GR"},
      {"S", kFieldNoStpGrp, "DIFF\\/ST"},
      {"+", kFieldLitt, "AUTO"},
      {"6", kFieldType, "EX"},
      {"1", kFieldNoGrps, "1"},  // "Grupper" has no shortcuts
      {"0", kFieldEnd1, "0"},    // "0=" is no pair
      {"2", kFieldEnd2, "M"},
      {"c", kFieldD, "BPP\\c+d"},
      {"d", kFieldD, "d"},  // no such key in that column
      {"e", kFieldT, "BPP\\e+f"},
      {"a", kFieldU, "a"},  // "u" is inactive
      {"4", kFieldRevision, "D"},
      {"1", 0, "1"},
      {"1", 27, "1"},
      {"", kFieldStlSort, ""},
  };
  ColumnDefaults handler;
  for (const TranslateCase& c : cases) {
    // Streaming the typed text and column into the failure message tells which case failed.
    EXPECT_EQ(handler.TranslateCell(c.typed, c.column), c.expected)
        << c.typed << " in " << c.column;
  }
}

// One openness check: shape type code, 1-based column, and the expected answer of IsColumnOpen.
struct OpenCase {
  const char* type;
  int column;
  bool open;
};

// The cases show that a type with no line opens every column, an empty or all-blank type falls
// back to the "_" line, the trailing blank of "A " does not stop it from following the A line, and
// column 1 as well as columns outside 1..26 are open for any type.
TEST(ColHandlerBuiltInTest, OpensColumnsByShapeType) {
  const std::vector<OpenCase> cases = {
      {"SB", kFieldLength, false},  // a girder's length is computed
      {"SB", kFieldEnd1, false},
      {"SB", kFieldB, true},
      {"ZZ", kFieldLength, true},  // no line: every column open
      {"ZZ", kFieldEnd2, true},
      {"", kFieldLength, true},  // "_" line
      {"", kFieldEnd1, false},
      {"  ", kFieldRemarks, true},
      {"A ", kFieldB, false},
      {"A", kFieldEnd2, true},
      {"TXT", kFieldLitt, false},
      {"TXT", kFieldType, true},  // column 1 is always open
      {"TXT", 0, true},
      {"TXT", 27, true},
      {"A*", kFieldR, true},
      {"RIM", kFieldLength, true},
      {"RIA", kFieldLength, false},
  };
  ColumnDefaults handler;
  for (const OpenCase& c : cases) {
    EXPECT_EQ(handler.IsColumnOpen(c.type, c.column), c.open)
        << "'" << c.type << "' column " << c.column;
  }
}

// A type defined in the document's own list opens columns by its definition, but only when the
// list is passed in; without it the same code has no line and is open everywhere.
TEST(ColHandlerBuiltInTest, UserShapesAreOpenedByTheirDefinition) {
  OwnTypeList ownTypes;
  // Add returns true when the list takes the definition; the test stops here if it does not.
  ASSERT_TRUE(ownTypes.Add("AB", {"A", "VL", "B"}));
  ColumnDefaults handler;
  const std::vector<OpenCase> cases = {
      {"AB", kFieldLength, false},  // without the list "AB" has no line and would be open
      {"AB", kFieldB, true},       {"AB", kFieldC, false},
      {"ABA", kFieldC, true},  // a variant keeps the first closed columns from b on
      {"AC", kFieldC, true},   // not defined in the document
      {"A", kFieldB, false},   // built-in codes still follow the defaults
  };
  for (const OpenCase& c : cases) {
    EXPECT_EQ(handler.IsColumnOpen(c.type, c.column, &ownTypes), c.open)
        << c.type << " column " << c.column;
  }
  // Without the third argument "AB" is looked up in the defaults alone, finds no line, and so its
  // length column is open.
  EXPECT_TRUE(handler.IsColumnOpen("AB", kFieldLength));
  // Passing nullptr gives the same answer as leaving the list out: built-in codes follow the
  // defaults.
  EXPECT_FALSE(handler.IsColumnOpen("A", kFieldB, nullptr));
}

TEST(ColHandlerBuiltInTest, CopyAndPasteFlags) {
  ColumnDefaults handler;
  // Both answers come from the copy flags line: flag 16 off means Enter copies from above, and
  // flag 17 on, or missing, means the pick-up mark is on.
  EXPECT_TRUE(handler.CopyAboveWithEnter());
  EXPECT_TRUE(handler.MarkPickUpOn());  // only 16 flags in the built-in line
  const PasteOptions& paste = handler.PasteFlags();
  std::string pasteText;
  // The flags are joined into one string of '1' and '0' in column order, so a failure shows the
  // whole pattern; it must match the [Klistra] line the layout test expects in the saved file.
  for (bool flag : paste) pasteText += flag ? '1' : '0';
  EXPECT_EQ(pasteText, "11100111111111111111111100");
}

// ---- reading files ----

TEST(ColHandlerLoadTest, UntidyFileKeepsWhatIsWellFormed) {
  // Loading by path through the constructor names the handler after the file once it is read.
  ColumnDefaults handler(kUntidyFixture);
  ASSERT_EQ(handler.FileName(), kUntidyFixture);

  const std::vector<TranslateCase> translations = {
      {"1", kFieldType, "a"},
      {"a", kFieldType, "Y"},  // the last pair of an equal key counts
      {"x", kFieldType, "x"},  // that pair came before any column line
      {"utan v\xE4rde", kFieldType, "utan v\xE4rde"},
      {"+", kFieldLitt, "+"},              // column not active
      {"\xF6", kFieldStlSort, "\xC5tta"},  // keys upper-cased the Swedish way
      {"1", kFieldStlSort, "1"},           // the built-in pairs are gone
      {"1", kFieldNoGrps, "1"},
  };
  for (const TranslateCase& c : translations) {
    EXPECT_EQ(handler.TranslateCell(c.typed, c.column), c.expected)
        << c.typed << " in " << c.column;
  }
  // Column 2 still carries a name after this load.
  EXPECT_EQ(handler.ColMap().Column(2).Name, "Littera");  // "[]1" is not a column line
  EXPECT_TRUE(handler.ColMap().Column(4).Name.empty());

  const std::vector<OpenCase> open = {
      {"SB", kFieldLength, true},                            // the last line of a type counts
      {"ZZ", kFieldLitt, false},  {"XY", kFieldLitt, true},  // too short
      {"QQ", kFieldLitt, true},                              // too long
      {"", kFieldEnd1, true},                                // no "_" line in this file
  };
  for (const OpenCase& c : open) {
    EXPECT_EQ(handler.IsColumnOpen(c.type, c.column), c.open) << c.type << " column " << c.column;
  }

  // "[Kopiera]111001011111110": 15 flags, so 16 is off and 17 on.
  const CopyOptions& copy = handler.CopyFlags();
  // Only the head-item flags are compared with the line's characters here; flags 16 and 17 are
  // checked through the two answers below.
  const std::string expectedHead = "111001011111110";
  for (int flag = 1; flag <= kCopyHeadItems; ++flag) {
    EXPECT_EQ(copy[static_cast<std::size_t>(flag - 1)],
              expectedHead[static_cast<std::size_t>(flag - 1)] == '1')
        << "flag " << flag;
  }
  EXPECT_TRUE(handler.CopyAboveWithEnter());
  EXPECT_TRUE(handler.MarkPickUpOn());
  // A fifth section is not read: only column 1 takes pasted text.
  for (int column = 1; column <= kRowFieldCount; ++column) {
    EXPECT_EQ(handler.PasteFlags()[static_cast<std::size_t>(column - 1)], column == 1) << column;
  }
}

// A copy line as written in section 3, and the two answers it must give.
struct CopyLineCase {
  const char* line;
  bool withEnter;
  bool markPickUp;
};

// Traced cases: "1110010111111101" has flag 16 on, so Enter does not copy, and no flag 17, so
// pick-up stays on; "11100101111111000" has 16 and 17 off, giving Enter on and pick-up off; an
// empty "[Kopiera]" line gives both on.
TEST(ColHandlerLoadTest, CopyLineSetsTheKeyAndMarkPickUp) {
  const std::vector<CopyLineCase> cases = {
      {"[Kopiera]111001011111110", true, true},
      {"[Kopiera]1110010111111101", false, true},
      {"[Kopiera]11100101111111000", true, false},
      {"[Kopiera]11100101111111011", false, true},
      {"[Kopiera]", true, true},
  };
  ScratchFolder dir;
  for (const CopyLineCase& c : cases) {
    // Each case rewrites the same file with the four section markers and the copy line in section
    // 3, as a saved file has them.
    std::string path = dir.Write("copy.txt", FileText({"%%1", "%%2", "%%3", c.line, "%%4"}));
    // A fresh handler per case keeps one case's flags from leaking into the next.
    ColumnDefaults handler;
    ASSERT_TRUE(handler.LoadDefaults(path)) << c.line;
    EXPECT_EQ(handler.CopyAboveWithEnter(), c.withEnter) << c.line;
    EXPECT_EQ(handler.MarkPickUpOn(), c.markPickUp) << c.line;
  }
}

// Lines without the bracket form are not copy or paste lines, so the flags loaded from the first
// file stay in force, while the column map and open columns of the second load replace the first.
TEST(ColHandlerLoadTest, ForeignCopyAndPasteLinesKeepTheFlagsInForce) {
  ScratchFolder dir;
  std::string first =
      dir.Write("first.txt", FileText({"%%1", "%%2", "%%3", "[Kopiera]00000000000000011", "%%4",
                                       "[Klistra]00000000000000000000000001"}));
  std::string second =
      dir.Write("second.txt", FileText({"%%1", "%%2", "%%3", "Kopiera 1111", "%%4"}));
  ColumnDefaults handler(first);
  CopyOptions copy = handler.CopyFlags();
  PasteOptions paste = handler.PasteFlags();
  ASSERT_TRUE(handler.LoadDefaults(second));
  EXPECT_EQ(handler.CopyFlags(), copy);
  EXPECT_EQ(handler.PasteFlags(), paste);
  // The first file's copy line has flag 16 on, and that flag is still in force after the second
  // load.
  EXPECT_FALSE(handler.CopyAboveWithEnter());
  // The column map and open columns are replaced, not kept.
  EXPECT_EQ(handler.TranslateCell("1", kFieldStlSort), "1");
  EXPECT_TRUE(handler.IsColumnOpen("SB", kFieldLength));
}

TEST(ColHandlerLoadTest, TwentySevenColumnsAndTwentyOnePairs) {
  std::vector<std::string> lines = {"%%1", "[k1]1"};
  // Column 1 gets P1..P19, then Z20 and Z21, so it holds 21 pairs in all.
  for (int pair = 1; pair <= 19; ++pair) lines.push_back(Concat({"P", std::to_string(pair), "=p"}));
  lines.push_back("Z20=last");
  lines.push_back("Z21=dropped");
  for (int column = 2; column <= 27; ++column) {
    lines.push_back("[k" + std::to_string(column) + "]1");
    lines.push_back("K=" + std::to_string(column));
  }
  lines.push_back("Q=27");  // after the 27th column line: belongs to no column
  ScratchFolder dir;
  ColumnDefaults handler(dir.Write("many.txt", FileText(lines)));
  ASSERT_EQ(handler.FileName(), dir.PathOf("many.txt"));
  // The typed "z20" finds the pair stored under "Z20", so keys match without regard to case; the
  // 20th pair is kept and the 21st dropped.
  EXPECT_EQ(handler.TranslateCell("z20", 1), "last");
  EXPECT_EQ(handler.TranslateCell("z21", 1), "z21");
  EXPECT_EQ(handler.ColMap().Column(26).Name, "k26");
  EXPECT_EQ(handler.TranslateCell("k", 26), "26");
  // The Q pair follows the 27th column line, so no column holds it and column 26 has no key "q".
  EXPECT_EQ(handler.TranslateCell("q", 26), "q");
}

TEST(ColHandlerLoadTest, LongValuesAreCutAtOneHundred) {
  // A value of 120 characters must come back as its first 100.
  const std::string longValue(120, 'v');
  ScratchFolder dir;
  // A file with only section %%1 and one column line is enough to load.
  ColumnDefaults handler(dir.Write("long.txt", FileText({"%%1", "[Typ]1", "L=" + longValue})));
  EXPECT_EQ(handler.TranslateCell("l", kFieldType), std::string(100, 'v'));
}

TEST(ColHandlerLoadTest, MissingFileGivesTheBuiltInDefaults) {
  ScratchFolder dir;
  ColumnDefaults handler(kUntidyFixture);
  // A missing file is not a failure: the load succeeds and falls back to the built-in set and
  // name, even though the handler held the untidy file before.
  ASSERT_TRUE(handler.LoadDefaults(dir.PathOf("not-there.txt")));
  EXPECT_EQ(handler.FileName(), "Defaults");
  EXPECT_EQ(handler.TranslateCell("1", kFieldStlSort), "K500C-T");
}

TEST(ColHandlerLoadTest, UnreadableFileKeepsTheSettings) {
  ScratchFolder dir;
  ColumnDefaults handler(kUntidyFixture);
  // All four settings are copied before the failing load, so the checks below can show that none
  // of them changed.
  const ColumnMapInfo colMap = handler.ColMap();
  const ColumnValidity colValid = handler.OpenColumns();
  const CopyOptions copy = handler.CopyFlags();
  const PasteOptions paste = handler.PasteFlags();

  // Unlike a missing file, a file that exists but cannot be read makes LoadDefaults return false
  // and leaves the name and every setting as they were.
  EXPECT_FALSE(handler.LoadDefaults(dir.Path().string()));  // a folder cannot be read

  EXPECT_EQ(handler.FileName(), kUntidyFixture);
  EXPECT_EQ(handler.ColMap(), colMap);
  EXPECT_EQ(handler.OpenColumns(), colValid);
  EXPECT_EQ(handler.CopyFlags(), copy);
  EXPECT_EQ(handler.PasteFlags(), paste);
}

// ---- saving ----

TEST(ColHandlerSaveTest, RoundTripKeepsEverything) {
  ColumnDefaults handler;
  ColumnMapInfo colMap = handler.ColMap();
  colMap.Column(4).Name = "";  // an unnamed column must not shift the columns after it
  colMap.Column(4).Active = true;
  // A key and value with non-ASCII bytes and a backslash check that these survive being written
  // and read back.
  colMap.Column(4).Pairs[0] = {"\xC4", "\xE5tta\\\xF6"};
  colMap.Column(25).Pairs[0] = {"K", "Konstr del 1"};
  handler.SetColMap(colMap);
  ColumnValidity colValid = handler.OpenColumns();
  // The type name is passed padded with blanks; AddOpenType returns true when it found a free
  // slot.
  ASSERT_TRUE(ColumnDefaults::AddOpenType(" \xe5x ", colValid));
  handler.SetOpenColumns(colValid);
  CopyOptions copy = handler.CopyFlags();
  // Flag constants count from 1 while the array counts from 0.
  copy[kCopyFlagF12 - 1] = true;
  handler.SetCopyFlags(copy);

  ScratchFolder dir;
  const std::string path = dir.PathOf("mine.txt");
  // Saving under a path also renames the handler to that path.
  ASSERT_TRUE(handler.SaveDefaults(path));
  EXPECT_EQ(handler.FileName(), path);

  ColumnDefaults reread(path);
  ASSERT_EQ(reread.FileName(), path);
  // The unnamed column comes back with a name, so for column 4 only the pairs are compared; every
  // other column must match in full.
  EXPECT_FALSE(reread.ColMap().Column(4).Name.empty());
  for (int column = 1; column <= kRowFieldCount; ++column) {
    if (column == 4) continue;
    EXPECT_EQ(reread.ColMap().Column(column), handler.ColMap().Column(column)) << column;
  }
  EXPECT_EQ(reread.ColMap().Column(4).Pairs, handler.ColMap().Column(4).Pairs);
  EXPECT_EQ(reread.TranslateCell("\xE4", 4), "\xE5tta\\\xF6");
  EXPECT_EQ(reread.OpenColumns(), handler.OpenColumns());
  EXPECT_EQ(reread.CopyFlags(), handler.CopyFlags());
  EXPECT_EQ(reread.PasteFlags(), handler.PasteFlags());
  // The flag set above survives the round trip, and the reread handler answers false where the
  // built-in one answers true.
  EXPECT_FALSE(reread.CopyAboveWithEnter());
}

// The saved form is CR LF lines: section %%1 holds "[name]active" column lines, each followed by
// its key=value pairs; %%2 holds the type lines, with codes padded to three characters and one
// digit per column; %%3 holds the copy line and %%4 ends the file with the paste line.
TEST(ColHandlerSaveTest, WritesTheFileLayout) {
  ColumnDefaults handler;
  ScratchFolder dir;
  const std::string path = dir.PathOf("layout.txt");
  ASSERT_TRUE(handler.SaveDefaults(path));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  // rfind with start 0 returning 0 checks that the bytes begin with this text.
  EXPECT_EQ(bytes.rfind("%%1\r\n[Typ]1\r\n1=A\r\n2=B\r\n", 0), 0u);
  EXPECT_NE(bytes.find("\r\n[Grupper]0\r\n[St/Gr]1\r\nG=DIFF\\/GR\r\nS=DIFF\\/ST\r\n[Totalt]0\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("\r\n[\xC4nde 1]1\r\n1=L\r\n"), std::string::npos);
  // The "_" line comes first in section 2, padded like any other type code.
  EXPECT_NE(bytes.find("\r\n%%2\r\n[_  ]11111111000000000000000011\r\n[A  ]"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n[SB ]11111110011110000111111011\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n[TXT]10000000011111111111111111\r\n"),
            std::string::npos);  // column 1 written open
  const std::string tail =
      "\r\n%%3\r\n[Kopiera]11100101111111001\r\n%%4\r\n[Klistra]11100111111111111111111100\r\n";
  // Checking the size first keeps substr from throwing when the file is shorter than the expected
  // tail.
  ASSERT_GE(bytes.size(), tail.size());
  EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
}

TEST(ColHandlerSaveTest, BuiltInDefaultsCannotBeWritten) {
  CollectedMessages messages;
  // An empty path with a message sink gives the built-in set and collects the messages the handler
  // shows.
  ColumnDefaults handler("", messages);
  // Saving with no path targets the current name "Defaults", which is refused like the explicit
  // name below; each refusal adds one message and no such file appears in the working folder.
  EXPECT_FALSE(handler.SaveDefaults());
  EXPECT_FALSE(handler.SaveDefaults("Defaults"));
  EXPECT_EQ(messages.texts,
            (std::vector<std::string>{"Ej möjligt att skriva till förvalsfilen!!",
                                      "Ej möjligt att skriva till förvalsfilen!!"}));
  EXPECT_FALSE(fs::exists("Defaults"));
}

TEST(ColHandlerSaveTest, FailedSaveKeepsTheName) {
  ScratchFolder dir;
  ColumnDefaults handler(kUntidyFixture);
  // The target folder does not exist, so the save fails, the handler keeps its old name, and
  // SaveError reports the system error with its errno name.
  EXPECT_FALSE(handler.SaveDefaults(dir.PathOf("no-such-folder/mine.txt")));
  EXPECT_EQ(handler.FileName(), kUntidyFixture);
  EXPECT_EQ(handler.SaveError(), "Mappen eller filen finns inte (ENOENT)");
}

TEST(ColHandlerSaveTest, AddOpenTypeTakesTheFirstFreeSlot) {
  ColumnValidity table;
  table[0].Name = "A";
  table[2].Name = "C";
  // Traced: " xyzw" is cut to " xy", trimmed to "xy" and upper-cased to "XY", which goes into the
  // empty slot between A and C.
  EXPECT_TRUE(ColumnDefaults::AddOpenType(" xyzw", table));  // first 3 characters, then trimmed
  EXPECT_EQ(table[1].Name, "XY");
  EXPECT_TRUE(ColumnDefaults::AddOpenType("A", table));  // no check for a name already there
  EXPECT_EQ(table[3].Name, "A");
  // A name that is blank after trimming is refused.
  EXPECT_FALSE(ColumnDefaults::AddOpenType("   ", table));
  // Assigning a single character gives every slot a name, leaving no free slot.
  for (ColumnRecord& rec : table) rec.Name = 'Q';
  EXPECT_FALSE(ColumnDefaults::AddOpenType("N", table));
}

// ---- page heads ----

SchedulePage HeadFilled() {
  // Each head field gets a distinct text "h<index>", and the concrete values and SelLastRow get
  // non-zero values, so each carried item can be seen in the copy.
  SchedulePage page;
  for (int index = 0; index < kHeadFieldCount; ++index)
    SetHeadField(page, index, Concat({"h", std::to_string(index)}));
  page.ConcreteCoverFactor10 = 25;
  page.ConcreteFctk10 = 30;
  page.SelLastRow = 7;
  return page;
}

// With copyAll false only the fields of set flags are carried, plus the two concrete values, but
// never SelLastRow; with copyAll true every field is carried except FortNo and HeadSpare.
TEST(ColHandlerHeadTest, CopiesTheFlaggedItemsAndTheConcreteValues) {
  ColumnDefaults handler;
  // Brace initialization clears every flag before the two are set.
  CopyOptions flags{};
  flags[0] = true;   // company lines
  flags[12] = true;  // drawing
  handler.SetCopyFlags(flags);
  const SchedulePage source = HeadFilled();

  SchedulePage dest;
  handler.CopyHead(source, dest, false);
  for (int index = 0; index < kHeadFieldCount; ++index) {
    std::string_view name = HeadFieldName(index);
    // The first flag carries every field whose name begins with "HeadText", and flag 13 carries
    // the drawing.
    bool carried = name.starts_with("HeadText") || name == "Drawing";
    EXPECT_EQ(HeadFieldText(dest, index), carried ? HeadFieldText(source, index) : "") << name;
  }
  EXPECT_EQ(dest.ConcreteCoverFactor10, 25);
  EXPECT_EQ(dest.ConcreteFctk10, 30);
  EXPECT_EQ(dest.SelLastRow, 0);

  SchedulePage all;
  handler.CopyHead(source, all, true);
  for (int index = 0; index < kHeadFieldCount; ++index) {
    std::string_view name = HeadFieldName(index);
    bool never = name == "FortNo" || name == "HeadSpare";
    EXPECT_EQ(HeadFieldText(all, index), never ? "" : HeadFieldText(source, index)) << name;
  }
}

// ---- pasting ----

std::string RowText(const ScheduleRow& row, int from, int to) {
  // Cells are joined with '|', so an empty cell shows as two bars side by side.
  std::string text;
  for (int column = from; column <= to; ++column) {
    text += std::string(RowFieldText(row, column));
    if (column < to) text += '|';
  }
  return text;
}

// One paste: start cell, clipboard text, expected end of the selected block, and the row to check
// with its first nine cells.
struct PasteCase {
  const char* name;
  int firstRow;
  int firstCol;
  std::string text;
  int lastRow;
  int lastCol;
  int checkRow;
  std::string cells1to9;  // row `checkRow`, columns 1..9 after the paste
};

// Every cell starts as "x", so emptied cells show apart from untouched ones. Traced first case:
// five fields starting at column 1 fill columns 1, 2, 3, 6 and 7, columns 4 and 5 take no pasted
// text and are emptied, and the block ends at column 7; the trailing CR LF adds no row.
TEST(ColHandlerPasteTest, LaysFieldsOverThePasteColumns) {
  const std::vector<PasteCase> cases = {
      {"five fields at column 1", 1, 1, "AB\t12\tK500C-T\t40\t16\r\n", 1, 7, 1,
       "AB|12|K500C-T|||40|16|x|x"},
      {"three fields at column 3", 1, 3, "B500B\t8\t10", 1, 7, 1, "x|x|B500B|||8|10|x|x"},
      {"blanks trimmed, field cut", 2, 1, " ABCD \t 1a ", 2, 2, 2, "ABC|1a|x|x|x|x|x|x|x"},
      {"short second line", 1, 1, "A\tB\tC\r\nD", 2, 3, 2, "D|||x|x|x|x|x|x"},
      // The widest line sets the block: no field is cut, no old value stays beside it.
      {"longer second line keeps its fields", 1, 1, "A\r\nB\tC\tD", 2, 3, 2, "B|C|D|x|x|x|x|x|x"},
      {"and empties the short line's rest", 1, 1, "A\r\nB\tC\tD", 2, 3, 1, "A|||x|x|x|x|x|x"},
      {"starts on a closed column", 3, 4, "7\t9", 3, 7, 3, "x|x|x|||7|9|x|x"},
      {"empty middle field", 1, 1, "A\t\tC", 1, 3, 1, "A||C|x|x|x|x|x|x"},
  };
  ColumnDefaults handler;
  for (const PasteCase& c : cases) {
    SchedulePage page;
    // Fill the whole page so any cell the paste does not reach keeps its "x".
    for (int r = 1; r <= kRowsPerPage; ++r) {
      for (int column = 1; column <= kRowFieldCount; ++column)
        SetRowField(page.Row(r), column, "x");
    }
    page.SelFirstRow = c.firstRow;
    page.SelFirstCol = c.firstCol;
    // A successful paste also moves the selection end to the block's last row and column.
    ASSERT_TRUE(handler.PasteFromClipboard(page, c.text)) << c.name;
    EXPECT_EQ(page.SelLastRow, c.lastRow) << c.name;
    EXPECT_EQ(page.SelLastCol, c.lastCol) << c.name;
    EXPECT_EQ(RowText(page.Row(c.checkRow), 1, 9), c.cells1to9) << c.name;
  }
}

TEST(ColHandlerPasteTest, ExtraFieldsAreDroppedAtColumn26) {
  ColumnDefaults handler;
  SchedulePage page;
  page.SelFirstRow = 1;
  page.SelFirstCol = 20;
  PasteLeftOut leftOut;
  // Eight fields from column 20: v, s, t, u and R fill columns 20..24, columns 25 and 26 are
  // emptied, and K, r and extra are counted as left out.
  ASSERT_TRUE(handler.PasteFromClipboard(page, "v\ts\tt\tu\tR\tK\tr\textra", &leftOut));
  EXPECT_EQ(page.SelLastCol, 26);
  // Columns 25 and 26 take no pasted text: they are emptied and the rest is dropped.
  EXPECT_EQ(RowText(page.Row(1), 20, 26), "v|s|t|u|R||");
  // The page is fresh, so columns 1..19 are empty: nineteen empty cells give eighteen bars.
  EXPECT_EQ(RowText(page.Row(1), 1, 19), std::string(18, '|'));
  // ... and the user is told how many fields found no place.
  EXPECT_EQ(leftOut.fields, 3);
  EXPECT_EQ(leftOut.lines, 0);
  // A count of left-out fields gives one note naming the number.
  const std::vector<std::string> notes = ColumnDefaults::LeftOutNotes(leftOut);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("3 fält"), std::string::npos) << notes[0];
  // A longer second line reaches as far.
  SchedulePage second;
  second.SelFirstRow = 1;
  second.SelFirstCol = 20;
  // The second line's six fields reach column 26 as well; only K finds no place, and the count is
  // 1, not added to the earlier 3.
  ASSERT_TRUE(handler.PasteFromClipboard(second, "v\r\nv\ts\tt\tu\tR\tK", &leftOut));
  EXPECT_EQ(second.SelLastCol, 26);
  EXPECT_EQ(leftOut.fields, 1);
}

TEST(ColHandlerPasteTest, ThirtyLinesFromRowFiveFillToRowTwenty) {
  std::string text;
  for (int line = 1; line <= 30; ++line) text += Concat({"T", std::to_string(line), "\r\n"});
  ColumnDefaults handler;
  SchedulePage page;
  page.SelFirstRow = 5;
  page.SelFirstCol = 1;
  PasteLeftOut leftOut;
  // The extra CR LF puts a blank line after T30.
  ASSERT_TRUE(handler.PasteFromClipboard(page, text + "\r\n", &leftOut));
  // Rows 5..20 take T1..T16, sixteen lines, so the block ends on row 20 and the fourteen lines
  // after it are left out.
  EXPECT_EQ(page.SelLastRow, 20);
  EXPECT_EQ(page.SelLastCol, 1);
  EXPECT_EQ(page.Row(5).Type, "T1");
  EXPECT_EQ(page.Row(20).Type, "T16");
  EXPECT_TRUE(page.Row(4).Type.empty());
  // Lines T17..T30 are left out and said to be; the blank line at the end is nothing.
  EXPECT_EQ(leftOut.lines, 14);
  EXPECT_EQ(leftOut.fields, 0);
  EXPECT_EQ(ColumnDefaults::LeftOutNotes(leftOut).size(), 1u);
  // An empty record of left-out counts gives no notes.
  EXPECT_TRUE(ColumnDefaults::LeftOutNotes({}).empty());
}

TEST(ColHandlerPasteTest, NoTextOrABadStart) {
  ColumnDefaults handler;
  SchedulePage page;
  page.SelFirstRow = 3;
  page.SelFirstCol = 2;
  page.SelLastRow = 9;
  // Empty text succeeds and leaves the selection as it was.
  EXPECT_TRUE(handler.PasteFromClipboard(page, ""));
  EXPECT_EQ(page.SelLastRow, 9);
  page.SelFirstCol = 0;
  // A start column of 0 or a start row of 21 lies outside the page, and the paste fails.
  EXPECT_FALSE(handler.PasteFromClipboard(page, "A"));
  page.SelFirstCol = 1;
  page.SelFirstRow = 21;
  EXPECT_FALSE(handler.PasteFromClipboard(page, "A"));
}

// A VBB spreadsheet line from field number -> text.
std::string VbbLine(const std::vector<std::pair<int, std::string>>& fields) {
  // The line always has 32 cells, 31 tabs; field numbers count from 1 and unlisted fields stay
  // empty.
  std::vector<std::string> cells(32);
  for (const auto& [number, text] : fields) cells[static_cast<std::size_t>(number - 1)] = text;
  std::string line;
  // A tab goes before every cell but the first.
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  return line;
}

TEST(ColHandlerPasteTest, VbbPage) {
  std::vector<std::string> lines(27);
  lines[0] = VbbLine({{1, "B"},
                      {3, "1"},
                      {4, "a"},
                      {5, "- || -"},
                      {6, "2"},
                      {7, "5"},
                      {8, "10"},
                      {10, "12"},
                      {11, "3450"},
                      {14, "L"},
                      {15, "1200"},
                      {16, "800"},
                      {22, "M"},
                      {29, "BY"},
                      {30, "V\xE4gg 1"},
                      {31, "A"}});
  lines[1] =
      VbbLine({{1, "C"}, {3, "2"}, {5, "K500C-T"}, {6, "DIFF/GR"}, {7, "3"}, {8, "4"}, {10, "10"}});
  lines[2] = VbbLine(
      {{1, "C"}, {3, "3"}, {5, "- || -"}, {6, "4"}, {7, "2"}, {8, "8"}, {9, "9"}, {10, "10"}});
  lines[3] = VbbLine({{1, "AV"}, {3, "4"}, {4, "bcdefghijk"}, {5, "K500C-T"}});
  for (int object = 0; object < 4; ++object)
    lines[static_cast<std::size_t>(21 + object)] =
        VbbLine({{26, "Objekt " + std::to_string(object + 1)}});
  lines[26] = VbbLine({{1, "ABC"},
                       {6, "DEF"},
                       {10, "2024-01-02"},
                       {14, "2024-02-03"},
                       {17, "P-77"},
                       {19, "R-100"},
                       {23, "TB1"},
                       {26, "K-05"},
                       {27, "spare"},
                       {32, "B"}});
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";

  ColumnDefaults handler;
  SchedulePage page;
  page.Row(20).Type = "OLD";
  // Row 20 gets a type and a kind so the test can show that its empty input line clears both.
  page.Row(20).RowKind = kKindBentBar;
  ASSERT_TRUE(handler.PasteVBBPage(page, text));

  EXPECT_EQ(page.SelFirstRow, 1);
  EXPECT_EQ(page.SelLastRow, 20);
  EXPECT_EQ(page.SelFirstCol, 1);
  EXPECT_EQ(page.SelLastCol, 25);
  // Traced for row 1: fields 3 and 4 join into "1a" in column 2, and "- || -" with no row above
  // becomes "***"; fields 6, 7, 8 and 10 fill columns 4..7, and field 14 lands in column 9.
  EXPECT_EQ(RowText(page.Row(1), 1, 10), "B|1a|***|2|5|10|12||L|1200");
  EXPECT_EQ(RowText(page.Row(1), 11, 26), "800||||||M|||||||BY|V\xE4gg 1|A");
  EXPECT_EQ(RowText(page.Row(2), 1, 8), "C|2|K500C-T||DIFF|/GR|10|");  // a difference row
  // Here "- || -" repeats the steel grade of the row above.
  EXPECT_EQ(RowText(page.Row(3), 1, 8), "C|+|K500C-T|4|2|9|10|");      // the row under it
  EXPECT_EQ(page.Row(4).Litt, "4bcdefghij");                           // cut to the mark's capacity
  EXPECT_TRUE(page.Row(20).Type.empty());
  EXPECT_EQ(page.Row(20).RowKind, 0);

  // Object lines and head fields come from the lines that follow the rows, not from any schedule
  // row.
  EXPECT_EQ(page.ObjectRow1, "Objekt 1");
  EXPECT_EQ(page.ObjectRow4, "Objekt 4");
  EXPECT_EQ(page.DesignedBy, "ABC");
  EXPECT_EQ(page.CheckedBy, "DEF");
  EXPECT_EQ(page.Date, "2024-01-02");
  EXPECT_EQ(page.DateRev, "2024-02-03");
  EXPECT_EQ(page.ProjectNo, "P-77");
  EXPECT_EQ(page.Drawing, "R-100");
  EXPECT_EQ(page.TypePage, "TB1");
  EXPECT_EQ(page.FortNo, "K-05");
  EXPECT_EQ(page.HeadSpare, "spare");
  EXPECT_EQ(page.PageRevision, "B");
}

TEST(ColHandlerPasteTest, VbbPageWithoutTextSetsOnlyTheBlock) {
  ColumnDefaults handler;
  SchedulePage page;
  page.Row(1).Type = "A";
  // With no text only the block is set; the rows keep their content.
  ASSERT_TRUE(handler.PasteVBBPage(page, ""));
  EXPECT_EQ(page.SelLastCol, 25);
  EXPECT_EQ(page.Row(1).Type, "A");
}

}  // namespace
}  // namespace koltra
