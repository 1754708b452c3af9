// The reference table store: loading, values, typed fields, cursor, filter, locate,
// and the compiled-in tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TableResources.h"
#include "core/TextTable.h"

namespace koltra {
namespace {

using Lines = std::vector<std::string>;

// Field lines as the shipped tables write them (documentation after the name), then
// records with quoted values, empty values and a trailing comma.
const Lines kSample = {
    "Key            32 bitars integer    4     0  nyckel",
    "Name           Text                10     4  namn",
    "Amount         Flyttal              8    14",
    "Flag           Boolean              1    22",
    "Info           Text memo",
    "-..-",
    "1,K500C-T,\"1.210\",TRUE,\"Rad ett~~Rad tv\xE5~~\"",
    "2,\"B500 BT, \"\"ny\"\"\",\"1,21\",false,",
    "3,Ss260S,\"1 000,5\",true,\"a~~~~b\"",
    "4,k500c-t,0.154,FALSE,x",
    "5,,\"0,154\",ja,",
};

class TextTableTest : public ::testing::Test {
 protected:
  // Every fixture test starts from kSample; the assertion stops the test at once if loading fails.
  void SetUp() override { ASSERT_TRUE(table_.LoadFromStrings(kSample)); }
  TextTable table_;
};

TEST_F(TextTableTest, LoadTakesUpperCasedFieldNamesAndEveryLineAfterTheSeparator) {
  // Only the first word of each field line is kept, upper-cased; type, size, offset and notes are
  // dropped, as the short "Info Text memo" line shows.
  EXPECT_EQ(table_.FieldNames, (Lines{"KEY", "NAME", "AMOUNT", "FLAG", "INFO"}));
  EXPECT_EQ(table_.RecordCount(), 5);
  // A fresh load has no filter, so the working set equals all records and the cursor is on the
  // first one.
  EXPECT_EQ(table_.AllRecords, table_.Records);
  EXPECT_EQ(table_.Current, 0);
  EXPECT_FALSE(table_.Bof());
  EXPECT_FALSE(table_.Eof());
}

TEST_F(TextTableTest, ValuesFollowTheCommaTextRule) {
  // Field names are looked up case-insensitively: "name", "Name" and "INFO" all resolve.
  EXPECT_EQ(table_.FieldAsString("name"), "K500C-T");
  ASSERT_TRUE(table_.GotoRecord(1));
  EXPECT_EQ(table_.FieldAsString("Name"), "B500 BT, \"ny\"");
  EXPECT_EQ(table_.FieldAsString("INFO"), "");  // trailing comma: one more, empty value
  ASSERT_TRUE(table_.GotoRecord(4));
  EXPECT_EQ(table_.FieldAsString("Name"), "");  // two adjacent commas
  EXPECT_EQ(table_.FieldAsInteger("Key"), 5);
}

TEST_F(TextTableTest, FloatsAcceptPointCommaAndGrouping) {
  // Traced per record: "1.210" reads the point as decimal, "1,21" the comma, "1 000,5" drops the
  // blank, and "0.154" and "0,154" agree.
  const double expected[] = {1.21, 1.21, 1000.5, 0.154, 0.154};
  for (int record = 0; record < 5; ++record) {
    ASSERT_TRUE(table_.GotoRecord(record));
    EXPECT_DOUBLE_EQ(table_.FieldAsFloat("Amount"), expected[record]) << "record " << record;
  }
  EXPECT_THROW(table_.FieldAsFloat("Name"), EInvalidFieldType);  // "K500C-T"
  ASSERT_TRUE(table_.GotoRecord(4));
  EXPECT_THROW(table_.FieldAsFloat("Name"), EInvalidFieldType);  // empty
}

TEST(TextTableFloat, NormalisationCases) {
  struct Case {
    const char* text;
    double expected;
  };
  // Where both marks appear, the later one is the decimal mark, so "1.000,5" and "1,000.5" both
  // give 1000.5; blanks, a sign and an exponent are accepted.
  const Case cases[] = {{"1.000,5", 1000.5}, {"1,000.5", 1000.5}, {" -2,5 ", -2.5},
                        {"+7", 7},           {"12", 12},          {"1e3", 1000},
                        {"0.25", 0.25},      {"1 000", 1000},     {"1.000.000", 1000}};
  for (const Case& c : cases) {
    TextTable table;
    // The value is quoted so that a comma in it stays inside the single field V.
    ASSERT_TRUE(table.LoadFromStrings({"V", "-..-", std::string("\"") + c.text + "\""}));
    EXPECT_DOUBLE_EQ(table.FieldAsFloat("V"), c.expected) << c.text;
  }
  // Trailing letters, a lone sign or comma, and the words inf and nan must all raise.
  for (const char* bad : {"12a", "-", ",", "inf", "nan", "1..2x"}) {
    TextTable table;
    ASSERT_TRUE(table.LoadFromStrings({"V", "-..-", std::string("\"") + bad + "\""}));
    EXPECT_THROW(table.FieldAsFloat("V"), EInvalidFieldType) << bad;
  }
}

TEST_F(TextTableTest, BooleansAndIntegersRaiseOnOtherWords) {
  // Boolean words match case-insensitively: "TRUE", "false" and "true" read, while "ja" on the
  // last record raises.
  EXPECT_TRUE(table_.FieldAsBoolean("Flag"));
  table_.Next();
  EXPECT_FALSE(table_.FieldAsBoolean("Flag"));  // "false"
  table_.Next();
  EXPECT_TRUE(table_.FieldAsBoolean("Flag"));  // "true"
  EXPECT_THROW(table_.FieldAsInteger("Name"), EInvalidFieldType);
  table_.Last();
  EXPECT_THROW(table_.FieldAsBoolean("Flag"), EInvalidFieldType);  // "ja"
  try {
    table_.FieldAsBoolean("Flag");
  } catch (const EInvalidFieldType& error) {
    EXPECT_STREQ(error.what(), "Felaktig fälttyp!");
  }
}

TEST_F(TextTableTest, UnknownFieldNameNamesItUpperCased) {
  try {
    table_.FieldAsString("vikt\xE5");
    FAIL() << "no exception";
  } catch (const EInvalidFieldName& error) {
    EXPECT_STREQ(error.what(), "VIKTÅ finns inte som fältnamn i tabellen");
  }
  // An unknown name read through FieldAsInteger is also caught as the base error type.
  EXPECT_THROW(table_.FieldAsInteger("nope"), ETextTableError);
}

TEST(TextTableShortRecord, FewerValuesThanFieldsRaisesInsteadOfReadingPastTheEnd) {
  TextTable table;
  // "1,2" gives two values for three fields, and the empty line splits to no values at all.
  ASSERT_TRUE(table.LoadFromStrings({"A", "B", "C", "-..-", "1,2", ""}));
  EXPECT_EQ(table.FieldAsString("B"), "2");
  EXPECT_THROW(table.FieldAsString("C"), ETextTableError);
  table.Next();  // the blank line is a record too
  EXPECT_EQ(table.RecordCount(), 2);
  EXPECT_THROW(table.FieldAsString("A"), ETextTableError);
}

TEST_F(TextTableTest, FieldAsListSplitsAtDoubleTilde) {
  // A trailing "~~" adds no empty item, while "~~~~" between two items leaves one empty item; an
  // empty value gives an empty list.
  EXPECT_EQ(table_.FieldAsList("Info"), (Lines{"Rad ett", "Rad tv\xE5"}));
  table_.Next();
  EXPECT_EQ(table_.FieldAsList("Info"), Lines{});
  table_.Next();
  EXPECT_EQ(table_.FieldAsList("Info"), (Lines{"a", "", "b"}));
  table_.Next();
  EXPECT_EQ(table_.FieldAsList("Info"), Lines{"x"});
}

TEST_F(TextTableTest, CursorStopsAtBothEnds) {
  // At either end a move sets Bof or Eof and leaves Current where it was; the next move the other
  // way clears the flag.
  table_.Prior();
  EXPECT_TRUE(table_.Bof());
  EXPECT_EQ(table_.Current, 0);
  table_.Last();
  EXPECT_EQ(table_.Current, 4);
  table_.Next();
  EXPECT_TRUE(table_.Eof());
  EXPECT_EQ(table_.Current, 4);
  table_.Prior();
  EXPECT_FALSE(table_.Eof());
  EXPECT_EQ(table_.Current, 3);

  // Out-of-range targets return false and do not move the cursor.
  EXPECT_FALSE(table_.GotoRecord(5));
  EXPECT_FALSE(table_.GotoRecord(-1));
  EXPECT_EQ(table_.Current, 3);

  int visited = 0;
  for (bool found = table_.FindFirst(); found; found = table_.FindNext()) ++visited;
  EXPECT_EQ(visited, 5);
}

TEST_F(TextTableTest, FilterAlwaysStartsFromAllRecords) {
  // "TRUE" matches record 0 only, since matching is exact: "true" on record 2 is left out.
  ASSERT_TRUE(table_.Filter("Flag", "TRUE"));
  ASSERT_EQ(table_.RecordCount(), 1);
  // Had this filtered the one kept record, no record would be left; it matches key 4 among all
  // records.
  ASSERT_TRUE(table_.Filter("Flag", "FALSE"));  // not a filter of the filtered records
  ASSERT_EQ(table_.RecordCount(), 1);
  ASSERT_TRUE(table_.FindFirst());
  EXPECT_EQ(table_.FieldAsString("Key"), "4");

  ASSERT_TRUE(table_.Filter("Name", "k500c-t"));  // exact, case-sensitive
  ASSERT_EQ(table_.RecordCount(), 1);
  // Records hold the raw lines, so a kept line starts with its key.
  EXPECT_EQ(table_.Records.front().front(), '4');

  // A filter that matches nothing still succeeds and leaves an empty working set.
  ASSERT_TRUE(table_.Filter("Flag", "no such value"));
  EXPECT_FALSE(table_.FindFirst());

  // Filter reports an unknown field by returning false, while Locate throws for it.
  EXPECT_FALSE(table_.Filter("Missing", "1"));  // the error does not escape

  table_.ClearFilter();
  EXPECT_EQ(table_.Records, table_.AllRecords);
}

TEST_F(TextTableTest, LocateMatchesUpperCasedValues) {
  EXPECT_TRUE(table_.Locate("Name", "K500C-T"));
  EXPECT_EQ(table_.Current, 0);
  // Record 3 matches although its name is "k500c-t", because the stored values are upper-cased
  // before comparing; record 0 fails on its key.
  EXPECT_TRUE(table_.Locate("Name,Key", "K500C-T,4"));
  EXPECT_EQ(table_.Current, 3);
  EXPECT_TRUE(table_.Locate("name", "b500 bt, \"ny\""));  // one name: the value is taken whole
  EXPECT_EQ(table_.Current, 1);

  // Name and value counts differ, so Locate returns false before it searches.
  EXPECT_FALSE(table_.Locate("Name,Key", "K500C-T"));  // counts differ: cursor stays
  EXPECT_EQ(table_.Current, 1);
  EXPECT_FALSE(table_.Locate("", ""));
  EXPECT_FALSE(table_.Locate("Name", "B550B"));
  // A search that finds nothing leaves the cursor on the last record, index 4.
  EXPECT_EQ(table_.Current, 4);  // exhausted: on the last record
  EXPECT_THROW(table_.Locate("Missing", "1"), EInvalidFieldName);
}

TEST(TextTableEmpty, TableWithoutRecords) {
  TextTable table;
  // Only "A" is taken from "A junk", as with field lines that carry notes.
  ASSERT_TRUE(table.LoadFromStrings({"A junk", "B", "-..-"}));
  EXPECT_EQ(table.FieldNames, (Lines{"A", "B"}));
  EXPECT_FALSE(table.FindFirst());
  // With no records, both Bof and Eof hold even after Last, and reading a field raises.
  EXPECT_TRUE(table.Bof());
  EXPECT_TRUE(table.Eof());
  table.Last();
  EXPECT_TRUE(table.Bof() && table.Eof());
  EXPECT_FALSE(table.Locate("A", "1"));
  EXPECT_TRUE(table.Filter("A", "1"));
  EXPECT_THROW(table.FieldAsString("A"), ETextTableError);
}

TEST(TextTableLoad, MissingOrLeadingSeparatorOrAnUnknownTableFailsAndKeepsTheOldContents) {
  TextTable table;
  EXPECT_EQ(table.Current, -1);
  ASSERT_TRUE(table.LoadFromStrings({"A", "-..-", "1"}));
  // The cases are: no separator, a separator before any field, no lines, and a line that is not
  // exactly "-..-".
  const Lines broken[] = {{"A", "1"}, {"-..-", "A", "1"}, {}, {"A", "-..", "1"}};
  for (const Lines& lines : broken) {
    EXPECT_FALSE(table.LoadFromStrings(lines));
    // Each failed load keeps the table from the last good load.
    EXPECT_EQ(table.FieldNames, Lines{"A"});
    EXPECT_EQ(table.AllRecords, Lines{"1"});
  }
  EXPECT_FALSE(table.LoadResource("T_NONE"));
  EXPECT_EQ(table.AllRecords, Lines{"1"});
}

TEST(TableResources, SplitsLinesAtCrLfLfOrCr) {
  // CR LF, LF and a lone CR all end a line; a terminator at the end adds no empty line.
  EXPECT_EQ(SplitTextLines("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(SplitTextLines("a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(SplitTextLines("a\r\n\r\nb\rc"), (Lines{"a", "", "b", "c"}));
  EXPECT_EQ(SplitTextLines(""), Lines{});
}

TEST(TableResources, ShippedTablesLoadByName) {
  Lines lines = {"stale"};
  // The output is cleared even when the name is unknown.
  EXPECT_FALSE(LoadTableResource("T_NONE", lines));
  EXPECT_TRUE(lines.empty());
  for (const char* name : {"T_STLSORT", "T_DIMS", "T_STRADIER"}) {
    ASSERT_TRUE(LoadTableResource(name, lines)) << name;
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << name;
    }
    TextTable table;
    ASSERT_TRUE(table.LoadFromStrings(lines)) << name;
    ASSERT_TRUE(table.FindFirst()) << name;
    // Every record has a value for every field.
    do {
      // Reading the last field of each record finds short records, since a missing value raises.
      EXPECT_NO_THROW(table.FieldAsString(table.FieldNames.back())) << name << " " << table.Current;
    } while (table.FindNext());
  }
}

TEST(TableResources, RadiiTableFiltersByCountry) {
  Lines lines;
  ASSERT_TRUE(LoadTableResource("T_STRADIER", lines));
  TextTable table;
  ASSERT_TRUE(table.LoadFromStrings(lines));
  ASSERT_TRUE(table.Filter("Countryindex", "45"));
  EXPECT_GT(table.RecordCount(), 0);
  // The second filter starts again from all records, so only country 46 is left.
  ASSERT_TRUE(table.Filter("Countryindex", "46"));
  std::vector<int> radii;
  std::vector<int> formers;
  for (bool found = table.FindFirst(); found; found = table.FindNext()) {
    radii.push_back(table.FieldAsInteger("Radius"));
    formers.push_back(table.FieldAsInteger("Bendformer"));
  }
  // Radius and bend former are read from the same record each time, so the two lists pair up index
  // by index.
  EXPECT_EQ(radii, (std::vector<int>{12, 16, 24, 32, 64, 100, 125, 160, 200, 250, 320, 400}));
  EXPECT_EQ(formers, (std::vector<int>{22, 30, 45, 58, 115, 180, 225, 290, 365, 455, 580, 725}));
}

}  // namespace
}  // namespace koltra
