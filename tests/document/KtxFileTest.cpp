// Tests of the KTX text schedule file: the line layout, quoting and weights,
// tolerant reading, the version tag, blocks and tails, and safe saving.
#include "document/KtxFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "../FileSizeLimit.h"
#include "../ScratchFolder.h"
#include "core/Concat.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Exact texts expected from loading: an older version tag, no readable version tag, a blank page
// number, and a document already holding as many pages as allowed.
constexpr const char* kOldVersionMessage =
    "Tyvärr, indata måste vara skapad med Koltra version 2.0 eller senare!";
constexpr const char* kNoVersionMessage = "Fel textfil, versioninfo saknas!";
constexpr const char* kBlankMessage = "Förteckningsnumret får ej vara blankt!";
constexpr const char* kNoRoomMessage = "Fler sidor tillåts ej!";

// An unused row as WritePage writes it: 26 empty text items, then kind 0, weight .0000000 and the
// two load sizes 0, each item followed by a comma.
const std::string kEmptyRowLine = std::string(26, ',') + "0,.0000000,0,0,";

// A page as a user fills it: shapes, marks, a difference group, remarks with
// blanks and Swedish letters, weights.
SchedulePage SamplePage(std::string_view fortNo) {
  // Row 2 is a per-group difference row, and row 5 has a lower-case type that writing turns into
  // "AB".
  SchedulePage page;
  page.FortNo = fortNo;
  page.ObjectRow1 = "Bro \"Norr\", etapp 2";
  page.Date = "2024-05-01";
  page.DesignedBy = "K\xC5L";
  page.Colour1 = "Gr\xE5";
  ScheduleRow& bent = page.Row(1);
  bent.Type = "B";
  bent.Litt = "12a";
  bent.StlSort = "B500B";
  bent.NoGrps = "2";
  bent.NoStpGrp = "5";
  bent.Total = "10";
  bent.Dim = "12";
  bent.Length = "2450";
  bent.A = "1000";
  bent.B = "450";
  bent.Remarks = "V\xE4gg 1, norr";
  bent.Weight = 2.1756;
  bent.RowKind = 3100000;
  bent.LoadLength = 1000;
  bent.LoadWidth = 450;
  page.Row(2).NoGrps = "4";
  page.Row(2).NoStpGrp = "DIFF";
  page.Row(2).Total = "/GR";
  page.Row(2).RowKind = 3310000;
  page.Row(5).Type = "ab";
  page.Row(5).Litt = "7";
  page.Row(5).Weight = 0.5;
  page.Row(9).Remarks = "\"Citat\"";
  page.Row(9).Revision = "B";
  return page;
}

// The bytes a save writes: each page's lines from WritePage, each ended by CR LF, as
// SavingThroughALinkWritesTheFileItNames confirms for one page.
std::string DocumentBytes(const std::vector<SchedulePage>& pages) {
  std::string bytes;
  Texts lines;
  for (const SchedulePage& page : pages) {
    ktx::WritePage(page, lines);
    for (const std::string& line : lines) bytes += line + "\r\n";
  }
  return bytes;
}

// Replaces non-overlapping matches from left to right, copying the text between them unchanged.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(from, start)) != std::string::npos;
       start = at + from.size()) {
    result.append(text, start, at - start);
    result += to;
  }
  result.append(text, start);
  return result;
}

// Each search starts one past the last match, so overlapping matches are counted too.
std::size_t CountOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

using test::ReadBytes;

// The scratch-folder base supplies `dir`, Write and PathOf; `handler` reports through `messages`.
class KtxFileTest : public test::ScratchFolderTest {
 protected:
  Texts Numbers(const PageHandler& pages) const {
    Texts list;
    pages.FortNoList(list);
    return list;
  }

  CollectedMessages messages;
  PageHandler handler{messages};
};

