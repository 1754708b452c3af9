// The carpet import without a window: the delivery and the carpets come from the
// options instead of the tables' selections; the rules are the import's own.
#include "CarpetsCommand.h"

#include "JsonOutput.h"
#include "StderrMessages.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "carpets/CarpetFile.h"
#include "carpets/CarpetImport.h"
#include "carpets/CarpetTables.h"
#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/NumberReading.h"
#include "document/HeadEditing.h"

namespace koltra::cli {
namespace {

using nlohmann::json;

// Lets a caller report and fail in one `return Failed(...)`.
bool Failed(const std::string& problem) {
  PrintError(problem);
  return false;
}

template <class Value>
json Cell(const std::optional<Value>& value) {
  // An empty cell becomes JSON null rather than a missing key.
  return value ? json(*value) : json(nullptr);
}

json Text(std::string_view cp1252) {
  // The table texts are Windows-1252, but the JSON output needs UTF-8.
  return Cp1252ToUtf8(cp1252);
}

json DeliveryJson(const DeliveryRow& row) {
  return {{"DeliveryID", Cell(row.DeliveryID)},    {"DeliveryNo", Cell(row.DeliveryNo)},
          {"CastStage", Text(row.CastStage)},      {"OrderNo", Text(row.OrderNo)},
          {"OnSiteDate", Text(row.OnSiteDate)},    {"TotWeightkg", Cell(row.TotWeightkg)},
          {"TotNrCarpets", Cell(row.TotNrCarpets)}};
}

json CarpetJson(const CarpetRow& row) {
  // Emits the cut CarpetNo; FullCarpetNo is not part of the listing.
  return {{"DeliveryID", Cell(row.DeliveryID)},
          {"Layer", Text(row.Layer)},
          {"CarpetNo", Text(row.CarpetNo)},
          {"NrDiffs16to32", Cell(row.NrDiffs16to32)},
          {"RemoveBandNo", Cell(row.RemoveBandNo)},
          {"NrCarpets", Cell(row.NrCarpets)},
          {"Weightkg", Cell(row.Weightkg)},
          {"RowWeightKg", Cell(row.RowWeightKg)},
          {"TransportLengthMM", Cell(row.TransportLengthMM)},
          {"Dimensions", row.Dimensions ? Text(*row.Dimensions) : json(nullptr)}};
}

// A file read, with its delivery table and the chosen delivery (null when the file
// has none).
struct ChosenDelivery {
  CarpetProject project;
  std::vector<DeliveryRow> deliveries;
  // This points into `deliveries` of the same object, so a copy would still point at the
  // original's rows.
  const DeliveryRow* delivery = nullptr;
};

bool ChooseDelivery(const std::string& file, const CarpetOptionTexts& options,
                    ChosenDelivery& chosen) {
  StderrMessages messages;
  std::optional<CarpetProject> project = LoadCarpetFile(file, messages);
  // LoadCarpetFile reports its details on the stderr messages, and this line adds the file's name.
  if (!project) return Failed("kan inte läsa " + file);
  chosen.project = std::move(*project);
  chosen.deliveries = DeliveryTable(chosen.project);
  if (!options.delivery) {
    // Without --delivery the first row of the sorted table is taken, which is the lowest
    // DeliveryNo or one with an unreadable number. A file with no deliveries leaves `delivery`
    // null and still succeeds.
    if (!chosen.deliveries.empty()) chosen.delivery = &chosen.deliveries.front();
    return true;
  }
  // The number is compared with DeliveryNo, not DeliveryID, so a delivery whose number is
  // unreadable can never be chosen here.
  const CarpetInt wanted = StrToIntDefault(*options.delivery, 0);
  for (const DeliveryRow& row : chosen.deliveries) {
    if (row.DeliveryNo == wanted) {
      chosen.delivery = &row;
      return true;
    }
  }
  return Failed(Concat({file, " har ingen leverans med nummer ", *options.delivery}));
}

std::vector<CarpetRow> CarpetsOf(const ChosenDelivery& chosen) {
  // No delivery, or a delivery without an ID, gives no carpets.
  if (chosen.delivery == nullptr || !chosen.delivery->DeliveryID) return {};
  return CarpetTable(chosen.project, *chosen.delivery->DeliveryID);
}

// The rows --carpets names, in the table's order; every name must be there.
bool MarkedRows(const std::vector<CarpetRow>& table, const std::string& names,
                std::vector<int>& marked) {
  std::set<std::string> wanted;
  std::string_view list = names;
  while (true) {
    const std::size_t comma = list.find(',');
    // Names are not trimmed, so "M1, M2" looks for " M2". A repeated name collapses into one.
    wanted.insert(Utf8ToCp1252(list.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Names are matched on the full mark. Each name is erased at its first hit, so only the first
    // row with a given mark is marked. The indices stay in table order.
    if (wanted.erase(table[i].FullCarpetNo) > 0) marked.push_back(static_cast<int>(i));
  }
  if (wanted.empty()) return true;
  // When several names are missing, only the lowest in byte order is reported.
  return Failed(Concat({"--carpets: leveransen har ingen matta ", Cp1252ToUtf8(*wanted.begin())}));
}

}  // namespace

bool CheckCarpetOptions(const CarpetOptionTexts& options, std::string& problem) {
  // --list only prints the tables, so the options that shape pages are refused with it.
  if (options.list && (options.carpets || options.prefix || options.machine)) {
    problem = "carpets --list tar bara --delivery";
    return false;
  }
  // A number below 0, or the default -1 for a text that gives no number, is refused before the
  // file is read.
  if (options.delivery && StrToIntDefault(*options.delivery, -1) < 0) {
    problem = "--delivery behöver ett leveransnummer, inte " + *options.delivery;
    return false;
  }
  return true;
}

bool ListCarpets(const std::string& file, const CarpetOptionTexts& options, std::ostream& out) {
  ChosenDelivery chosen;
  if (!ChooseDelivery(file, options, chosen)) return false;
  json deliveries = json::array();
  for (const DeliveryRow& row : chosen.deliveries) deliveries.push_back(DeliveryJson(row));
  json carpets = json::array();
  // With no delivery chosen the carpets array is empty.
  for (const CarpetRow& row : CarpetsOf(chosen)) carpets.push_back(CarpetJson(row));
  PrintJson(out, {{"deliveries", deliveries}, {"carpets", carpets}});
  return true;
}

bool ImportCarpets(const std::string& file, const CarpetOptionTexts& options, PageHandler& pages) {
  ChosenDelivery chosen;
  if (!ChooseDelivery(file, options, chosen)) return false;
  // Unlike --list, an import needs a delivery.
  if (chosen.delivery == nullptr) return Failed(file + " har inga leveranser");
  const std::vector<CarpetRow> table = CarpetsOf(chosen);
  std::vector<int> marked;
  // Without --carpets nothing is marked and `marked` stays empty.
  if (options.carpets && !MarkedRows(table, *options.carpets, marked)) return false;

  CarpetPageChoices choices;
  if (options.prefix) choices.prefix = Utf8ToCp1252(*options.prefix);
  // The machine comes from the option, else from the plate of the delivery's first carpet, else
  // "None".
  if (options.machine) {
    choices.machine = Utf8ToCp1252(*options.machine);
  } else if (chosen.delivery->DeliveryID) {
    choices.machine = DeliveryMachine(chosen.project, *chosen.delivery->DeliveryID);
  }
  if (choices.machine.empty()) choices.machine = "None";
  choices.date = TodayHeadDate();
  // The second argument is true when --carpets was not given.
  const std::vector<std::string> carpetNos = ChosenCarpets(table, !options.carpets, marked);
  const CarpetImportResult result = AddCarpetPages(pages, chosen.project, carpetNos, choices);
  if (!result.complete) {
    // An import cut short counts as a failure even when some pages were added.
    return Failed("inläsningen av " + file + " slutade före den sista mattan; inget skrevs");
  }
  // A page the document refused (two carpets under one schedule number, when the
  // prefix leaves no room for the carpet's own number) is a carpet lost.
  const auto wanted = static_cast<int>(carpetNos.size());
  // For example, 5 carpets wanted and 3 added reports "2 av 5 mattor fick ingen sida".
  if (result.added < wanted) {
    return Failed(Concat({std::to_string(wanted - result.added), " av ", std::to_string(wanted),
                          " mattor fick ingen sida; inget skrevs"}));
  }
  return true;
}

}  // namespace koltra::cli
