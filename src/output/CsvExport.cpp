// Schedule rows and weight summaries as spreadsheet lines.
#include "output/CsvExport.h"

#include <cmath>
#include <cstdio>

#include "core/Encoding.h"
#include "core/FortPageGlobals.h"
#include "core/ScheduleRecords.h"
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

bool HoldsAnything(const ScheduleRow& row) {
  if (row.RowKind != 0) return true;
  for (int no = 1; no <= kRowFieldCount; ++no)
    if (!Trim(RowFieldText(row, no)).empty()) return true;
  return false;
}

std::vector<std::string> RowFields(const SchedulePage& page, int rowIndex) {
  const ScheduleRow& row = page.Row(rowIndex);
  std::vector<std::string> fields{Cp1252ToUtf8(Trim(page.FortNo.view())), std::to_string(rowIndex)};
  for (int no = 1; no <= kRowFieldCount; ++no)
    fields.push_back(Cp1252ToUtf8(Trim(RowFieldText(row, no))));
  const bool weighed = row.Calculated && row.Weight > 0.0;
  fields.push_back(weighed ? CsvNumber(row.Weight, 3) : std::string());
  return fields;
}

}  // namespace

std::string CsvField(std::string_view utf8) {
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
  if (!std::isfinite(value)) value = 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string number(text);
  // A small negative value rounds to "-0,0": a spreadsheet shows it as a negative zero.
  if (number.front() == '-' && number.find_first_not_of("-0.") == std::string::npos)
    number.erase(0, 1);
  for (char& c : number)
    if (c == '.') c = ',';
  return number;
}

std::string CsvRows(const PageHandler& pages, const std::vector<int>& positions, int& rowCount) {
  std::vector<std::string> heading{"Förteckning", "Rad"};
  for (const char* field : kFieldHeadings) heading.emplace_back(field);
  heading.emplace_back("Vikt/st kg");
  std::string text = CsvLine(heading);
  rowCount = 0;
  for (int position : positions) {
    if (position < 1 || position > pages.PageCount()) continue;
    const SchedulePage& page = pages.PageAt(position);
    for (int i = 1; i <= kRowsPerPage; ++i) {
      if (!HoldsAnything(page.Row(i))) continue;
      text += CsvLine(RowFields(page, i));
      ++rowCount;
    }
  }
  return text;
}

std::string CsvSummary(const PageHandler& pages, const std::vector<int>& positions,
                       int& weightLines) {
  // The engine of the schedule sheet's summary: same bending class, grade and diameter.
  WeightSummary engine(true, true, true, false);
  RowClassifier classifier;
  for (int position : positions) {
    if (position < 1 || position > pages.PageCount()) continue;
    SchedulePage page = pages.PageAt(position);
    classifier.ClassifyPage(page);
    engine.AddPage(page);
  }
  std::string text = CsvLine({"Stålsort", "Ø", "Längd m", "Totalt kg", "Klippt kg", "Bockat kg"});
  weightLines = 0;
  WeightSumRecord rec;
  for (bool more = engine.FirstGroup(rec); more; more = engine.NextGroup(rec)) {
    const std::string grade = engine.CurGrade;
    const std::string dim = engine.CurDim;
    const auto sum = [&](int selector) {
      return static_cast<double>(engine.Sum(selector, grade, dim));
    };
    text += CsvLine({Cp1252ToUtf8(Trim(grade)), Cp1252ToUtf8(Trim(dim)),
                     CsvNumber(sum(kSumLength) / 1000.0, 2), CsvNumber(sum(kSumWeight), 1),
                     CsvNumber(sum(kSumCutWeight), 1), CsvNumber(sum(kSumBentWeight), 1)});
    ++weightLines;
  }
  const auto total = [&](int selector) {
    return CsvNumber(static_cast<double>(engine.Sum(selector, "", "")), 1);
  };
  if (engine.Sum(kSumProducts, "", "") > 0) ++weightLines;
  text += CsvLine({"Std prd kg", "", "", total(kSumProducts), "", ""});
  text += CsvLine({"Tot vikt", "", "", total(kSumPageWeight), "", ""});
  return text;
}

}  // namespace koltra