TEST_F(KtxFileTest, WritePageLaysOutRowsAndHead) {
  SchedulePage page;
  ScheduleRow& row = page.Row(1);
  row.Type = "b\xE5";  // upper-cased when written
  row.Litt = "1a";
  row.StlSort = "B500B";
  row.NoGrps = "2";
  row.NoStpGrp = "5";
  row.Total = "10";
  row.Dim = "12";
  row.Length = "2450";
  row.A = "1000";
  row.B = "450";
  row.Remarks = "V\xE4gg 1";
  row.Weight = 2.1756;
  row.RowKind = 3100000;
  row.LoadLength = 1000;
  row.LoadWidth = 450;
  row.Calculated = false;  // neither of these three is carried
  row.RowNote = "note";
  row.RadiusControl = "OK";
  page.HeadText1 = "Koltra AB";
  page.ObjectRow1 = "Bro \"Norr\"";
  page.Date = "2024-05-01";
  page.ProjectNo = "P-17";
  page.Colour1 = "Gr\xE5";
  page.FortNo = "12";
  page.PageRevision = "A";
  Texts lines = {"left over"};

  // The left-over line is gone afterwards, because WritePage replaces the vector's contents.
  EXPECT_TRUE(ktx::WritePage(page, lines));

  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], "KSP200");
  // Items holding a blank, like the remark, are quoted and the others are not; the weight has
  // seven decimals.
  EXPECT_EQ(lines[1],
            "B\xC5,1a,B500B,2,5,10,12,2450,,1000,450,,,,,,,,,,,,,,\"V\xE4gg 1\",,3100000,2.1756000,"
            "1000,450,");
  for (int i = 2; i <= 20; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], kEmptyRowLine) << i;
  // A quote inside a quoted item is doubled, so Bro "Norr" is written as "Bro ""Norr""".
  EXPECT_EQ(lines[21],
            "\"Koltra AB\",,,,\"Bro \"\"Norr\"\"\",,,,2024-05-01,,P-17,Gr\xE5,,,,,,12,,A,");
}

TEST_F(KtxFileTest, WeightsHaveSevenDecimalsAndNoLeadingZero) {
  // Zeros before the point are dropped, also after a minus; a tiny negative rounds to ".0000000"
  // with no sign; NaN and infinity are written as zero; further decimals are rounded to seven. The
  // largest double has 309 digits before the point, so with the point and seven decimals it takes
  // 317 characters.
  const std::vector<std::pair<double, const char*>> cases = {
      {0.0, ".0000000"},
      {0.5, ".5000000"},
      {12.3456789, "12.3456789"},
      {-0.5, "-.5000000"},
      {1.0, "1.0000000"},
      {2.1756, "2.1756000"},
      {1234.56789012, "1234.5678901"},
      {-0.00000001, ".0000000"},
      {std::numeric_limits<double>::quiet_NaN(), ".0000000"},
      {std::numeric_limits<double>::infinity(), ".0000000"},
  };
  for (const auto& [weight, expected] : cases) {
    SCOPED_TRACE(weight);
    EXPECT_EQ(ktx::FormatWeight(weight), expected);
    SchedulePage page;
    page.Row(1).Weight = weight;
    Texts lines;
    ktx::WritePage(page, lines);
    SchedulePage read;
    // Each weight must read back to the same text.
    ASSERT_TRUE(ktx::ReadPage(read, lines));
    EXPECT_EQ(ktx::FormatWeight(read.Row(1).Weight), expected);
  }
  // The largest weight a file can carry still fits.
  EXPECT_EQ(ktx::FormatWeight(std::numeric_limits<double>::max()).size(), 309u + 8u);
}

TEST_F(KtxFileTest, AwkwardItemsComeBackUnchanged) {
  // A comma, quotes, a leading blank, a tab, high bytes and an embedded NUL must each survive a
  // write and a read.
  const std::vector<std::pair<int, std::string>> cases = {
      {kFieldRemarks, "V\xE4gg 1"},
      {kFieldLitt, "1,2"},
      {kFieldLitt, "a\"b"},
      {kFieldRemarks, "\""},
      {kFieldRemarks, " leading"},
      {kFieldRemarks, "tab\there"},
      {kFieldRemarks, "\x80\xF6\xFF"},
      {kFieldRemarks, std::string("nul\0byte", 8)},
      {kFieldRevision, ","},
      {kFieldR, "\"\""},
  };
  for (const auto& [no, value] : cases) {
    SCOPED_TRACE(std::string(RowFieldName(no)) + " = " + value);
    SchedulePage page;
    SetRowField(page.Row(5), no, value);
    page.Row(5).Weight = 1.25;
    Texts lines;
    ktx::WritePage(page, lines);
    SchedulePage read;

    ASSERT_TRUE(ktx::ReadPage(read, lines));

    EXPECT_EQ(RowFieldText(read.Row(5), no), value);
    EXPECT_EQ(read.Row(5).Weight, 1.25);  // the items after it are still in place
  }
}

