#include "DocumentJson.h"

#include "core/BarDataModule.h"
#include "core/Encoding.h"
#include "document/PageHandler.h"

namespace koltra::cli {
namespace {

using nlohmann::json;

bool RowIsShown(const TFortRowRec& row) {
  if (row.RowKind != 0) return true;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!RowFieldText(row, no).empty()) return true;
  }
  return false;
}

json RowToJson(const TFortRowRec& row, int index) {
  json object = {{"row", index}};
  for (int no = 1; no <= kRowFieldCount; ++no) {
    object[std::string(RowFieldName(no))] = Cp1252ToUtf8(RowFieldText(row, no));
  }
  object["Calculated"] = row.Calculated;
  object["Weight"] = row.Weight;
  object["RowKind"] = row.RowKind;
  object["LoadWidth"] = row.LoadWidth;
  object["LoadLength"] = row.LoadLength;
  object["RadiusControl"] = Cp1252ToUtf8(row.RadiusControl);
  object["messages"] = json::array();
  return object;
}

}  // namespace

json PageToJson(const TFortRec& page) {
  json head = json::object();
  for (int i = 0; i < kHeadFieldCount; ++i) {
    head[std::string(HeadFieldName(i))] = Cp1252ToUtf8(HeadFieldText(page, i));
  }
  json rows = json::array();
  for (int index = 1; index <= kRowsPerPage; ++index) {
    if (RowIsShown(page.Row(index))) rows.push_back(RowToJson(page.Row(index), index));
  }
  return {{"FortNo", Cp1252ToUtf8(page.FortNo.view())},
          {"head", head},
          {"ConcreteCoverFactor10", page.ConcreteCoverFactor10},
          {"ConcreteFctk10", page.ConcreteFctk10},
          {"rows", rows}};
}

json DocumentToJson(const TPageHandler& pages) {
  json list = json::array();
  for (int index = 1; index <= pages.PageCount(); ++index) list.push_back(PageToJson(pages.PageAt(index)));
  return {{"pages", list}, {"meshPages", json::array()}, {"ownTypes", json::array()}};
}

json GradesToJson(const TBarDataModule& catalogue, int useMask) {
  (void)catalogue;
  (void)useMask;
  return json::object();
}

}  // namespace koltra::cli
