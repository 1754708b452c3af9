// Tests of the page handler: the order of pages by schedule number, adding,
// storing and deleting pages, lookups, and the rules for marks.
#include "document/PageHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../ScratchFolder.h"
#include "core/AtomicFile.h"
#include "core/Concat.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/PageIntake.h"

namespace koltra {
namespace {

using Numbers = std::vector<std::string>;

// The exact text AddPage reports for a blank or empty number. The tests compare the collected
// messages byte for byte, so any change to the handler's wording must be made here as well.
constexpr const char* kBlankMessage = "Förteckningsnumret får ej vara blankt!";
// Reported only when the document already holds kMaxPages pages and the number is new. A repeated
// number on a full document still gets the exists message (see The1001stPageIsRefused).
constexpr const char* kNoRoomMessage = "Fler sidor tillåts ej!";

// Builds a page whose only set field is its schedule number, so ordering and lookup cases depend
// on nothing else in the page.
SchedulePage PageNumbered(std::string_view fortNo) {
  SchedulePage page;
  page.FortNo = fortNo;
  return page;
}

// The message quotes the number as the caller typed it, for example "12 a" or "12a", not the
// stored number it clashed with.
std::string ExistsMessage(const std::string& numberUtf8) {
  return "Förteckningsnumret " + numberUtf8 + " existerar redan på annan sida!";
}

class PageHandlerTest : public ::testing::Test {
 protected:
  // Each number is added with messages shown and no replacing, and the test stops at the first
  // refusal. The messages are then cleared, so later expectations see only what the test itself
  // causes.
  void AddAll(const Numbers& numbers) {
    for (const std::string& number : numbers) {
      ASSERT_TRUE(handler.AddPage(PageNumbered(number), true, false)) << number;
    }
    messages.texts.clear();
  }
  Numbers Listed() const {
    Numbers list;
    handler.FortNoList(list);
    return list;
  }
  // Page indexes are 1-based here: the loops elsewhere run from 1 to PageCount.
  std::string CurrentNumber() const { return handler.PageAt(handler.CurrentIndex()).FortNo.str(); }