TEST_F(KtxFileTest, ReadingTakesQuotedItemsCommaWeightsAndCutsLongMarks) {
  // The fixture writes one weight with a decimal comma and a Litt longer than ten characters.
  const std::string path = KOLTRA_FIXTURES_DIR "/quoted_items.ktx";
  ASSERT_TRUE(handler.LoadFromFile(path));

  ASSERT_EQ(handler.PageCount(), 1);
  const SchedulePage& page = handler.PageAt(1);
  EXPECT_EQ(page.Row(1).Litt, "1,2");
  EXPECT_EQ(page.Row(1).Remarks, "V\xE4gg \"A\"");
  EXPECT_DOUBLE_EQ(page.Row(1).Weight, 12.3456789);  // written as "12,3456789"
  EXPECT_EQ(page.Row(1).RowKind, 3100000);
  EXPECT_EQ(page.Row(1).LoadLength, 1000);
  EXPECT_EQ(page.Row(1).LoadWidth, 450);
  EXPECT_EQ(page.Row(2).Type, "ab");  // kept as written
  // A Litt longer than ten characters is cut to its first ten.
  EXPECT_EQ(page.Row(2).Litt, "1234567890");
  EXPECT_DOUBLE_EQ(page.Row(2).Weight, 9.47);
  // Blanks before items are skipped; the fields a short line lacks stay empty.
  EXPECT_EQ(page.Row(3).Type, "C");
  EXPECT_EQ(page.Row(3).Litt, "7");
  EXPECT_EQ(page.Row(3).StlSort, "B500B");
  EXPECT_TRUE(page.Row(3).Total.empty());
  EXPECT_EQ(page.HeadText1, "Koltra AB");
  EXPECT_EQ(page.ObjectRow1, "Bro \"Norr\"");
  EXPECT_EQ(page.FortNo, "12");
  EXPECT_EQ(page.PageRevision, "A");
  // These two are set by the load, as they are for every page in
  // BlocksAreAddedOneByOneInOrderOfNumber.
  EXPECT_EQ(page.ConcreteCoverFactor10, 15);
  EXPECT_EQ(page.ConcreteFctk10, 17);
  EXPECT_TRUE(messages.texts.empty());
  // A successful full load names the document after the file.
  EXPECT_EQ(handler.FileName, path);
}

TEST_F(KtxFileTest, ReadPageWantsExactly22Lines) {
  Texts lines;
  ktx::WritePage(SamplePage("1"), lines);
  SchedulePage page = SamplePage("untouched");
  for (std::size_t count : {21u, 23u, 0u}) {
    Texts wrong = lines;
    // Truncates to 21 lines, pads to 23 with an empty row line, or empties the list; each count is
    // refused before the page changes.
    wrong.resize(count, kEmptyRowLine);
    EXPECT_FALSE(ktx::ReadPage(page, wrong)) << count;
    EXPECT_EQ(page.FortNo, "untouched");
    EXPECT_EQ(page.Row(1).Litt, "12a");
  }
}

TEST_F(KtxFileTest, ReadPageReplacesEveryCarriedField) {
  Texts lines;
  ktx::WritePage(SamplePage("1"), lines);
  // A row line with only two items.
  lines[2] = "C,5";  // row 2 with too few items
  SchedulePage page = SamplePage("old");
  page.Row(2).Dim = "16";
  page.Row(2).Weight = 3.5;
  page.Row(1).RadiusControl = "Skriven";
  page.Row(1).RowNote = "kept";
  page.PageFlag = true;

  ASSERT_TRUE(ktx::ReadPage(page, lines));

  // Items the short line lacks become empty and its weight 0, so nothing of the page's old row 2
  // remains.
  EXPECT_EQ(page.Row(2).Type, "C");
  EXPECT_EQ(page.Row(2).Litt, "5");
  EXPECT_TRUE(page.Row(2).Dim.empty());
  EXPECT_TRUE(page.Row(2).NoStpGrp.empty());
  EXPECT_EQ(page.Row(2).Weight, 0.0);
  EXPECT_EQ(page.Row(5).Type, "AB");  // the rows after it are read as usual
  EXPECT_EQ(page.FortNo, "1");
  // RadiusControl and PageFlag are reset by the read, although the file holds neither.
  EXPECT_TRUE(page.Row(1).RadiusControl.empty());
  EXPECT_EQ(page.Row(1).RowNote, "kept");  // not carried by the file
  EXPECT_FALSE(page.PageFlag);
}

