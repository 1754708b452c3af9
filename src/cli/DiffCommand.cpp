#include "DiffCommand.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "JsonOutput.h"
#include "OpenDocument.h"
#include "StderrMessages.h"
#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "document/PageHandler.h"
#include "output/CsvExport.h"
#include "revisions/ComparisonTable.h"
#include "revisions/DocumentComparison.h"

namespace koltra::cli {
namespace {

using nlohmann::json;

constexpr int kOk = 0;
constexpr int kFailed = 1;

// kg to the hundredth: finer than any weight the sheets show, without the noise of
// summed floats.
double Kg(double kg) {
  return std::round(kg * 100.0) / 100.0;
}

json WeightsToJson(const std::vector<GradeWeight>& weights) {
  json list = json::array();
  for (const GradeWeight& weight : weights) {
    list.push_back({{"StlSort", Cp1252ToUtf8(weight.StlSort)},
                    {"Dim", Cp1252ToUtf8(weight.Dim)},
                    {"old", Kg(weight.Old)},
                    {"new", Kg(weight.New)}});
  }
  return list;
}

json FieldsToJson(const std::vector<FieldChange>& fields) {
  json list = json::array();
  for (const FieldChange& field : fields) {
    list.push_back(
        {{"name", field.Name}, {"old", Cp1252ToUtf8(field.Old)}, {"new", Cp1252ToUtf8(field.New)}});
  }
  return list;
}

json PageToJson(const PageComparison& page) {
  json rows = json::array();
  for (const RowChange& row : page.Rows) {
    rows.push_back({{"row", row.Row},
                    {"status", ChangeStatusName(row.Status)},
                    {"mark", Cp1252ToUtf8(row.Mark)},
                    {"fields", FieldsToJson(row.Fields)}});
  }
  return {{"FortNo", Cp1252ToUtf8(page.FortNo)},
          {"status", ChangeStatusName(page.Status)},
          {"head", FieldsToJson(page.Head)},
          {"rows", rows},
          {"weights", WeightsToJson(page.Weights)}};
}

// `value` printed with an indent of two as it stands `depth` levels deep.
std::string Nested(const json& value, int depth) {
  std::string text = value.dump(2, ' ', false, json::error_handler_t::replace);
  const std::string indent = "\n" + std::string(static_cast<std::size_t>(2 * depth), ' ');
  for (std::size_t at = text.find('\n'); at != std::string::npos;
       at = text.find('\n', at + indent.size()))
    text.replace(at, 1, indent);
  return text;
}

// The answer page by page as it is made, the same text as PrintJson gives for the whole
// tree: a comparison of two large documents that differ everywhere would otherwise hold
// several times their size as a tree.
void WriteComparisonJson(std::ostream& out, const std::vector<const PageComparison*>& pages,
                         const std::vector<GradeWeight>& total) {
  out << "{\n  \"format\": " << kJsonFormat << ",\n  \"pages\": [";
  const char* separator = "\n    ";
  for (const PageComparison* page : pages) {
    out << separator << Nested(PageToJson(*page), 2);
    separator = ",\n    ";
  }
  out << (pages.empty() ? "]" : "\n  ]") << ",\n  \"weights\": " << Nested(WeightsToJson(total), 1)
      << "\n}\n";
}

// The pages "--pages" names, each once, in the order given.
bool ChoosePages(const DocumentComparison& comparison, const std::optional<std::string>& option,
                 std::vector<const PageComparison*>& chosen) {
  const int count = static_cast<int>(comparison.Pages.size());
  if (!option) {
    for (const PageComparison& page : comparison.Pages) chosen.push_back(&page);
    return true;
  }
  std::string_view list = *option;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const int position = StrToIntDefault(item, 0);
    if (position < 1 || position > count) {
      PrintError("--pages: ingen sida på plats \"" + std::string(item) + "\" (jämförelsen har " +
                 std::to_string(count) + ")");
      return false;
    }
    const PageComparison* page = &comparison.Pages[static_cast<std::size_t>(position - 1)];
    if (std::find(chosen.begin(), chosen.end(), page) == chosen.end()) chosen.push_back(page);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return true;
}

}  // namespace

int CompareFiles(const DiffRequest& request) {
  // Each version is computed as the document window computes a document it opens, and
  // before the next is read: reading a document makes its user shapes the ones the
  // engine computes with.
  OpenDocument before;
  if (!before.Load(request.OldFile)) return kFailed;
  before.pages.RecalcAllPages(false);
  OpenDocument after;
  if (!after.Load(request.NewFile)) return kFailed;
  after.pages.RecalcAllPages(false);
  const DocumentComparison comparison = CompareDocuments(before.pages, after.pages);
  std::vector<const PageComparison*> chosen;
  if (!ChoosePages(comparison, request.Pages, chosen)) return kFailed;
  const std::vector<GradeWeight> total = request.Pages ? SumWeights(chosen) : comparison.Weights;
  if (request.Csv) {
    std::cout << CsvText(ComparisonTable(chosen, total));
    return kOk;
  }
  WriteComparisonJson(std::cout, chosen, total);
  return kOk;
}

}  // namespace koltra::cli
