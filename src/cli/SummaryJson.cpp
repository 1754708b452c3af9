// Sums the chosen pages with the engines of the schedule sheet and of the contents
// overview, and the product list, into one JSON object.
#include "SummaryJson.h"

#include <charconv>
#include <string>

#include "core/Encoding.h"
#include "document/RowClassifier.h"
#include "output/BendingGroupTable.h"
#include "output/ProductList.h"
#include "output/WeightSummary.h"

namespace koltra::cli {
namespace {

using nlohmann::json;

// A float as the shortest decimal that reads back as the same float, so that 1.1f
// shows as 1.1 and not with the noise of its binary form.
double ShortestDecimal(float value) {
  // Without a precision, to_chars writes the shortest text that reads back as the same float: 1.1f
  // widened directly would be 1.100000023841858, but through the text it is 1.1. If to_chars
  // fails, result keeps the directly widened value.
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  double result = value;
  if (ec == std::errc()) std::from_chars(text, end, result);
  return result;
}

// FirstGroup and NextGroup step through the groups. At each step, CurGrade and CurDim name the
// current group, and SumText looks up its sums by those two keys.
json GroupsToJson(WeightSummary& engine) {
  json groups = json::array();
  WeightSumRecord rec;
  for (bool more = engine.FirstGroup(rec); more; more = engine.NextGroup(rec)) {
    const std::string& grade = engine.CurGrade;
    const std::string& dim = engine.CurDim;
    groups.push_back({{"StlSort", Cp1252ToUtf8(grade)},
                      {"Dim", Cp1252ToUtf8(dim)},
                      {"m", engine.SumText(kSumLength, grade, dim)},
                      {"kg", engine.SumText(kSumWeight, grade, dim)},
                      {"cutKg", engine.SumText(kSumCutWeight, grade, dim)},
                      {"bentKg", engine.SumText(kSumBentWeight, grade, dim)}});
  }
  return groups;
}

// Reads the rows as Build left them, so it must be called after Build.
json BendingGroupsToJson(const BendingGroupTable& table) {
  json rows = json::array();
  for (const BendingGroupRow& row : table.Rows) {
    rows.push_back({{"Dim", Cp1252ToUtf8(row.Dim)}, {"groups", row.Groups}, {"total", row.Total}});
  }
  return rows;
}

json ProductsToJson(ProductList& products) {
  json list = json::array();
  ProductRecord rec;
  for (bool more = products.First(rec); more; more = products.Next(rec)) {
    list.push_back({{"Name", Cp1252ToUtf8(rec.Name)},
                    {"Count", rec.Count},
                    {"UnitWeight", ShortestDecimal(rec.UnitWeight)}});
  }
  return list;
}

}  // namespace

json SummaryToJson(const PageHandler& pages, const std::vector<int>& positions) {
  WeightSummary engine(true, true, true, false);
  BendingGroupTable bendingGroups;
  ProductList products;
  RowClassifier classifier;
  json fortNos = json::array();
  for (int position : positions) {
    // The page is held by value, so classifying it changes only this copy and never the document.
    SchedulePage page = pages.PageAt(position);
    // Classification comes before any engine sees the page, so all three sum the same classified
    // rows.
    classifier.ClassifyPage(page);
    fortNos.push_back(Cp1252ToUtf8(page.FortNo.view()));
    engine.AddPage(page);
    bendingGroups.AddPage(page);
    products.AddPage(page);
  }
  // Build runs once, after every chosen page has been added.
  bendingGroups.Build();
  std::int32_t sameRadius = 0;
  std::int32_t otherRadius = 0;
  // HookCounts fills both counts through its reference parameters.
  engine.HookCounts(sameRadius, otherRadius);
  return {{"pages", fortNos},
          {"groups", GroupsToJson(engine)},
          {"stdProductsKg", engine.SumText(kSumProducts, "", "")},
          {"totalKg", engine.SumText(kSumPageWeight, "", "")},
          {"hooks", {{"sameRadius", sameRadius}, {"otherRadius", otherRadius}}},
          {"bendingGroups", BendingGroupsToJson(bendingGroups)},
          {"products", ProductsToJson(products)}};
}

}  // namespace koltra::cli
