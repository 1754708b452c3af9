// The workbook read back from outside: its two sheets, every cell the same value as in
// the spreadsheet file (numbers as numeric cells, shown with the file's decimals), bold
// headings wide enough to read, and a file written whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "../XlsxWorkbookReader.h"
#include "ComputedDemo.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/CsvExport.h"
#include "output/XlsxExport.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

namespace fs = std::filesystem;

// "A", "B", …, "Z", "AA", …: the column letters of a 0-based column.
std::string ColumnName(std::size_t column) {
  std::string name;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

// The fields of the lines of a spreadsheet file whose fields need no quotes.
std::vector<std::vector<std::string>> CsvFields(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  for (std::size_t end = text.find("\r\n", start); end != std::string::npos;
       end = text.find("\r\n", start)) {
    std::vector<std::string> fields;
    const std::string line = text.substr(start, end - start);
    std::size_t from = 0;
    for (std::size_t semi = line.find(';'); semi != std::string::npos;
         semi = line.find(';', from)) {
      fields.push_back(line.substr(from, semi - from));
      from = semi + 1;
    }
    fields.push_back(line.substr(from));
    lines.push_back(fields);
    start = end + 2;
  }
  return lines;
}

// Every field of the spreadsheet file is in the sheet at its place: an empty field as no
// cell, a number as a numeric cell of that value, any other field as that text.
void ExpectSheetHoldsTheFile(const test::XlsxSheet& sheet, const std::string& csv) {
  const std::vector<std::vector<std::string>> lines = CsvFields(csv);
  ASSERT_FALSE(lines.empty());
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const std::string reference = ColumnName(column) + std::to_string(row + 1);
      const std::string& field = lines[row][column];
      const test::XlsxCell* cell = sheet.At(reference);
      if (field.empty()) {
        EXPECT_EQ(cell, nullptr) << sheet.Name << " " << reference;
        continue;
      }
      ASSERT_NE(cell, nullptr) << sheet.Name << " " << reference << " " << field;
      if (!cell->IsNumber) {
        EXPECT_EQ(cell->Text, field) << sheet.Name << " " << reference;
        continue;
      }
      std::string point = field;
      std::replace(point.begin(), point.end(), ',', '.');
      std::size_t used = 0;
      const double value = std::stod(point, &used);
      EXPECT_EQ(used, point.size())
          << sheet.Name << " " << reference << ": " << field << " is not a number";
      EXPECT_EQ(std::stod(cell->Text), value) << sheet.Name << " " << reference;
    }
  }
}

class XlsxDemo : public test::ComputedDemo {
 protected:
  void SetUp() override {
    ComputedDemo::SetUp();
    ASSERT_TRUE(test::HaveProgram("unzip")) << "unzip reads the workbook back";
  }
  // Writes the workbook of `positions` and reads it back.
  std::vector<test::XlsxSheet> Written(const std::vector<int>& positions) {
    int weightLines = 0;
    std::string error;
    EXPECT_TRUE(WriteXlsxWorkbook(book.string(), RowsTable(pages, positions),
                                  SummaryTable(pages, positions, weightLines), error))
        << error;
    return test::ReadXlsxSheets(book);
  }

  test::ScratchFolder folder;
  const fs::path book = folder.Path() / "demo.xlsx";
};

TEST_F(XlsxDemo, SheetsHoldTheSpreadsheetFilesValues) {
  const std::vector<test::XlsxSheet> sheets = Written({1, 2, 3});
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].Name, "Rader");
  EXPECT_EQ(sheets[1].Name, "Viktsammandrag");
  int count = 0;
  ExpectSheetHoldsTheFile(sheets[0], CsvRows(pages, {1, 2, 3}, count));
  ExpectSheetHoldsTheFile(sheets[1], CsvSummary(pages, {1, 2, 3}, count));
  const test::XlsxSheet& summary = sheets[1];
  EXPECT_EQ(summary.TextAt("A1"), "Stålsort");
  // The total is a number a formula can add.
  bool totalFound = false;
  for (const auto& [reference, cell] : summary.Cells) {
    if (cell.IsNumber || cell.Text != "Tot vikt") continue;
    totalFound = true;
    const test::XlsxCell* kg = summary.At("D" + reference.substr(1));
    ASSERT_NE(kg, nullptr);
    EXPECT_TRUE(kg->IsNumber);
    EXPECT_GT(std::stod(kg->Text), 0.0);
    EXPECT_EQ(test::NumberFormatOf(book, kg->Style), "0.0");
  }
  EXPECT_TRUE(totalFound);
}

