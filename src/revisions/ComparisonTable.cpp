/*
 * Turns a comparison into a ten-column SheetTable for the CSV file. ComparisonTable walks the
 * given pages in order and, for each one, adds a status line unless the page is Changed, then a
 * line per changed head field, then the lines of each row change, then the page's kg lines;
 * AddWeights ends the table with the total kg lines. Line fills the four leading cells (page
 * number, row, status word and mark) and each kind of line fills the rest. Texts the document
 * holds as Windows-1252 pass through Text to become UTF-8, while status words and fixed labels are
 * already UTF-8 and go through Plain.
 */
#include "revisions/ComparisonTable.h"

#include <string>
#include <utility>

#include "core/Encoding.h"
#include "core/NumberReading.h"

namespace koltra {
namespace {

SheetCell Text(std::string_view cp1252) {
  return SheetCell{Cp1252ToUtf8(cp1252)};
}

SheetCell Plain(std::string utf8) {
  return SheetCell{std::move(utf8)};
}

SheetCell Whole(int number) {
  return SheetCell{std::to_string(number), true, static_cast<double>(number), -1};
}

SheetCell Kg(double kg) {
  return SheetCell{CsvNumber(kg, 2), true, kg, 2};
}

// A field's text as typed; the computed weight a piece with the decimal comma of the
// other numbers of the file.
SheetCell FieldCell(std::string_view name, std::string_view cp1252) {
  // Only a non-empty "Weight" field becomes a number cell. RowFieldChanges writes it with a
  // decimal point, so "12.5" is shown as "12,5" with the value 12.5, read from the untouched text.
  if (name != "Weight" || cp1252.empty()) return Text(cp1252);
  std::string text(cp1252);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return SheetCell{text, true, StrToFloatTolerant(cp1252, 0.0), -1};
}

// Förteckn nr, Rad, Status, Littera, Fält, Före, Efter, Stålsort, Ø, Skillnad kg.
std::vector<SheetCell> Line(const std::string& fortNo, int row, ChangeStatus status,
                            std::string_view mark) {
  std::vector<SheetCell> line(10);
  line[0] = Text(fortNo);
  // Row 0 leaves the row cell empty; page lines and kg lines pass 0.
  if (row > 0) line[1] = Whole(row);
  line[2] = Plain(std::string(ChangeStatusWord(status)));
  line[3] = Text(mark);
  return line;
}

void AddWeights(SheetTable& table, const std::string& fortNo, ChangeStatus status,
                const std::vector<GradeWeight>& weights, bool total) {
  for (const GradeWeight& weight : weights) {
    std::vector<SheetCell> line = Line(fortNo, 0, status, "");
    if (total) {
      // Total lines have no page, so "Totalt" takes the page cell, and the status cell is cleared
      // because Same would otherwise print "oförändrad".
      line[0] = Plain("Totalt");
      line[2] = SheetCell{};
    }
    line[4] = Plain("Vikt kg");
    line[5] = Kg(weight.Old);
    line[6] = Kg(weight.New);
    line[7] = Text(weight.StlSort);
    line[8] = Text(weight.Dim);
    // The difference is new minus old: 120.5 kg before and 100 kg after gives -20.5.
    line[9] = Kg(weight.New - weight.Old);
    table.Lines.push_back(std::move(line));
  }
}

}  // namespace

SheetTable ComparisonTable(const std::vector<const PageComparison*>& pages,
                           const std::vector<GradeWeight>& total) {
  SheetTable table;
  table.Headings = {"Förteckn nr", "Rad",   "Status",   "Littera", "Fält",
                    "Före",        "Efter", "Stålsort", "Ø",       "Skillnad kg"};
  for (const PageComparison* page : pages) {
    // A Changed page gets no line of its own, since its field lines already carry "ändrad". A Same
    // page has no head or row changes, so it shows only this line and its kg lines.
    if (page->Status != ChangeStatus::Changed) {
      table.Lines.push_back(Line(page->FortNo, 0, page->Status, ""));
    }
    for (const FieldChange& field : page->Head) {
      std::vector<SheetCell> line = Line(page->FortNo, 0, ChangeStatus::Changed, "");
      line[4] = Text(field.Name);
      line[5] = Text(field.Old);
      line[6] = Text(field.New);
      table.Lines.push_back(std::move(line));
    }
    for (const RowChange& row : page->Rows) {
      // Added and removed rows have no fields, so a single line with their mark is all they get.
      if (row.Status == ChangeStatus::Added || row.Status == ChangeStatus::Removed) {
        table.Lines.push_back(Line(page->FortNo, row.Row, row.Status, row.Mark));
        continue;
      }
      // A moved row first gets a line from its old row number to its new one, then goes on to its
      // field lines, because a moved row can also have changed fields.
      if (row.Status == ChangeStatus::Moved) {
        std::vector<SheetCell> line = Line(page->FortNo, row.Row, row.Status, row.Mark);
        line[4] = Plain("Rad");
        line[5] = Whole(row.OldRow);
        line[6] = Whole(row.Row);
        table.Lines.push_back(std::move(line));
      }
      for (const FieldChange& field : row.Fields) {
        std::vector<SheetCell> line = Line(page->FortNo, row.Row, row.Status, row.Mark);
        line[4] = Text(field.Name);
        line[5] = FieldCell(field.Name, field.Old);
        line[6] = FieldCell(field.Name, field.New);
        table.Lines.push_back(std::move(line));
      }
    }
    // Kg lines follow every page, Same pages included, where before and after are equal.
    AddWeights(table, page->FortNo, page->Status, page->Weights, false);
  }
  AddWeights(table, "", ChangeStatus::Same, total, true);
  return table;
}

}  // namespace koltra