struct VersionCase {
  const char* firstLine;
  bool loads;
  const char* message;  // null: none
};

TEST_F(KtxFileTest, TheFirstLineMustCarryVersion200OrLater) {
  // The lines of one sample page without its version line, so each case supplies its own first
  // line.
  std::string pageLines = DocumentBytes({SamplePage("1")}).substr(std::string("KSP200\r\n").size());
  // Blanks around the tag are ignored and a later version loads; a lower version gives the
  // old-version message, while a wrong length or lower case counts as no tag at all.
  const std::vector<VersionCase> cases = {
      {"KSP200", true, nullptr},
      {"  KSP200  ", true, nullptr},
      {"\tKSP200", true, nullptr},
      {"KSP300", true, nullptr},
      {"KSP199", false, kOldVersionMessage},
      {"KSP100", false, kOldVersionMessage},
      {"KSP20", false, kNoVersionMessage},
      {"KSP2000", false, kNoVersionMessage},
      {"ksp200", false, kNoVersionMessage},
      {"Litt,Typ,Dim", false, kNoVersionMessage},
      {"", false, kNoVersionMessage},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(std::string("first line: ") + c.firstLine);
    CollectedMessages caseMessages;
    PageHandler pages(caseMessages);
    // A failed load clears this name; a successful one replaces it with the path.
    pages.FileName = "earlier.ktx";
    std::string path = Write("version.ktx", std::string(c.firstLine) + "\r\n" + pageLines);

    EXPECT_EQ(pages.LoadFromFile(path), c.loads);

    EXPECT_EQ(pages.PageCount(), c.loads ? 1 : 0);
    EXPECT_EQ(caseMessages.texts, c.message ? Texts{c.message} : Texts{});
    EXPECT_EQ(pages.FileName, c.loads ? path : "");
  }
}

TEST_F(KtxFileTest, AnEmptyFileHasNoVersion) {
  EXPECT_FALSE(handler.LoadFromFile(Write("empty.ktx", "")));
  EXPECT_EQ(messages.texts, Texts{kNoVersionMessage});
}

// The fixture's trailing lines are too few for a block and are dropped without a message.
TEST_F(KtxFileTest, AShortTailMakesNoPage) {
  ASSERT_TRUE(handler.LoadFromFile(KOLTRA_FIXTURES_DIR "/three_pages_short_tail.ktx"));
  EXPECT_EQ(Numbers(handler), (Texts{"1", "2", "3"}));
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_DOUBLE_EQ(handler.PageAt(2).Row(1).Weight, 1.2345678);
}

TEST_F(KtxFileTest, BlocksAreAddedOneByOneInOrderOfNumber) {
  // "1 " is refused as a repeat of "1", so three of the four blocks are added, sorted by number;
  // the message quotes the number with its blank.
  std::string bytes =
      DocumentBytes({SamplePage("3"), SamplePage("1"), SamplePage("1 "), SamplePage("2")});
  ASSERT_TRUE(handler.LoadFromFile(Write("blocks.ktx", bytes)));

  EXPECT_EQ(Numbers(handler), (Texts{"1", "2", "3"}));
  // A repeated number is reported and skipped; loading goes on.
  EXPECT_EQ(messages.texts, Texts{"Förteckningsnumret 1  existerar redan på annan sida!"});
  for (int index = 1; index <= 3; ++index) {
    const SchedulePage& page = handler.PageAt(index);
    EXPECT_EQ(page.ConcreteCoverFactor10, 15);
    EXPECT_EQ(page.ConcreteFctk10, 17);
    // Loading marks each row as calculated and sets the concrete values.
    EXPECT_TRUE(page.Row(1).Calculated);
  }
}

TEST_F(KtxFileTest, ABlockWithoutItsHeadLineIsRefusedAsBlank) {
  std::string bytes = DocumentBytes({SamplePage("1"), SamplePage("2")});
  // Finds the CR LF that ends the second-last line and erases everything after it, so the second
  // block ends after its twentieth row.
  bytes.erase(bytes.rfind("\r\n", bytes.size() - 3) + 2);  // drop the last head line

  // The load still succeeds; only the page without a head is refused.
  EXPECT_TRUE(handler.LoadFromFile(Write("no_head.ktx", bytes)));

  EXPECT_EQ(Numbers(handler), Texts{"1"});
  EXPECT_EQ(messages.texts, Texts{kBlankMessage});
}