  CollectedMessages messages;
  // This must stay declared after messages, because members are built in declaration order and the
  // handler is constructed with a reference to the collector.
  PageHandler handler{messages};
};

struct AddCase {
  const char* name;
  Numbers existing;
  std::string adding;
  bool showMessages;
  bool allowReplace;
  bool expectedResult;
  Numbers expectedMessages;
  Numbers expectedOrder;
  std::string expectedCurrent;  // number of the page on screen afterwards
};

// In these cases, numbers clash after blanks are dropped and letters are upper-cased, but they are
// stored as typed: replacing "12A" with "12 A" stores "12 A". Order is by bytes, so "A10" sorts
// before "B2", and "B2" before "a1". A refused add leaves on screen the page the last accepted add
// put there, such as "13" in the case-insensitive case.
TEST_F(PageHandlerTest, AddPageKeepsNumbersUniqueAndOrdered) {
  // clang-format off
  const std::vector<AddCase> cases = {
      {"new number takes its sorted place", {"A1", "B2"}, "A10", true, false, true, {},
       {"A1", "A10", "B2"}, "A10"},
      {"blank number", {"A1"}, "   ", true, false, false, {kBlankMessage}, {"A1"}, "A1"},
      {"empty number", {"A1"}, "", true, false, false, {kBlankMessage}, {"A1"}, "A1"},
      {"blanks do not make a new number", {"12A"}, "12 A", true, false, false,
       {ExistsMessage("12 A")}, {"12A"}, "12A"},
      {"case does not make a new number", {"12A", "13"}, "12a", true, false, false,
       {ExistsMessage("12a")}, {"12A", "13"}, "13"},
      {"Swedish letters are upper-cased", {"12\xD6"}, "12\xF6", true, false, false,
       {ExistsMessage("12ö")}, {"12\xD6"}, "12\xD6"},
      {"messages held back", {"12A"}, "12 A", false, false, false, {}, {"12A"}, "12A"},
      {"replacing keeps the count", {"12A", "13"}, "12 A", true, true, true, {}, {"12 A", "13"},
       "12 A"},
      {"a replaced page moves to its new place", {"11", "12A", "12B"}, "12a", true, true, true, {},
       {"11", "12B", "12a"}, "12a"},
      {"byte order is case-sensitive", {"B2"}, "a1", true, false, true, {}, {"B2", "a1"}, "a1"},
      {"bytes above 127 sort last", {"Z9"}, "\xC4" "1", true, false, true, {}, {"Z9", "\xC4" "1"},
       "\xC4" "1"},
  };
  // clang-format on
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own collector and handler, so no case sees the pages or messages of an
    // earlier one.
    CollectedMessages caseMessages;
    PageHandler caseHandler(caseMessages);
    for (const std::string& number : c.existing)
      caseHandler.AddPage(PageNumbered(number), true, false);
    SchedulePage page = PageNumbered(c.adding);
    // The marker in row 1 shows that a successful add stored this page's content, not only its
    // number.
    page.Row(1).Litt = "marker";

    EXPECT_EQ(caseHandler.AddPage(page, c.showMessages, c.allowReplace), c.expectedResult);

    EXPECT_EQ(caseMessages.texts, c.expectedMessages);
    Numbers order;
    caseHandler.FortNoList(order);
    EXPECT_EQ(order, c.expectedOrder);
    EXPECT_EQ(caseHandler.PageAt(caseHandler.CurrentIndex()).FortNo.str(), c.expectedCurrent);
    // Only a successful add puts the marked page on screen. After a refusal the current page is an
    // earlier one, which has no marker.
    if (c.expectedResult) {
      EXPECT_EQ(caseHandler.PageAt(caseHandler.CurrentIndex()).Row(1).Litt, "marker");
    }
  }
}

TEST_F(PageHandlerTest, PagesAddedOutOfOrderAreStoredInByteOrder) {
  // The pages are added as B2, A1, A10; each one takes its byte-order place, so A10 lands between
  // A1 and B2.
  AddAll({"B2", "A1", "A10"});
  EXPECT_EQ(Listed(), (Numbers{"A1", "A10", "B2"}));
  EXPECT_EQ(CurrentNumber(), "A10");  // the last page added is on screen
}

// A file's pages go in through an intake that sorts once at the end: the document
// must end as if each page had been added and sorted on its own.
TEST_F(PageHandlerTest, PagesOfAFileEndSortedWhateverTheirOrder) {
  struct Case {
    const char* name;
    Numbers existing;
    Numbers read;
    bool finished;  // the reader reached Finish (or stopped early)
    Numbers expectedOrder;
    std::string expectedCurrent;
    Numbers expectedMessages;
  };
  // In the "repeated" case, "x 1" clashes with the existing X1 after normalising. "y" clashes with
  // "Y", which was read earlier by the same intake, so numbers are also checked against pages read
  // in the same batch.
  const std::vector<Case> cases = {
      {"descending", {}, {"C3", "B2", "A1"}, true, {"A1", "B2", "C3"}, "A1", {}},
      {"shuffled into a document",
       {"B", "D"},
       {"E", "A", "C"},
       true,
       {"A", "B", "C", "D", "E"},
       "C",
       {}},
      {"repeated numbers refused as the document tells them apart",
       {"X1"},
       {"x 1", "Y", "y"},
       true,
       {"X1", "Y"},
       "Y",
       {ExistsMessage("x 1"), ExistsMessage("y")}},
      {"nothing added keeps the page on screen",
       {"A", "B"},
       {" "},
       true,
       {"A", "B"},
       "B",
       {kBlankMessage}},
      {"a reader that stops early", {}, {"2", "10", "1"}, false, {"1", "10", "2"}, "1", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectedMessages caseMessages;
    PageHandler caseHandler(caseMessages);
    for (const std::string& number : c.existing)
      caseHandler.AddPage(PageNumbered(number), true, false);
    {
      // The intake lives in its own block so that its destructor runs before the checks. The
      // "stops early" case never calls Finish and still expects the pages to end sorted.
      PageIntake intake(caseHandler);
      for (const std::string& number : c.read) intake.Add(PageNumbered(number));
      if (c.finished) intake.Finish();
    }
    Numbers order;
    caseHandler.FortNoList(order);
    EXPECT_EQ(order, c.expectedOrder);
    // The page on screen is the last page the intake accepted: "C" when shuffled, "Y" when the
    // final "y" was refused. If nothing was accepted, the page that was on screen before ("B")
    // stays.
    EXPECT_EQ(caseHandler.PageAt(caseHandler.CurrentIndex()).FortNo.str(), c.expectedCurrent);
    EXPECT_EQ(caseMessages.texts, c.expectedMessages);
  }
}

TEST_F(PageHandlerTest, The1001stPageIsRefused) {
  Numbers numbers;
  // Every number from P10001 upward has the same length, so byte order matches numeric order and
  // no two numbers clash.
  for (int i = 1; i <= kMaxPages; ++i) numbers.push_back(Concat({"P", std::to_string(10000 + i)}));
  AddAll(numbers);
  ASSERT_EQ(handler.PageCount(), kMaxPages);

  EXPECT_FALSE(handler.AddPage(PageNumbered("X1"), true, false));
  EXPECT_EQ(messages.texts, Numbers{kNoRoomMessage});
  EXPECT_EQ(handler.PageCount(), kMaxPages);

  // A full document still reports a repeated number as such, and still replaces.
  messages.texts.clear();
  // The duplicate check wins over the room check: a full document answers a known number with the
  // exists message, not the no-room one.
  EXPECT_FALSE(handler.AddPage(PageNumbered("P10005"), true, false));
  EXPECT_EQ(messages.texts, Numbers{ExistsMessage("P10005")});
  // Replacing does not raise the count, so it is allowed on a full document.
  EXPECT_TRUE(handler.AddPage(PageNumbered("P10005"), true, true));
  EXPECT_EQ(handler.PageCount(), kMaxPages);
}

TEST_F(PageHandlerTest, GetPageReadsSlotsAndOutsideIndexesReadTheLastSlot) {
  AddAll({"1", "2", "3"});
  // Beyond the document's pages: only a test writes there.
  handler.UnsortedPagesForTests()[kMaxPages - 1].FortNo = "last slot";
  SchedulePage page;

  // With true as the second argument, the page read becomes the current page.
  handler.GetPage(2, true, page);
  EXPECT_EQ(page.FortNo, "2");
  EXPECT_EQ(handler.CurrentIndex(), 2);

  // With false, the current index stays at 2. An index past kMaxPages, or a negative one, reads
  // the array's last slot.
  handler.GetPage(kMaxPages + 1, false, page);
  EXPECT_EQ(page.FortNo, "last slot");
  handler.GetPage(-1, false, page);
  EXPECT_EQ(page.FortNo, "last slot");
  EXPECT_EQ(handler.CurrentIndex(), 2);
}

struct FindCase {
  const char* search;
  int incomingIndex;
  bool anyMatch;
  bool expectedResult;
  int expectedIndex;
};

// The pages end at positions 1 to 3 as "10", "12A", "20". When no stored number is greater than
// the search text, as with "30", the index ends at 1. "05" sorts before all three pages, so the
// index ends at 3.
TEST_F(PageHandlerTest, FindPageComparesNormalisedNumbers) {
  AddAll({"10", "12A", "20"});
  const std::vector<FindCase> cases = {
      {"12 a", 0, false, true, 2},
      {"12A", 2, true, true, 2},
      // A match at the incoming index does not count; the index then ends as the
      // last page whose stored number is greater than the search text.
      {"12A", 2, false, false, 3},
      {"15", 0, false, false, 3},
      {"05", 0, false, false, 3},
      {"30", 0, false, false, 1},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(std::string(c.search) + " from " + std::to_string(c.incomingIndex));
    int index = c.incomingIndex;
    // The index is passed in as the starting point and comes back as the found page or the
    // stopping place.
    EXPECT_EQ(handler.FindPage(c.search, index, c.anyMatch), c.expectedResult);
    EXPECT_EQ(index, c.expectedIndex);
  }
}

TEST_F(PageHandlerTest, StoreCurrentPageFollowsTheStoredPage) {
  AddAll({"A", "B", "C"});
  SchedulePage page;
  // Reading page 1 ("A") with true makes it current, so the store below writes over A and not over
  // another page.
  handler.GetPage(1, true, page);
  page.FortNo = "D";
  page.Row(3).Litt = "moved";

  handler.StoreCurrentPage(page);

  // The renamed page leaves position 1. The document is re-sorted to B, C, D, and the current
  // index follows the page to 3, content included.
  EXPECT_EQ(Listed(), (Numbers{"B", "C", "D"}));
  EXPECT_EQ(handler.CurrentIndex(), 3);
  EXPECT_EQ(handler.PageAt(3).Row(3).Litt, "moved");
}

struct DeleteCase {
  const char* deleting;
  int currentBefore;
  bool expectedResult;
  Numbers expectedOrder;
  std::string expectedCurrent;
};

TEST_F(PageHandlerTest, DeletePageKeepsThePageOnScreen) {
  const std::vector<DeleteCase> cases = {
      {"A", 2, true, {"B", "C"}, "B"},  // deleting before the current page
      {"C", 2, true, {"A", "B"}, "B"},
      {"c", 3, true, {"A", "B"}, "B"},  // the current last page: its neighbour comes on screen
      {"X", 2, false, {"A", "B", "C"}, "B"},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.deleting);
    // Every add below runs with messages held back.
    PageHandler caseHandler;
    for (const char* number : {"A", "B", "C"})
      caseHandler.AddPage(PageNumbered(number), false, false);
    SchedulePage page;
    // GetPage with true sets which page is on screen before the delete.
    caseHandler.GetPage(c.currentBefore, true, page);

    // The number is matched as AddPage matches it, so "c" deletes "C". An unknown number returns
    // false and changes nothing.
    EXPECT_EQ(caseHandler.DeletePage(c.deleting), c.expectedResult);

    Numbers order;
    caseHandler.FortNoList(order);
    EXPECT_EQ(order, c.expectedOrder);
    EXPECT_EQ(caseHandler.PageAt(caseHandler.CurrentIndex()).FortNo.str(), c.expectedCurrent);
  }
}

TEST_F(PageHandlerTest, DeletingEveryPageLeavesNothingOnScreen) {
  AddAll({"A", "B"});
  EXPECT_TRUE(handler.DeletePage("B"));
  EXPECT_TRUE(handler.DeletePage("A"));
  EXPECT_EQ(handler.PageCount(), 0);
  // An empty document reports current index 0; adding afterwards works as on a new handler.
  EXPECT_EQ(handler.CurrentIndex(), 0);
  EXPECT_TRUE(handler.AddPage(PageNumbered("C"), false, false));
  EXPECT_EQ(Listed(), Numbers{"C"});
}

TEST_F(PageHandlerTest, FindPageByFortNoTrimsButKeepsInnerBlanks) {
  AddAll({"12A"});
  SchedulePage page;
  // Outer blanks and letter case are ignored, so " 12a " finds "12A".
  EXPECT_TRUE(handler.FindPageByFortNo(" 12a ", page));
  EXPECT_EQ(page.FortNo, "12A");
  // An inner blank counts here, unlike AddPage's clash check, which treats "12 A" and "12A" as the
  // same number.
  EXPECT_FALSE(handler.FindPageByFortNo("12 A", page));
}

TEST_F(PageHandlerTest, FindRowTakesTheLastMatchOnTheFirstPageWithOne) {
  SchedulePage first = PageNumbered("1");
  first.Row(2).Litt = "5";
  first.Row(2).Type = "A";
  first.Row(2).Dim = "10";
  first.Row(7).Litt = " 5 ";
  first.Row(7).Type = "B";
  first.Row(7).Dim = "12";
  SchedulePage second = PageNumbered("2");
  second.Row(1).Litt = "5";
  second.Row(1).Type = "C";
  second.Row(1).Dim = "16";
  handler.AddPage(first, false, false);
  handler.AddPage(second, false, false);

  // Searching "5" with no type gets the dimension 12 from row 7, whose mark " 5 " matches after
  // trimming: the later match on page 1 wins. The type "A" narrows the search to row 2. Type "C"
  // exists only on page 2, so the search moves on to that page.
  const std::vector<std::tuple<const char*, const char*, bool, const char*>> cases = {
      {"5", "", true, "12"}, {"5", "A", true, "10"}, {"5", "C", true, "16"}, {"9", "", false, ""}};
  for (const auto& [litt, type, found, dim] : cases) {
    SCOPED_TRACE(std::string(litt) + "/" + type);
    ScheduleRow row;
    EXPECT_EQ(handler.FindRow(litt, type, row), found);
    if (found) {
      EXPECT_EQ(row.Dim, dim);
    }
  }
}

TEST_F(PageHandlerTest, ClearPageKeepsTheConcreteValues) {
  SchedulePage page = PageNumbered("7");
  page.Row(4).Litt = "4a";
  page.Row(4).Weight = 2.5;
  page.ObjectRow2 = "Bro";
  page.ConcreteCoverFactor10 = 25;
  page.ConcreteFctk10 = 30;
  page.SelLastRow = 20;
  page.PageFlag = true;

  // ClearPage is static and works on the page passed in, not on any stored page.
  PageHandler::ClearPage(page);

  EXPECT_TRUE(page.FortNo.empty());
  EXPECT_TRUE(page.ObjectRow2.empty());
  EXPECT_TRUE(page.Row(4).Litt.empty());
  EXPECT_EQ(page.Row(4).Weight, 0.0);
  EXPECT_EQ(page.SelLastRow, 0);
  EXPECT_FALSE(page.PageFlag);
  // The two concrete values survive the clear, while every other field checked above is reset.
  EXPECT_EQ(page.ConcreteCoverFactor10, 25);
  EXPECT_EQ(page.ConcreteFctk10, 30);
}

TEST_F(PageHandlerTest, SortPagesIsStable) {
  const Numbers unsorted = {"C", "A", "B", "A"};
  // The four pages are added only to set the count. Their content is then overwritten through the
  // raw array, bypassing AddPage's clash check, so "A" can occur twice.
  AddAll({"1", "2", "3", "4"});
  SchedulePage* pages = handler.UnsortedPagesForTests();
  for (std::size_t i = 0; i < unsorted.size(); ++i) {
    pages[i] = PageNumbered(unsorted[i]);
    pages[i].Row(1).Litt = std::to_string(i + 1);
  }

  handler.SortPages();

  EXPECT_EQ(Listed(), (Numbers{"A", "A", "B", "C"}));
  // The two "A" pages keep their raw order: raw position 2 (Litt "2") ends first, raw position 4
  // (Litt "4") second.
  EXPECT_EQ(handler.PageAt(1).Row(1).Litt, "2");
  EXPECT_EQ(handler.PageAt(2).Row(1).Litt, "4");
}

// Every order of six pages, two of them numbered alike: each page lands where its
// number puts it, equal numbers keep their order, and the page asked about is followed.
TEST_F(PageHandlerTest, SortingAnyOrderMovesEachPageToItsPlaceAndFollowsOne) {
  // The numbers are listed in byte order ("10" before "2"), so Listed() must equal them exactly
  // after every sort. Row 1's Litt records each page's index in this list.
  const Numbers numbers = {"1", "10", "2", "3", "3", "4"};
  std::vector<int> arrangement = {0, 1, 2, 3, 4, 5};
  AddAll({"a", "b", "c", "d", "e", "f"});
  SchedulePage* pages = handler.UnsortedPagesForTests();
  do {
    for (std::size_t i = 0; i < arrangement.size(); ++i) {
      const auto which = static_cast<std::size_t>(arrangement[i]);
      pages[i] = PageNumbered(numbers[which]);
      pages[i].Row(1).Litt = std::to_string(which);
    }
    // 6 / 2 gives 3, so the followed page is the one at 1-based position 3, raw slot 2.
    const int followedSlot = static_cast<int>(arrangement.size()) / 2;
    const std::string followed = handler.PageAt(followedSlot).Row(1).Litt.str();

    // SortPagesFollowing returns the new 1-based position of the page that was at followedSlot.
    const int slot = handler.SortPagesFollowing(followedSlot);

    ASSERT_EQ(Listed(), numbers);
    for (int i = 1; i <= handler.PageCount(); ++i) {
      const auto which = std::stoul(handler.PageAt(i).Row(1).Litt.str());
      EXPECT_EQ(handler.PageAt(i).FortNo.str(), numbers[which]) << "slot " << i;
    }
    // The two pages "3" keep the order they had.
    const bool firstThreeFirst = std::find(arrangement.begin(), arrangement.end(), 3) <
                                 std::find(arrangement.begin(), arrangement.end(), 4);
    // Indexes 3 and 4 both hold "3"; in sorted order the first "3" sits at position 4, so
    // whichever came first in the arrangement must land there.
    EXPECT_EQ(handler.PageAt(4).Row(1).Litt.str(), firstThreeFirst ? "3" : "4");
    EXPECT_EQ(handler.PageAt(slot).Row(1).Litt.str(), followed);
  } while (std::next_permutation(arrangement.begin(), arrangement.end()));
}

TEST_F(PageHandlerTest, RowsEqualComparesCalculatedAndFields1To24) {
  ScheduleRow base;
  for (int no = 1; no <= kRowFieldCount; ++no) SetRowField(base, no, "1");
  for (int no = 1; no <= kRowFieldCount; ++no) {
    ScheduleRow other = base;
    SetRowField(other, no, "2");
    // Each field in turn differs from base: the rows must count as unequal for fields 1 to 24, and
    // as equal for any later field.
    EXPECT_EQ(PageHandler::RowsEqual(base, other), no > 24) << RowFieldName(no);
  }
  ScheduleRow notCalculated = base;
  notCalculated.Calculated = false;
  EXPECT_FALSE(PageHandler::RowsEqual(base, notCalculated));
  ScheduleRow otherWeight = base;
  otherWeight.Weight = 3.0;
  // A different weight alone still counts as equal, while a different Calculated flag does not.
  EXPECT_TRUE(PageHandler::RowsEqual(base, otherWeight));
}

TEST_F(PageHandlerTest, JoinedRowTextLeavesOutRemarksAndRevision) {
  ScheduleRow row;
  row.Type = "B";
  row.Litt = "12a";
  row.R = "R5";
  row.Remarks = "V\xE4gg";
  row.Revision = "A";
  // Type, Litt and R are joined with no separator: "B" + "12a" + "R5".
  EXPECT_EQ(PageHandler::JoinedRowText(row), "B12aR5");
}

// --- marks ---

struct NextMarkCase {
  const char* previous;
  bool increment;
  const char* expected;
};

TEST_F(PageHandlerTest, NextMarkContinuesLettersAndNumbers) {
  const std::vector<NextMarkCase> cases = {
      {"12a", false, "12b"},
      {"12z", false, "12\xE5"},
      {"12\xF6", false, "12aa"},  // the 28th letter is followed by two letters
      {"12aa", false, "12ab"},
      {"12a\xF6", false, "12ba"},
      {"12A", false, "12b"},  // read lower-cased
      {"12\xC5", false, "12\xE4"},
      {"12w", false, "12wa"},  // "w" is no suffix letter
      {"12", false, "12a"},
      {"12", true, "13"},
      {" 7 ", true, "8"},
      {"009", true, "010"},
      {"0099", true, "0100"},
      {"0098", true, "0099"},
      {"0", true, "1"},
      {"009", false, "009a"},
      {"\xF6\xF6", false, "\xF6\xF6"},  // two letters are the most a suffix holds
  };
  // The previous mark sits on row 3 and the mark is asked for row 5, with row 4 empty, so NextMark
  // has to look past an empty row. With increment set, the number part grows and keeps its
  // zero-padded width: "009" gives "010". Without it, a bare number gets the first suffix letter:
  // "009" gives "009a".
  for (const NextMarkCase& c : cases) {
    SCOPED_TRACE(std::string(c.previous) + (c.increment ? " +" : ""));
    SchedulePage page;
    page.Row(3).Litt = c.previous;
    EXPECT_EQ(handler.NextMark(page, 5, c.increment), c.expected);
  }
}

TEST_F(PageHandlerTest, PreviousMarkSearchesUpThenEarlierPages) {
  SchedulePage first = PageNumbered("1");
  first.Row(20).Litt = "5a";
  SchedulePage second = PageNumbered("2");
  second.Row(3).Litt = "7";
  SchedulePage third = PageNumbered("3");
  third.Row(1).Litt = "9";  // after the working page: never looked at
  handler.AddPage(first, false, false);
  handler.AddPage(second, false, false);
  handler.AddPage(third, false, false);
  SchedulePage working;
  // The working copy is page 2 made current. Its row 3 is cleared below, but the stored page 2
  // still holds "7".
  handler.GetPage(2, true, working);
  working.Row(3).Litt.clear();
  working.Row(8).Litt = "8";

  EXPECT_EQ(handler.PreviousMark(working, 9), "8");
  // The search uses the working copy and not the stored page 2. It finds nothing above row 8 there
  // and goes on to page 1's row 20.
  EXPECT_EQ(handler.PreviousMark(working, 8), "5a");  // the row itself does not count
  EXPECT_EQ(handler.NextMark(working, 8, false), "5b");
  // EditPage gives write access to the stored page 1, so clearing its mark leaves no earlier mark
  // anywhere.
  handler.EditPage(1).Row(20).Litt.clear();
  EXPECT_EQ(handler.PreviousMark(working, 8), "");
}

struct DiffStepCase {
  const char* name;
  const char* noGrps;
  const char* noStpGrp;
  const char* total;
  const char* expected;
};

TEST_F(PageHandlerTest, NextMarkAfterADifferenceGroupSkipsItsMarks) {
  const std::vector<DiffStepCase> cases = {
      {"per group: its group count", "4", "DIFF", "/GR", "12e"},
      {"per piece: the row holds no count, one step", "3", "DIFF", "/ST", "12b"},
      {"no kind: one step", "4", "DIFF", "", "12b"},
      {"no readable count: one step", "", "DIFF", "/GR", "12b"},
  };
  for (const DiffStepCase& c : cases) {
    SCOPED_TRACE(c.name);
    SchedulePage page;
    page.Row(1).Type = "B";
    page.Row(1).Litt = "12a";
    page.Row(2).NoGrps = c.noGrps;
    page.Row(2).NoStpGrp = c.noStpGrp;
    page.Row(2).Total = c.total;
    page.Row(3).Type = "B";  // the last bar carries no mark of its own
    // Row 2 is the difference row. With "/GR" and a group count of 4, the next mark is four steps
    // on from row 1's "12a", giving "12e". With "/ST", no kind, or an unreadable count, the next
    // mark is one step on: "12b".
    EXPECT_EQ(handler.NextMark(page, 4, false), c.expected);
  }
}

struct RenumberCase {
  const char* name;
  const char* startMark;
  std::vector<std::pair<int, const char*>> marks;  // row, mark
  std::vector<std::pair<int, const char*>> expected;
  bool changed;
  bool restEmpty;
};

TEST_F(PageHandlerTest, RenumberMarksContinuesEachSeries) {
  const std::vector<RenumberCase> cases = {
      {"gaps in a series are closed",
       "11z",
       {{1, "12a"}, {2, "12c"}, {4, "12b"}, {5, "14"}, {6, "14a"}, {7, "14c"}},
       {{1, "12a"}, {2, "12b"}, {4, "12c"}, {5, "14"}, {6, "14a"}, {7, "14b"}},
       true,
       true},
      {"the series goes on from the start mark",
       "12b",
       {{1, "12b"}, {3, "13"}},
       {{1, "12c"}, {3, "13"}},
       true,
       false},
      {"a page in order is left alone",
       "12b",
       {{1, "12c"}, {2, "12d"}},
       {{1, "12c"}, {2, "12d"}},
       false,
       false},
  };
  for (const RenumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    SchedulePage page;
    for (const auto& [row, mark] : c.marks) page.Row(row).Litt = mark;
    bool changed = false;
    // Both flags start false, so each expectation checks what RenumberMarks wrote.
    bool restEmpty = false;

    handler.RenumberMarks(c.startMark, page, changed, restEmpty);

    for (const auto& [row, mark] : c.expected) EXPECT_EQ(page.Row(row).Litt, mark) << "row " << row;
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(restEmpty, c.restEmpty);
  }
}

TEST_F(PageHandlerTest, RenumberMarksSkipsTheMarksOfADifferenceGroup) {
  SchedulePage page;
  page.Row(1).Litt = "12a";
  page.Row(2).NoGrps = "4";
  page.Row(2).NoStpGrp = "DIFF";
  page.Row(2).Total = "/GR";
  page.Row(3).Type = "B";
  page.Row(4).Litt = "12b";
  page.Row(6).Remarks = "V\xE4gg";
  bool changed = false;
  // restEmpty starts true, so the false result below shows that the call wrote it.
  bool restEmpty = true;

  handler.RenumberMarks("", page, changed, restEmpty);

  // Row 4 takes the mark after the difference group: "12a" plus four group steps is "12e", as in
  // NextMarkAfterADifferenceGroupSkipsItsMarks.
  EXPECT_EQ(page.Row(4).Litt, "12e");
  EXPECT_TRUE(changed);
  EXPECT_FALSE(restEmpty);  // row 6 holds a remark
}

// The extension decides the format, whatever its case.
TEST_F(PageHandlerTest, ExtensionChoosesTheFileFormat) {
  AddAll({"1"});
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const struct {
    const char* name;
    const char* starts_with;
  } cases[] = {
      {"doc.xml", "<?xml"}, {"doc.XML", "<?xml"}, {"doc.ktx", "KSP200"}, {"doc.txt", "KSP200"}};
  for (const auto& c : cases) {
    const std::string path = folder.PathOf(c.name);
    ASSERT_TRUE(handler.SaveToFile(path)) << c.name;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    // rfind with position 0 can only match at the start, so the check passes exactly when the file
    // begins with the expected text.
    EXPECT_EQ(bytes.rfind(c.starts_with, 0), 0u) << c.name;
  }
}

}  // namespace
}  // namespace koltra
