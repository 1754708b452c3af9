// Tests of schedule numbers: the rule and its repair, the document-key comparison,
// the new-number dialog's acceptance, the name converter, and listing the numbers
// held by a file.
#include "document/FortNumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Concat.h"
#include "core/UserMessages.h"

namespace koltra {
namespace {

using Texts = std::vector<std::string>;

std::string Fixture(const char* name) {
  return std::string(KOLTRA_FIXTURES_DIR) + "/" + name;
}

struct RuleCase {
  std::string text;
  bool valid;
  std::string repaired;
};

TEST(FortNumberRule, ValidityAndRepair) {
  const std::vector<RuleCase> cases = {
      {"A1", true, "A1"},
      {"_x-1.2", true, "_x-1.2"},
      {"\xC5"
       "sa",
       true,
       "\xC5"
       "sa"},                                        // Å first
      {"b\xF6", true, "b\xF6"},                      // ö after
      {"ABCDEFGHIJKLMNO", true, "ABCDEFGHIJKLMNO"},  // 15 characters
      {"12 A", false, "_12-A"},
      {"ABCDEFGHIJKLMNOPQRST", false, "ABCDEFGHIJKLMNO"},  // 20 valid characters
      {"#?!", false, "_---"},                              // nothing allowed
      {"  ", false, "_--"},
      {"-A", false, "_-A"},
      {"K\xE9", false, "K-"},                         // é is no letter of the rule
      {"123456789012345", false, "_12345678901234"},  // the "_" pushes the last digit out
      {"", false, "_"},
      {std::string(200, 'A'), false, "OGILTIG"},  // a hundred rounds cut only 100
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(IsValidFortNo(c.text), c.valid) << c.text;
    EXPECT_EQ(MakeValidFortNo(c.text), c.repaired) << c.text;
    EXPECT_TRUE(IsValidFortNo(MakeValidFortNo(c.text)) || MakeValidFortNo(c.text) == "OGILTIG");
  }
}

TEST(FortNumberRule, SameNumberAfterDeletingBlanksAndCase) {
  EXPECT_TRUE(SameFortNo("k 12", "K12"));
  EXPECT_TRUE(SameFortNo("\xE5r 1", "\xC5R1"));  // å and Å
  EXPECT_FALSE(SameFortNo("K-12", "K12"));
  EXPECT_FALSE(SameFortNo("K12", "K120"));
}

TEST(FortNumberRule, NewNumberDialogAcceptsOnlyFreeValidNumbers) {
  const Texts used = {"A1", "KP>>M1"};
  EXPECT_TRUE(IsFreeNewFortNo("A2", used));
  EXPECT_FALSE(IsFreeNewFortNo("A1", used));  // in use
  EXPECT_FALSE(IsFreeNewFortNo("M1", used));  // in use as a mesh page
  EXPECT_FALSE(IsFreeNewFortNo("1A", used));  // not valid
  EXPECT_FALSE(IsFreeNewFortNo("", used));
}

TEST(NameConverter, PairsKeepTheirNamesUnique) {
  NameConverter names;
  ASSERT_TRUE(names.AddOld("A1"));
  ASSERT_TRUE(names.AddOld("B 2"));
  EXPECT_FALSE(names.AddOld("a1"));  // already an old name, case ignored
  EXPECT_EQ(names.NewNameOf("B 2"), "B 2");
  EXPECT_EQ(names.NewNameOf("C3"), "");

  ASSERT_TRUE(names.SetNew("B 2", "B-2"));
  EXPECT_FALSE(names.AddOld("b-2"));        // already a new name
  EXPECT_FALSE(names.SetNew("A1", "b-2"));  // used by the other pair
  EXPECT_FALSE(names.SetNew("C3", "C-3"));  // unknown old name
  EXPECT_TRUE(names.SetNew("B 2", "B-2"));  // its own name again
  EXPECT_EQ(names.IndexOfNew("b-2"), 2);
  EXPECT_EQ(names.IndexOfOld("x"), -1);

  EXPECT_FALSE(names.RenameNew("B-2", "a1"));
  ASSERT_TRUE(names.RenameNew("B-2", "B3"));
  EXPECT_EQ(names.NewNameOf("B 2"), "B3");
  EXPECT_EQ(names.OldNameAt(2), "B 2");
  EXPECT_EQ(names.OldNameAt(3), "");
  EXPECT_EQ(names.OldNameAt(0), "");
}

TEST(NameConverter, HoldsAThousandPairs) {
  NameConverter names;
  for (int i = 1; i <= NameConverter::kMaxPairs; ++i) {
    ASSERT_TRUE(names.AddOld(Concat({"P", std::to_string(i)})));
  }
  EXPECT_FALSE(names.AddOld("P0"));
  EXPECT_EQ(names.Count(), 1000);
}

TEST(ListPageNames, ListsEveryWholeBlockWithoutJudgingItsNumber) {
  CollectedMessages messages;
  Texts list = {"left over"};
  ASSERT_TRUE(ListPageNames(Fixture("repeated_numbers.ktx"), list, messages));
  // The headless tail block has no number to list.
  EXPECT_EQ(list, (Texts{"X1", "X1", ""}));
  EXPECT_TRUE(messages.texts.empty());

  ASSERT_TRUE(ListPageNames(Fixture("insert_pages.ktx"), list, messages));
  EXPECT_EQ(list, (Texts{"12 A", "A1", "B 2", "\xC5R5"}));
}

struct ListFailureCase {
  std::string file;
  std::string message;
};

TEST(ListPageNames, FailsWithTheReadersMessages) {
  const std::vector<ListFailureCase> cases = {
      {Fixture("no_version_tag.ktx"), "Fel textfil, versioninfo saknas!"},
      {Fixture("old_version_tag.ktx"),
       "Tyvärr, indata måste vara skapad med Koltra version 2.0 eller senare!"},
      {Fixture("no_such_file.ktx"), "Misslyckades med inläsning!"},
      {Fixture("no_such_file.xml"), "Misslyckades med inläsning!"},
  };
  for (const ListFailureCase& c : cases) {
    CollectedMessages messages;
    Texts list = {"left over"};
    EXPECT_FALSE(ListPageNames(c.file, list, messages)) << c.file;
    EXPECT_TRUE(list.empty()) << c.file;
    EXPECT_EQ(messages.texts, Texts{c.message}) << c.file;
  }
}

}  // namespace
}  // namespace koltra