TEST_F(KtxFileTest, LinesMayEndWithCrLfLfOrCr) {
  const std::string crlf = DocumentBytes({SamplePage("1"), SamplePage("2")});
  // The CR LF file read once gives the pages each variant must match.
  PageHandler expected;
  ASSERT_TRUE(expected.LoadFromFile(Write("crlf.ktx", crlf)));
  // In "mixed", row lines ending "0,0," end in LF alone and the version line in CR alone.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"LF only", ReplaceAll(crlf, "\r\n", "\n")},
      {"CR only", ReplaceAll(crlf, "\r\n", "\r")},
      {"mixed", ReplaceAll(ReplaceAll(crlf, "0,0,\r\n", "0,0,\n"), "KSP200\r\n", "KSP200\r")},
      {"no end on the last line", crlf.substr(0, crlf.size() - 2)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    PageHandler pages;
    ASSERT_TRUE(pages.LoadFromFile(Write("ends.ktx", bytes)));
    ASSERT_EQ(pages.PageCount(), 2);
    for (int index = 1; index <= 2; ++index) {
      Texts got;
      Texts want;
      ktx::WritePage(pages.PageAt(index), got);
      ktx::WritePage(expected.PageAt(index), want);
      EXPECT_EQ(got, want);
    }
  }
}

// The file is read in pieces of 64 KiB: a line end that falls on the seam between two
// pieces is one line end (CR LF split in two is not two), and a line longer than a
// piece is one line, cut. Blanks after the version tag move the seam through the file.
TEST_F(KtxFileTest, LineEndsOnTheSeamOfTwoReadsAreOneEnd) {
  constexpr std::size_t kPiece = 64 * 1024;
  const std::string crlf = DocumentBytes({SamplePage("1"), SamplePage("2")});
  const std::string pages = crlf.substr(std::string("KSP200\r\n").size());
  PageHandler expected;
  ASSERT_TRUE(expected.LoadFromFile(Write("plain.ktx", crlf)));
  // The version line padded with blanks so that its end `end` lands at `at`.
  auto versionLine = [](std::size_t at, std::string_view end) {
    // "KSP200" is six characters, so at − 6 blanks put the first byte of `end` at offset `at`;
    // with kPiece − 1 a CR is the last byte of the first piece and its LF the first of the next.
    return "KSP200" + std::string(at - 6, ' ') + std::string(end);
  };
  // The lone CR and lone LF cases use that ending on every line; the last case makes the version
  // line itself longer than a piece.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"CR LF split by the seam", versionLine(kPiece - 1, "\r\n") + pages},
      {"CR LF just before the seam", versionLine(kPiece - 2, "\r\n") + pages},
      {"CR alone before the seam", versionLine(kPiece - 1, "\r") + ReplaceAll(pages, "\r\n", "\r")},
      {"LF alone before the seam", versionLine(kPiece - 1, "\n") + ReplaceAll(pages, "\r\n", "\n")},
      {"a line longer than a piece", versionLine(kPiece + 5000, "\r\n") + pages},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    PageHandler read;
    ASSERT_TRUE(read.LoadFromFile(Write("seam.ktx", bytes)));
    ASSERT_EQ(read.PageCount(), 2);
    for (int index = 1; index <= 2; ++index) {
      Texts got;
      Texts want;
      ktx::WritePage(read.PageAt(index), got);
      ktx::WritePage(expected.PageAt(index), want);
      EXPECT_EQ(got, want);
    }
  }
}

TEST_F(KtxFileTest, SavingWritesCrLfAfterEveryLine) {
  for (const char* number : {"1", "2", "3"}) handler.AddPage(SamplePage(number), false, false);
  const std::string path = PathOf("all.ktx");

  ASSERT_TRUE(handler.SaveToFile(path));

  std::string bytes = ReadBytes(path);
  // Three pages of 22 lines give 66 line ends, and no CR or LF occurs outside a CR LF pair.
  EXPECT_EQ(CountOf(bytes, "\r\n"), 66u);
  EXPECT_EQ(CountOf(bytes, "\n"), 66u);
  EXPECT_EQ(CountOf(bytes, "\r"), 66u);
  // The head line, last in the file, ends with a comma.
  EXPECT_TRUE(bytes.ends_with(",\r\n"));
  EXPECT_EQ(handler.FileName, path);
}

