// Spreadsheet export: the byte order mark that makes a double-clicked file open as UTF-8,
// quoting as RFC 4180 says with ";" as separator, numbers with a decimal comma, the rows of
// chosen pages with every field and the weight summary that agrees with the printed one;
// which cells are numbers for the workbook made from the same tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "ComputedDemo.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "output/CsvExport.h"
#include "output/WeightSummary.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

// The lines of a file, which must begin with the byte order mark (once, before the header).
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF")) << "no byte order mark: " << text.substr(0, 20);
  std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (std::size_t end = text.find("\r\n", start); end != std::string::npos;
       end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return lines;
}

TEST(CsvField, QuotesOnlyWhatNeedsIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"K500C-T", "K500C-T"},
      {"", ""},
      {"Vägg V1", "Vägg V1"},
      {"a;b", "\"a;b\""},
      {"12\" rör", "\"12\"\" rör\""},
      {"\"", "\"\"\"\""},
      {"två\r\nrader", "\"två\r\nrader\""},
      {"rad\n", "\"rad\n\""},
      {"1,5", "1,5"},  // the decimal comma is no separator here
  };
  for (const auto& [field, written] : cases) EXPECT_EQ(CsvField(field), written) << field;
  EXPECT_EQ(CsvLine({"a", "b;c", ""}), "a;\"b;c\";\r\n");
}

TEST(CsvNumber, WritesADecimalComma) {
  const std::vector<std::tuple<double, int, std::string>> cases = {
      {2.611, 3, "2,611"}, {1591.06, 1, "1591,1"}, {0.0, 1, "0,0"}, {-0.01, 1, "0,0"},
      {-2.5, 1, "-2,5"},   {349.08, 2, "349,08"},  {7.0, 0, "7"},   {1e6, 1, "1000000,0"},
  };
  for (const auto& [value, decimals, written] : cases)
    EXPECT_EQ(CsvNumber(value, decimals), written) << value;
}

class CsvDemo : public test::ComputedDemo {};

TEST_F(CsvDemo, RowsCarryPageRowEveryFieldAndWeight) {
  int count = 0;
  const std::vector<std::string> lines = Lines(CsvRows(pages, {2}, count));
  ASSERT_EQ(count, 9);  // K2: three rows of each difference group, two bars, a free text
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0],
            "Förteckning;Rad;Typ;Littera;Stålsort;Gr;St/Gr;Totalt;Ø;Längd;Ände 1;a;b;c;d;e;f;g;"
            "Ände 2;x;y;v;s;t;u;R;Konstr del;r;Vikt/st kg");
  EXPECT_EQ(lines[1],
            "K2;1;B;20a;K500C-T;4;5;20;12;2940;;2000;1000;;;;;;;;;;;;;100;Vägg V1;;2,611");
  // The difference row has no weight of its own.
  EXPECT_EQ(lines[2], "K2;2;;20;;4;DIFF;/GR;;200;;200;;;;;;;;;;;;;;;;;");
  for (const std::string& line : lines)
    EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 28) << line;
}

TEST_F(CsvDemo, SummaryAgreesWithThePrintedTotals) {
  int weightLines = 0;
  const std::vector<std::string> lines = Lines(CsvSummary(pages, {1, 2, 3}, weightLines));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Stålsort;Ø;Längd m;Totalt kg;Klippt kg;Bockat kg");
  EXPECT_EQ(weightLines, static_cast<int>(lines.size()) - 3 + 1);  // the products weigh too

  WeightSummary engine(true, true, true, false);
  RowClassifier classifier;
  for (int position = 1; position <= 3; ++position) {
    SchedulePage page = pages.PageAt(position);
    classifier.ClassifyPage(page);
    engine.AddPage(page);
  }
  const std::string& total = lines.back();
  ASSERT_TRUE(total.starts_with("Tot vikt;;;"));
  std::string kg = total.substr(11, total.find(';', 11) - 11);
  std::replace(kg.begin(), kg.end(), ',', '.');
  EXPECT_EQ(std::to_string(std::lround(std::stod(kg))), engine.SumText(kSumPageWeight, "", ""));
}

