// Mesh pages and user shapes as JSON: texts in UTF-8, numbers as JSON numbers.
#include "MeshJson.h"

#include <charconv>
#include <cmath>

#include "core/Encoding.h"
#include "mesh/MeshRules.h"

namespace koltra::cli {
namespace {

using nlohmann::json;

// A single-precision weight as the decimal it was computed as (12.3, not 12.30000019).
double WeightValue(float weight) {
  // JSON has no number for infinity or NaN, so such a weight is written as 0.
  if (!std::isfinite(weight)) return 0.0;
  char buffer[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same float;
  // parsing that text as a double gives 12.3 rather than the float's exact 12.300000190734863.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, weight);
  double value = 0.0;
  // If either conversion fails, the float is widened to a double unchanged.
  if (ec != std::errc() || std::from_chars(buffer, end, value).ec != std::errc()) return weight;
  return value;
}

// Keeps the order of a fixed-size text array, such as a group's N, S and EndDim or the page's
// remark rows, converting each text to UTF-8.
template <std::size_t N>
json Texts(const std::array<std::string, N>& texts) {
  json list = json::array();
  for (const std::string& text : texts) list.push_back(Cp1252ToUtf8(text));
  return list;
}

json CommonToJson(const MeshCommonData& common) {
  return {{"Count", common.Count},
          {"MeshNo", Cp1252ToUtf8(common.MeshNo)},
          {"TolClass", Cp1252ToUtf8(common.TolClass)},
          {"Weight", WeightValue(common.Weight)},
          {"Width", common.Width},
          {"Length", common.Length},
          {"HookSide", common.HookSide}};
}

json GroupToJson(const MeshWireGroup& group) {
  const MeshWireData& bar = group.Bar;
  json barJson = {{"InUse", bar.InUse},       {"SteelGrade", Cp1252ToUtf8(bar.SteelGrade)},
                  {"Diameter", bar.Diameter}, {"Length", bar.Length},
                  {"Count", bar.Count},       {"Weight", WeightValue(bar.Weight)},
                  {"Hook", bar.Hook},         {"BendRadius", bar.BendRadius},
                  {"HookAdd", bar.HookAdd},   {"Double", bar.Double}};
  // Each of the five wire groups, L1 to L4 and T, has this same form: its bar and three text
  // arrays.
  return {{"Bar", barJson},
          {"N", Texts(group.N)},
          {"S", Texts(group.S)},
          {"EndDim", Texts(group.EndDim)}};
}

json MeshToJson(const MeshRecord& mesh) {
  return {{"Common", CommonToJson(mesh.Common)}, {"L1", GroupToJson(mesh.L1)},
          {"L2", GroupToJson(mesh.L2)},          {"T", GroupToJson(mesh.T)},
          {"L3", GroupToJson(mesh.L3)},          {"L4", GroupToJson(mesh.L4)}};
}

json HeadToJson(const MeshPageHead& head) {
  json object = json::object();
  for (int i = 0; i < kHeadFieldCount; ++i) {
    object[std::string(HeadFieldName(i))] = Cp1252ToUtf8(HeadFieldText(head, i));
  }
  return object;
}

}  // namespace

json MeshPageToJson(const MeshPage& stored, const MeshPageHandler& store) {
  // Works on a copy, so resolving the carrier and Calculate never change the stored page.
  MeshPage page = stored;
  // A carrier that is missing is the editor's to report; the page is shown without it.
  std::string carrier = MeshPageHandler::LinkedName(page);
  // Only a carrier name found in the store is resolved; an empty or unknown name leaves the page
  // with its own groups.
  if (!carrier.empty() && store.IndexOf(carrier) >= 0) store.ResolveLink(page);
  const MeshRules& convert = TheMeshRules();
  // The mesh is calculated before it is checked and written, so the dumped weights and the check
  // both describe the calculated mesh.
  convert.Calculate(page.Mesh);
  MeshCheckResult check = convert.CheckMesh(page.Mesh);
  return {
      {"FortNo", Cp1252ToUtf8(page.Head.FortNo.view())},
      {"head", HeadToJson(page.Head)},
      {"mesh", MeshToJson(page.Mesh)},
      {"constr", Texts(page.RowData.Constr)},
      {"rev", Texts(page.RowData.Rev)},
      {"check", {{"ok", check.Ok}, {"hasError", check.HasError}, {"messages", check.Messages}}}};
}

json MeshPagesToJson(const MeshPageHandler& store) {
  json list = json::array();
  // The store's pages are read at indexes 1 through Count; index 0 is not read.
  for (int i = 1; i <= store.Count; ++i) {
    list.push_back(MeshPageToJson(store.MeshPages[static_cast<std::size_t>(i)], store));
  }
  return list;
}

json OwnTypesToJson(const OwnTypeList& types) {
  json list = json::array();
  // Item is called with indexes 1 through Count(), in list order.
  for (int i = 1; i <= types.Count(); ++i) {
    const OwnType& type = types.Item(i);
    json items = json::array();
    for (const std::string& item : type.Items) items.push_back(Cp1252ToUtf8(item));
    list.push_back({{"Name", Cp1252ToUtf8(type.Name)}, {"Items", items}});
  }
  return list;
}

}  // namespace koltra::cli