TEST_F(KtxFileTest, ASelectionSaveWritesOnlyThosePagesAndKeepsTheFileName) {
  for (const char* number : {"1", "2", "3"}) handler.AddPage(SamplePage(number), false, false);
  handler.FileName = "document.ktx";
  // " 1 " matches page 1 with its blanks disregarded; two pages of 22 lines give 44 line ends.
  handler.SaveSelection = {"3", " 1 "};
  const std::string path = PathOf("selection.ktx");

  ASSERT_TRUE(handler.SaveToFile(path));

  std::string bytes = ReadBytes(path);
  EXPECT_EQ(CountOf(bytes, "\r\n"), 44u);
  // Saving a selection does not rename the document.
  EXPECT_EQ(handler.FileName, "document.ktx");
  PageHandler reread;
  ASSERT_TRUE(reread.LoadFromFile(path));
  EXPECT_EQ(Numbers(reread), (Texts{"1", "3"}));
}

TEST_F(KtxFileTest, WriteReadWriteGivesTheSameBytes) {
  for (const char* number : {"10", "2", "A 1"}) {
    SchedulePage page = SamplePage(number);
    // NUL and high bytes in a remark, and a weight above a million, must come through unchanged.
    page.Row(12).Remarks = std::string("nul\0\x81\xFF", 6);
    page.Row(13).Weight = 1e6 + 0.1234567;
    handler.AddPage(page, false, false);
  }
  const std::string first = PathOf("first.ktx");
  ASSERT_TRUE(handler.SaveToFile(first));

  PageHandler reread;
  ASSERT_TRUE(reread.LoadFromFile(first));
  const std::string second = PathOf("second.ktx");
  ASSERT_TRUE(reread.SaveToFile(second));

  EXPECT_EQ(ReadBytes(second), ReadBytes(first));
  // A full save renames the document; saving without a name saves under it.
  EXPECT_EQ(reread.FileName, second);
  reread.EditPage(1).Row(1).Litt = "99";
  // An empty name saves under FileName, which is now `second`.
  ASSERT_TRUE(reread.SaveToFile(""));
  EXPECT_NE(ReadBytes(second).find("99"), std::string::npos);
}

TEST_F(KtxFileTest, AFailedSaveLeavesTheOldFileAsItWas) {
  handler.AddPage(SamplePage("1"), false, false);
  handler.FileName = "document.ktx";

  // A missing folder.
  const std::string missing = PathOf("no such folder/doc.ktx");
  // The save fails and no file appears.
  EXPECT_FALSE(handler.SaveToFile(missing));
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_EQ(handler.FileName, "document.ktx");

  // An existing file whose folder takes no temporary file beside it: the name is
  // so long that the temporary name cannot be made.
  const std::string old = Write(std::string(250, 'k'), "old bytes\r\n");
  EXPECT_FALSE(handler.SaveToFile(old));
  EXPECT_EQ(ReadBytes(old), "old bytes\r\n");
  EXPECT_EQ(handler.FileName, "document.ktx");
  // Only the old file is in the folder, so no temporary file was left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(KtxFileTest, AFileOfMoreThan1000PagesStopsAtTheLimit) {
  std::vector<SchedulePage> pages;
  // kMaxPages + 2 distinct numbers, P10001, P10002, and so on.
  for (int i = 1; i <= kMaxPages + 2; ++i)
    pages.push_back(SamplePage(Concat({"P", std::to_string(10000 + i)})));
  handler.FileName = "earlier.ktx";

  // Reaching the limit makes the load fail although pages were added.
  EXPECT_FALSE(handler.LoadFromFile(Write("long.ktx", DocumentBytes(pages))));

  EXPECT_EQ(handler.PageCount(), kMaxPages);
  // The last page kept is P11000; the two blocks after it are not added.
  EXPECT_EQ(handler.PageAt(kMaxPages).FortNo, "P11000");
  EXPECT_EQ(messages.texts, Texts{kNoRoomMessage});
  // No name: a later save cannot overwrite the file with a part of it.
  EXPECT_EQ(handler.FileName, "");
}

TEST_F(KtxFileTest, AnUnreadableFileIsReported) {
  // A device that never ends is no file either.
  const std::vector<std::string> paths = {PathOf("missing.ktx"), dir.string(), "/dev/zero"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    messages.texts.clear();
    handler.FileName = "earlier.ktx";
    EXPECT_FALSE(handler.LoadFromFile(path));
    EXPECT_EQ(messages.texts, Texts{"Kan inte läsa filen " + path});
    EXPECT_EQ(handler.FileName, "");
  }
}

