// Schedule rows and weight summaries as spreadsheet tables and lines.
#include "output/CsvExport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Encoding.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"
#include "document/RowClassifier.h"
#include "output/WeightSummary.h"

namespace koltra {
namespace {

// The grid's headings, with the two end columns told apart.
constexpr const char* kFieldHeadings[kRowFieldCount] = {
    "Typ", "Littera", "Stålsort", "Gr", "St/Gr", "Totalt", "Ø",          "Längd",  "Ände 1",
    "a",   "b",       "c",        "d",  "e",     "f",      "g",          "Ände 2", "x",
    "y",   "v",       "s",        "t",  "u",     "R",      "Konstr del", "r"};

// A row counts when it has a row kind or any field that is non-blank after trimming; RowsTable
// leaves out every other row.
bool HoldsAnything(const ScheduleRow& row) {
  if (row.RowKind != 0) return true;
  for (int no = 1; no <= kRowFieldCount; ++no)
    if (!Trim(RowFieldText(row, no)).empty()) return true;
  return false;
}

// Counts, the diameter and the measures; the other columns name things.
bool IsMeasureColumn(int no) {
  switch (no) {
    case kFieldType:
    case kFieldLitt:
    case kFieldStlSort:
    case kFieldEnd1:
    case kFieldEnd2:
    case kFieldRemarks:
    case kFieldRevision:
      return false;
    default:
      return true;
  }
}

// Rows whose fields carry pieces of a text rather than a bar's values.
bool IsTextRow(std::int32_t kind) {
  // For remark, free-text and element rows, RowCells keeps every field as text, even digits in
  // measure columns.
  return IsRemarkRow(kind) || IsFreeText(kind) || IsElementRow(kind);
}

SheetCell TextCell(std::string text) {
  return SheetCell{std::move(text)};
}

// A number with its text as CsvNumber writes it and the value that text shows, so that
// both files hold the same number.
SheetCell NumberCell(double value, int decimals) {
  // The text comes from CsvNumber and Value is parsed back from it, so Value is the rounded
  // number: 2.3456 with 2 decimals gives text "2,35" and Value 2.35.
  SheetCell cell{CsvNumber(value, decimals), true, 0.0, decimals};
  std::string point = cell.Text;
  for (char& c : point)
    if (c == ',') c = '.';
  cell.Value = std::strtod(point.c_str(), nullptr);
  return cell;
}

// A typed field that is a plain number ("12", "2940", "-45", "2,5" or "2.5") is a number;
// a leading zero ("012") would be lost in a number, so such a field stays a text.
SheetCell FieldCell(std::string utf8, bool measure) {
  SheetCell cell = TextCell(std::move(utf8));
  if (!measure) return cell;
  const std::string& text = cell.Text;
  // Traced: "-45" skips the sign, reads two digits and reaches the end, so it becomes -45; "2,5"
  // reads 2, then the fraction 5, giving 2.5; "2," has no fraction digits and "12a" stops short of
  // the end, so both stay texts.
  std::size_t at = text.starts_with('-') ? 1 : 0;
  const std::size_t digitsFrom = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  const std::size_t whole = at - digitsFrom;
  // "", "-" and ",5" have no whole digits and stay texts; a single "0" or "0,5" passes, since only
  // two or more whole digits starting with 0 are refused.
  if (whole == 0 || (whole > 1 && text[digitsFrom] == '0')) return cell;
  if (at < text.size() && (text[at] == ',' || text[at] == '.')) {
    const std::size_t fractionFrom = ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    if (at == fractionFrom) return cell;
  }
  if (at != text.size()) return cell;
  // strtod is given a point in place of the comma.
  std::string point = text;
  for (char& c : point)
    if (c == ',') c = '.';
  cell.IsNumber = true;
  cell.Value = std::strtod(point.c_str(), nullptr);
  return cell;
}

std::vector<SheetCell> RowCells(const SchedulePage& page, int rowIndex) {
  const ScheduleRow& row = page.Row(rowIndex);
  const bool measures = !IsTextRow(row.RowKind);
  // Each line starts with the schedule number and the row's 1-based index, then fields
  // 1..kRowFieldCount in order, matching the headings RowsTable builds.
  std::vector<SheetCell> cells{TextCell(Cp1252ToUtf8(Trim(page.FortNo.view()))),
                               NumberCell(rowIndex, 0)};
  for (int no = 1; no <= kRowFieldCount; ++no)
    cells.push_back(
        FieldCell(Cp1252ToUtf8(Trim(RowFieldText(row, no))), measures && IsMeasureColumn(no)));
  // The weight per bar has 3 decimals and appears only for a calculated row with a positive
  // weight; otherwise the cell is empty, so a line always has as many cells as there are headings.
  const bool weighed = row.Calculated && row.Weight > 0.0;
  cells.push_back(weighed ? NumberCell(row.Weight, 3) : SheetCell{});
  return cells;
}

}  // namespace

std::string CsvField(std::string_view utf8) {
  // A field without ";", quote, CR or LF is written as it is; otherwise it is wrapped, so a;b
  // becomes "a;b" and say "x" becomes "say ""x""".
  if (utf8.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ';';
    line += CsvField(fields[i]);
  }
  line += "\r\n";
  return line;
}

std::string CsvNumber(double value, int decimals) {
  // NaN and infinities are written as zero.
  if (!std::isfinite(value)) value = 0.0;
  char text[64];
  // Fixed-point output with the given decimals and no thousands separators: 1234.5 with 1 decimal
  // gives "1234.5", which the loop below turns into "1234,5".
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string number(text);
  // A small negative value rounds to "-0,0": a spreadsheet shows it as a negative zero.
  if (number.front() == '-' && number.find_first_not_of("-0.") == std::string::npos)
    number.erase(0, 1);
  for (char& c : number)
    if (c == '.') c = ',';
  return number;
}

SheetTable RowsTable(const PageHandler& pages, const std::vector<int>& positions) {
  SheetTable table;
  table.Headings = {"Förteckning", "Rad"};
  for (const char* field : kFieldHeadings) table.Headings.emplace_back(field);
  table.Headings.emplace_back("Vikt/st kg");
  for (int position : positions) {
    // Positions are 1-based page numbers; any outside 1..PageCount is skipped, and a position
    // given twice lists its page twice.
    if (position < 1 || position > pages.PageCount()) continue;
    const SchedulePage& page = pages.PageAt(position);
    for (int i = 1; i <= kRowsPerPage; ++i)
      if (HoldsAnything(page.Row(i))) table.Lines.push_back(RowCells(page, i));
  }
  return table;
}

SheetTable SummaryTable(const PageHandler& pages, const std::vector<int>& positions,
                        int& weightLines) {
  // The engine of the schedule sheet's summary: same bending class, grade and diameter.
  WeightSummary engine(true, true, true, false);
  RowClassifier classifier;
  for (int position : positions) {
    if (position < 1 || position > pages.PageCount()) continue;
    // The page is a copy, so classifying it leaves the handler's pages unchanged.
    SchedulePage page = pages.PageAt(position);
    classifier.ClassifyPage(page);
    engine.AddPage(page);
  }
  SheetTable table;
  table.Headings = {"Stålsort", "Ø", "Längd m", "Totalt kg", "Klippt kg", "Bockat kg"};
  // weightLines is reset here, so the caller's earlier value never carries over.
  weightLines = 0;
  WeightSumRecord rec;
  for (bool more = engine.FirstGroup(rec); more; more = engine.NextGroup(rec)) {
    // FirstGroup and NextGroup set the current grade and diameter, and these key the sums for this
    // line.
    const std::string grade = engine.CurGrade;
    const std::string dim = engine.CurDim;
    const auto sum = [&](int selector) {
      return static_cast<double>(engine.Sum(selector, grade, dim));
    };
    // Length is divided by 1000 and shown with 2 decimals, weights with 1; the diameter goes
    // through FieldCell, so "12" becomes a number and "012" stays text.
    table.Lines.push_back({TextCell(Cp1252ToUtf8(Trim(grade))),
                           FieldCell(Cp1252ToUtf8(Trim(dim)), true),
                           NumberCell(sum(kSumLength) / 1000.0, 2), NumberCell(sum(kSumWeight), 1),
                           NumberCell(sum(kSumCutWeight), 1), NumberCell(sum(kSumBentWeight), 1)});
    ++weightLines;
  }
  const auto total = [&](int selector) {
    return NumberCell(static_cast<double>(engine.Sum(selector, "", "")), 1);
  };
  // The products line counts only when its sum is positive; the total line is always added but
  // never counted, so an empty selection gives 0.
  if (engine.Sum(kSumProducts, "", "") > 0) ++weightLines;
  table.Lines.push_back({TextCell("Std prd kg"), {}, {}, total(kSumProducts), {}, {}});
  table.Lines.push_back({TextCell("Tot vikt"), {}, {}, total(kSumPageWeight), {}, {}});
  return table;
}

std::string CsvText(const SheetTable& table) {
  // Only each cell's Text is written; IsNumber, Value and Decimals are not used here.
  std::string text(kUtf8Bom);
  text += CsvLine(table.Headings);
  std::vector<std::string> fields;
  for (const std::vector<SheetCell>& line : table.Lines) {
    fields.clear();
    for (const SheetCell& cell : line) fields.push_back(cell.Text);
    text += CsvLine(fields);
  }
  return text;
}

std::string CsvRows(const PageHandler& pages, const std::vector<int>& positions, int& rowCount) {
  const SheetTable table = RowsTable(pages, positions);
  // This counts the table's lines, which excludes the header.
  rowCount = static_cast<int>(table.Lines.size());
  return CsvText(table);
}

std::string CsvSummary(const PageHandler& pages, const std::vector<int>& positions,
                       int& weightLines) {
  return CsvText(SummaryTable(pages, positions, weightLines));
}

}  // namespace koltra