// A bar row of page K2 cell by cell: texts stay texts, typed numbers and the weight are
// numbers, the weight shown with three decimals.
TEST_F(XlsxDemo, CellsOfARowHaveTheirTypes) {
  const std::vector<test::XlsxSheet> sheets = Written({2});
  ASSERT_EQ(sheets.size(), 2u);
  const test::XlsxSheet& rows = sheets[0];
  EXPECT_EQ(rows.TextAt("A1"), "Förteckning");
  EXPECT_EQ(rows.TextAt("I1"), "Ø");
  EXPECT_EQ(rows.TextAt("AC1"), "Vikt/st kg");
  struct Text {
    const char* reference;
    const char* text;
  };
  for (const Text& t : std::vector<Text>{{"A2", "K2"},
                                         {"C2", "B"},
                                         {"D2", "20a"},
                                         {"E2", "K500C-T"},
                                         {"AA2", "Vägg V1"},
                                         {"G3", "DIFF"},
                                         {"H3", "/GR"}})
    EXPECT_EQ(rows.TextAt(t.reference), t.text) << t.reference;
  struct Number {
    const char* reference;
    double value;
  };
  for (const Number& n : std::vector<Number>{{"B2", 1},
                                             {"F2", 4},
                                             {"G2", 5},
                                             {"H2", 20},
                                             {"I2", 12},
                                             {"J2", 2940},
                                             {"L2", 2000},
                                             {"M2", 1000},
                                             {"Z2", 100},
                                             {"AC2", 2.611}})
    EXPECT_EQ(rows.NumberAt(n.reference), n.value) << n.reference;
  EXPECT_EQ(test::NumberFormatOf(book, rows.At("AC2")->Style), "0.000");
  EXPECT_EQ(test::NumberFormatOf(book, rows.At("J2")->Style), "General");
  EXPECT_EQ(rows.At("K2"), nullptr) << "an empty field is no cell";
  EXPECT_NE(test::NumberFormatOf(book, rows.At("A1")->Style), "<no style>");
  EXPECT_NE(rows.Xml.find("<pane ySplit=\"1\""), std::string::npos) << "the heading stays";
}

TEST_F(XlsxDemo, ColumnsAreWideEnoughForTheirTexts) {
  const std::vector<test::XlsxSheet> sheets = Written({1, 2, 3});
  ASSERT_EQ(sheets.size(), 2u);
  struct Width {
    std::size_t sheet;
    int column;
    double atLeast;
  };
  // "Förteckning", "Konstr del" and "Vägg V1", "Vikt/st kg", "Totalt kg".
  for (const Width& w : std::vector<Width>{{0, 1, 11}, {0, 27, 10}, {0, 29, 10}, {1, 4, 9}}) {
    const auto found = sheets[w.sheet].Widths.find(w.column);
    ASSERT_NE(found, sheets[w.sheet].Widths.end()) << w.sheet << " " << w.column;
    EXPECT_GE(found->second, w.atLeast) << w.sheet << " " << w.column;
    EXPECT_LE(found->second, 40.0);
  }
  for (const test::XlsxSheet& sheet : sheets)
    EXPECT_GE(sheet.Widths.size(), sheet.Name == "Rader" ? 29u : 6u) << sheet.Name;
}

// A workbook that cannot be written leaves the file that was there as it was, and no
// temporary file beside it.
TEST_F(XlsxDemo, AFailedWriteLeavesNothingHalfWritten) {
  int weightLines = 0;
  const SheetTable rows = RowsTable(pages, {1});
  const SheetTable summary = SummaryTable(pages, {1}, weightLines);
  struct Case {
    fs::path target;
    bool readOnly;
  };
  const std::string old = "the workbook of yesterday";
  for (const Case& c : std::vector<Case>{{folder.Path() / "kept.xlsx", true},
                                         {folder.Path() / "no-such-folder" / "new.xlsx", false}}) {
    SCOPED_TRACE(c.target.string());
    if (c.readOnly) {
      folder.Write(c.target.filename().string(), old);
      ::chmod(c.target.c_str(), 0444);
    }
    std::string error;
    EXPECT_FALSE(WriteXlsxWorkbook(c.target.string(), rows, summary, error)) << c.target;
    EXPECT_FALSE(error.empty());
    if (c.readOnly) {
      EXPECT_EQ(test::ReadBytes(c.target), old);
    } else {
      EXPECT_FALSE(fs::exists(c.target));
    }
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"kept.xlsx"});
}

}  // namespace
}  // namespace koltra