TEST_F(KtxFileTest, AFileCutAnywhereLoadsItsWholeBlocks) {
  const std::string whole = DocumentBytes({SamplePage("1"), SamplePage("2")});
  // Cuts inside the version tag, and around every line end: before the last
  // character, before CR, between CR and LF, after LF.
  std::vector<std::size_t> cuts = {0, 1, 3, 5, 6, 7};
  for (std::size_t at = whole.find('\r'); at != std::string::npos; at = whole.find('\r', at + 1)) {
    // at − 1 cuts before the last character, at before CR, at + 1 between CR and LF, and at + 2
    // after LF.
    cuts.insert(cuts.end(), {at - 1, at, at + 1, at + 2});
  }
  for (std::size_t cut : cuts) {
    std::string part = whole.substr(0, cut);
    // The count includes the version line, so the first block's 21 lines complete it at 22.
    std::size_t completeLines = CountOf(part, "\r\n");
    PageHandler pages;

    bool loaded = pages.LoadFromFile(Write("cut.ktx", part));

    // Cuts at 6 or more keep the whole "KSP200" and load, even with no page.
    ASSERT_EQ(loaded, cut >= 6) << "cut at " << cut;  // only the version tag decides
    ASSERT_LE(pages.PageCount(), 2) << "cut at " << cut;
    // A block needs its 21 lines before the head; a cut head may still name the page.
    if (completeLines <= 20) {
      ASSERT_EQ(pages.PageCount(), 0) << "cut at " << cut;
    } else if (completeLines >= 22 && completeLines <= 42) {
      ASSERT_EQ(pages.PageCount(), 1) << "cut at " << cut;
    }
  }
  PageHandler pages;
  ASSERT_TRUE(pages.LoadFromFile(Write("whole.ktx", whole)));
  EXPECT_EQ(pages.PageCount(), 2);
}

TEST_F(KtxFileTest, StrayBytesAreCarriedWithoutHarm) {
  // A fixed seed gives each run the same bytes.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 20; ++round) {
    std::string bytes = "KSP200\r\n";
    // Every 97th byte is a LF, giving about 62 lines, besides any line-end bytes the random values
    // happen to include.
    for (int i = 0; i < 6000; ++i) bytes += static_cast<char>(i % 97 == 0 ? '\n' : byte(random));
    PageHandler pages;
    // Whatever blocks form are loaded, and what was loaded can be saved again.
    EXPECT_TRUE(pages.LoadFromFile(Write("noise.ktx", bytes)));
    EXPECT_LE(pages.PageCount(), 3);
    EXPECT_TRUE(pages.SaveToFile(PathOf("noise_saved.ktx")));
  }
}

// --- saves that meet a fault, and files built to flood the reader ---

TEST_F(KtxFileTest, AWriteThatFailsKeepsTheOldFileAndSaysWhyInSwedish) {
  handler.AddPage(SamplePage("1"), false, false);
  handler.FileName = "document.ktx";
  struct Case {
    const char* what;
    const char* name;
    std::function<void(const std::string&)> prepare;
    const char* reason;
  };
  const std::vector<Case> cases = {
      // The system refuses the write part way, as with a full disk.
      {"write refused", "refused.ktx", [](const std::string&) {}, "Filen blir för stor (EFBIG)"},
      {"read-only file", "readonly.ktx",
       [](const std::string& name) { fs::permissions(name, fs::perms::owner_read); },
       "Filen är skrivskyddad"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.texts.clear();
    const std::string name = Write(c.name, "old bytes\r\n");
    c.prepare(name);
    // Entries in the folder before the save; the same count afterwards shows that no temporary
    // file was left.
    const auto before = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    bool saved = true;
    {
      // The limit lasts only for this block, so the reads that follow are not limited.
      const test::FileSizeLimit limit(256);  // far less than a page
      saved = handler.SaveToFile(name);
    }
    EXPECT_FALSE(saved);
    // The old file's bytes are unchanged in both cases.
    EXPECT_EQ(ReadBytes(name), "old bytes\r\n");
    // One message: "Kan inte spara filen", the name, and the reason for the case.
    EXPECT_EQ(messages.texts, Texts{"Kan inte spara filen " + name + ": " + c.reason});
    EXPECT_EQ(handler.FileName, "document.ktx");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), before);
  }
}