TEST(CsvPage, FieldsHoldingTheSeparatorAreQuoted) {
  PageHandler pages;
  SchedulePage page;
  page.FortNo = "A;1";
  SetRowField(page.Row(1), kFieldRemarks, "Balk \"B1\";2");
  pages.AddPage(page, false, false);
  int count = 0;
  const std::vector<std::string> lines = Lines(CsvRows(pages, {1}, count));
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(lines[1].starts_with("\"A;1\";1;")) << lines[1];
  EXPECT_NE(lines[1].find(";\"Balk \"\"B1\"\";2\";"), std::string::npos) << lines[1];

  // A page of empty rows gives the header alone.
  PageHandler empty;
  SchedulePage blank;
  blank.FortNo = "E1";
  empty.AddPage(blank, false, false);
  EXPECT_EQ(Lines(CsvRows(empty, {1}, count)).size(), 1u);
  EXPECT_EQ(count, 0);
}

// The workbook takes its numbers from these cells: a bar's counts, diameter and measures
// that are plain numbers become numbers; marks, grades, end codes, texts that only look
// like numbers and every field of a free-text row stay as typed.
TEST(RowsTable, NumbersAreTheFieldsThatHoldPlainNumbers) {
  struct Case {
    int field;
    const char* typed;
    bool number;
    double value;
  };
  const std::vector<Case> cases = {
      {kFieldLength, "2940", true, 2940.0},
      {kFieldA, "2,5", true, 2.5},
      {kFieldB, "2.5", true, 2.5},
      {kFieldC, "-45", true, -45.0},
      {kFieldG, "0", true, 0.0},
      {kFieldDim, "12", true, 12.0},
      {kFieldNoStpGrp, "DIFF", false, 0.0},
      {kFieldTotal, "/GR", false, 0.0},
      {kFieldD, "012", false, 0.0},
      {kFieldE, "1e3", false, 0.0},
      {kFieldF, "5,", false, 0.0},
      {kFieldX, "1,2,3", false, 0.0},
      {kFieldLitt, "20", false, 0.0},
      {kFieldEnd1, "1", false, 0.0},
      {kFieldRemarks, "42", false, 0.0},
      {kFieldRevision, "2", false, 0.0},
  };
  SchedulePage page;
  page.FortNo = "K1";
  for (const Case& c : cases) SetRowField(page.Row(1), c.field, c.typed);
  page.Row(1).Weight = 2.61149;
  page.Row(1).Calculated = true;
  // The same field in a free text's row is a piece of the text.
  SetRowField(page.Row(2), kFieldLength, "12");
  page.Row(2).RowKind = kKindFreeText;
  PageHandler pages;
  pages.AddPage(page, false, false);

  const SheetTable table = RowsTable(pages, {1});
  ASSERT_EQ(table.Lines.size(), 2u);
  const std::vector<SheetCell>& bar = table.Lines[0];
  ASSERT_EQ(bar.size(), table.Headings.size());
  for (const Case& c : cases) {
    const SheetCell& cell = bar[static_cast<std::size_t>(c.field) + 1];
    EXPECT_EQ(cell.Text, c.typed) << "the file keeps the field as typed";
    EXPECT_EQ(cell.IsNumber, c.number) << c.typed;
    if (c.number) {
      EXPECT_EQ(cell.Value, c.value) << c.typed;
    }
  }
  EXPECT_TRUE(bar[1].IsNumber);  // the row number
  EXPECT_FALSE(bar[0].IsNumber);
  // The weight is the number the file shows, not more exact.
  EXPECT_EQ(bar.back().Text, "2,611");
  EXPECT_TRUE(bar.back().IsNumber);
  EXPECT_EQ(bar.back().Value, 2.611);
  EXPECT_EQ(bar.back().Decimals, 3);

  const SheetCell& freeText = table.Lines[1][kFieldLength + 1];
  EXPECT_EQ(freeText.Text, "12");
  EXPECT_FALSE(freeText.IsNumber);
}

TEST_F(CsvDemo, SummaryNumbersAreTheOnesTheFileShows) {
  int weightLines = 0;
  const SheetTable table = SummaryTable(pages, {1, 2, 3}, weightLines);
  ASSERT_GE(table.Lines.size(), 3u);
  for (const std::vector<SheetCell>& line : table.Lines) {
    ASSERT_EQ(line.size(), table.Headings.size());
    EXPECT_FALSE(line[0].IsNumber) << line[0].Text;
    for (std::size_t c = 2; c < line.size(); ++c) {
      if (line[c].Text.empty()) continue;
      ASSERT_TRUE(line[c].IsNumber) << line[0].Text << " " << table.Headings[c];
      std::string point = line[c].Text;
      std::replace(point.begin(), point.end(), ',', '.');
      EXPECT_EQ(line[c].Value, std::stod(point)) << line[c].Text;
    }
  }
}

}  // namespace
}  // namespace koltra
