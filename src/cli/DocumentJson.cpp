/*
 * Builds nlohmann::json trees of a document and of the steel grade list. DocumentToJson walks
 * pages 1 to PageCount, pairs each page with its entry in the message list when there is one, and
 * hands it to PageToJson. PageToJson writes the head fields by name and only the rows RowIsShown
 * keeps, each through RowToJson. Every text is held in Windows-1252 and converted to UTF-8 as it
 * goes in. GradesToJson stands apart: it lists the active grades of a use mask with their
 * diameters.
 */
#include "DocumentJson.h"

#include "core/Encoding.h"
#include "core/SteelCatalogue.h"

namespace koltra::cli {
namespace {

using nlohmann::json;

// A row of kind 0 with every field empty is left out; a row of any other kind is shown even when
// all its fields are empty.
bool RowIsShown(const ScheduleRow& row) {
  if (row.RowKind != 0) return true;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!RowFieldText(row, no).empty()) return true;
  }
  return false;
}

json RowToJson(const ScheduleRow& row, int index, const MessageLines* messages) {
  json object = {{"row", index}};
  for (int no = 1; no <= kRowFieldCount; ++no) {
    // Keys come from RowFieldName, and assignment replaces a value, so a later field with the same
    // name would overwrite an earlier one.
    object[std::string(RowFieldName(no))] = Cp1252ToUtf8(RowFieldText(row, no));
  }
  object["Calculated"] = row.Calculated;
  object["Weight"] = row.Weight;
  object["RowKind"] = row.RowKind;
  object["LoadWidth"] = row.LoadWidth;
  object["LoadLength"] = row.LoadLength;
  object["RadiusControl"] = Cp1252ToUtf8(row.RadiusControl);
  // With no message lines given, the row still gets an empty "messages" array.
  object["messages"] = messages != nullptr ? json(*messages) : json::array();
  return object;
}

}  // namespace

json PageToJson(const SchedulePage& page, const PageHandler::PageMessages* rowMessages) {
  json head = json::object();
  for (int i = 0; i < kHeadFieldCount; ++i) {
    head[std::string(HeadFieldName(i))] = Cp1252ToUtf8(HeadFieldText(page, i));
  }
  json rows = json::array();
  for (int index = 1; index <= kRowsPerPage; ++index) {
    // Rows keep their position on the page: if only rows 1 and 4 are shown, they come out with
    // "row" 1 and 4.
    if (!RowIsShown(page.Row(index))) continue;
    const MessageLines* messages =
        rowMessages != nullptr ? &(*rowMessages)[static_cast<std::size_t>(index - 1)] : nullptr;
    rows.push_back(RowToJson(page.Row(index), index, messages));
  }
  return {{"FortNo", Cp1252ToUtf8(page.FortNo.view())},
          {"head", head},
          {"ConcreteCoverFactor10", page.ConcreteCoverFactor10},
          {"ConcreteFctk10", page.ConcreteFctk10},
          {"rows", rows}};
}

json DocumentToJson(const PageHandler& pages,
                    const std::vector<PageHandler::PageMessages>* messages) {
  json list = json::array();
  for (int index = 1; index <= pages.PageCount(); ++index) {
    const auto slot = static_cast<std::size_t>(index - 1);
    const PageHandler::PageMessages* rowMessages =
        messages != nullptr && slot < messages->size() ? &(*messages)[slot] : nullptr;
    list.push_back(PageToJson(pages.PageAt(index), rowMessages));
  }
  // This tree always carries empty "meshPages" and "ownTypes".
  return {{"pages", list}, {"meshPages", json::array()}, {"ownTypes", json::array()}};
}

// The grades the list window shows for `useMask` (active grades of that use), with
// every held diameter; "Active" false marks a diameter to be avoided.
json GradesToJson(const SteelCatalogue& catalogue, int useMask) {
  json grades = json::array();
  for (int g = 0; g < catalogue.GradeCount(); ++g) {
    const GradeRecord& grade = catalogue.Grades()[static_cast<std::size_t>(g)];
    // A bitwise test: a grade is listed if any of its use bits is in the mask. For example,
    // UseIndex 6 with mask 2 is listed.
    if ((grade.UseIndex & useMask) == 0 || !grade.Active) continue;
    json diameters = json::array();
    // A grade's diameters end at the first -1 or after kMaxDims.
    for (int d = 0; d < GradeRecord::kMaxDims && grade.Diameters[static_cast<std::size_t>(d)] != -1;
         ++d) {
      const GradeDiameterRecord& dim = grade.Dims[static_cast<std::size_t>(d)];
      diameters.push_back({{"Dim", grade.Diameters[static_cast<std::size_t>(d)]},
                           {"Weight", dim.Weight},
                           {"MinBendDim", dim.MinBendDim},
                           {"Active", dim.Active}});
    }
    grades.push_back({{"StlSort", Cp1252ToUtf8(grade.SortName)}, {"diameters", diameters}});
  }
  return {{"caption", GradeListCaption(useMask)},
          {"columns", GradeListColumns()},
          {"note", GradeListNote()},
          {"grades", grades}};
}

}  // namespace koltra::cli