TEST_F(KtxFileTest, SavingThroughALinkWritesTheFileItNames) {
  handler.AddPage(SamplePage("1"), false, false);
  fs::create_directory(dir / "work");
  const std::string real = Write("work/real.ktx", "old");
  const std::string link = PathOf("link.ktx");
  // A relative link in the scratch folder pointing at work/real.ktx.
  fs::create_symlink("work/real.ktx", link);

  ASSERT_TRUE(handler.SaveToFile(link));
  // The link stays a link; the bytes go to the file it names.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), DocumentBytes({SamplePage("1")}));
  EXPECT_EQ(handler.FileName, link);  // the name the user chose
}

// Refused pages are told one by one only for the first ten; a file of more pages
// than a document holds, refused ones counted, is read no further; either way one
// last message says what became of the rest.
TEST_F(KtxFileTest, AFloodOfBlankOrRepeatedPagesIsCutShort) {
  struct Case {
    const char* what;
    std::vector<SchedulePage> pages;
    int blocks;  // the pages repeated to this many blocks
    bool loads;
    int added;
    const char* last;  // the start of the last message
  };
  // A page with an empty number, refused on each load.
  SchedulePage blank = SamplePage("");
  // First case: 5000 blank blocks; reading stops after 1010 blocks, all refused. Second: page 7
  // comes in once and 1009 repeats are refused. Third: 17 blocks cycle 1, 2, blank, so pages 1 and
  // 2 come in and 15 blocks are refused; ten are told one by one, the other 5 in the last message,
  // and the load succeeds.
  const std::vector<Case> cases = {
      {"blank pages",
       {blank},
       5000,
       false,
       0,
       "Filen har fler sidor än ett dokument rymmer: läsningen avbröts efter 1010 sidor. "
       "0 sidor lästes in, 1010 hade tomt eller upprepat förteckningsnummer."},
      {"one page again and again",
       {SamplePage("7")},
       5000,
       false,
       1,
       "Filen har fler sidor än ett dokument rymmer: läsningen avbröts efter 1010 sidor. "
       "1 sidor lästes in, 1009 hade tomt eller upprepat förteckningsnummer."},
      {"a few pages, many repeated",
       {SamplePage("1"), SamplePage("2"), blank},
       17,
       true,
       2,
       "Ytterligare 5 sidor med tomt eller upprepat förteckningsnummer lästes inte in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The blocks cycle through the case's pages in order.
    std::vector<SchedulePage> blocks;
    for (int i = 0; i < c.blocks; ++i)
      blocks.push_back(c.pages[static_cast<std::size_t>(i) % c.pages.size()]);
    const std::string name = Write("flood.ktx", DocumentBytes(blocks));
    messages.texts.clear();
    PageHandler pages(messages);

    EXPECT_EQ(pages.LoadFromFile(name), c.loads);
    EXPECT_EQ(pages.PageCount(), c.added);
    // Ten messages for the first ten refused pages, and one last message.
    ASSERT_EQ(messages.texts.size(), 11u);
    EXPECT_EQ(messages.texts.back(), c.last);
    EXPECT_EQ(pages.FileName, c.loads ? name : "");
  }
}

// Twenty million empty lines: read no further than a document's worth of blocks,
// and never held whole.
TEST_F(KtxFileTest, AHugeFileOfEmptyLinesTakesLittleMemory) {
  const std::string name = PathOf("empty-lines.ktx");
  {
    // "KSP200" and twenty pieces of 1 MiB of line feeds, about 20 million empty lines.
    std::ofstream out(name, std::ios::binary);
    out << "KSP200\n";
    const std::string chunk(1 << 20, '\n');
    for (int i = 0; i < 20; ++i) out << chunk;
  }
  // Peak resident size before and after the load; getrusage gives it in kilobytes on Linux.
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);

  // The empty lines form blank blocks, which flood the reader as in the test above and fail the
  // load.
  EXPECT_FALSE(handler.LoadFromFile(name));

  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  // 32 × 1024 kilobytes is 32 MiB of peak growth allowed for a 20 MiB file.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024) << "kilobytes more at the peak";
  EXPECT_EQ(handler.PageCount(), 0);
  EXPECT_EQ(messages.texts.size(), 11u);
}

}  // namespace
}  // namespace koltra
