// Building the schedule page of a carpet. Every weight on the page is that of one
// carpet; the counts say how many carpets there are.
#include "carpets/CarpetPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "carpets/CarpetBands.h"
#include "carpets/CarpetBars.h"
#include "carpets/CarpetWeights.h"
#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// Rows 1 to 3 hold the heading, band and ring rows; bar rows start here, one per diameter.
constexpr int kFirstBarRow = 4;
constexpr std::string_view kRingGrade = "K500C-T";

// The clamp keeps the integer part to at most 16 digits, so the text fits the buffer;
// Decimals(12.34, 1) gives "12.3".
std::string Decimals(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::clamp(value, -1e15, 1e15));
  return text;
}

// A number as the program writes one without a format: up to 15 digits, no
// trailing zeros ("0.045").
std::string Plain(double value) {
  char text[64];
  // %g switches to an exponent for large values, so no clamp is needed to fit the buffer.
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

std::string Metres(double millimetres) {
  // The value is rounded to the nearest whole metre: 12340 mm gives "12m".
  return Concat(
      {std::to_string(static_cast<std::int64_t>(std::nearbyint(millimetres / 1000.0))), "m"});
}

bool Is(std::string_view text, std::string_view word) {
  // Both sides are trimmed and uppercased, so " slab " matches "Slab".
  return UpperSwedish(TrimView(text)) == UpperSwedish(word);
}

// The values of the file that the page is made of, each known to be readable.
struct CarpetFacts {
  std::int64_t count = 0;
  std::int32_t length = 0;
  std::int32_t width = 0;
  double weightKg = 0.0;
  CarpetBands bands;
  int heavyLengths = 0;
  std::vector<DiameterBars> diameters;
  double bandGramsPerMetre = 0.0;
  double ringGrams = 0.0;
};

// The facts of the carpet at `place`, or the names of the values that are missing.
std::optional<CarpetFacts> FactsOf(const CarpetPlace& place, std::string& missing) {
  const Carpet& carpet = *place.carpet;
  CarpetFacts facts;
  // `need` records the names of a missing value and reports whether the value is present. The &&
  // chain stops at the first gap, so `missing` names only the first missing value in the listed
  // order.
  auto need = [&](const auto& value, std::string_view names) {
    if (!value) missing = names;
    return value.has_value();
  };
  // These four are worked out before any check, even when an earlier value turns out to be
  // missing.
  const std::optional<std::int64_t> count = NumberOfCarpets(place);
  const std::optional<CarpetBands> bands = BandsOfCarpet(carpet);
  const std::optional<int> heavy = DifferentHeavyBarLengths(carpet);
  const std::optional<std::vector<DiameterBars>> diameters = BarsByDiameter(carpet);
  const Plate& plate = *place.plate;
  const bool readable = need(count, "CarpetID") && need(carpet.Length, "Length") &&
                        need(carpet.Width, "Width") && need(carpet.TotWeightkg, "TotWeightkg") &&
                        need(bands, "RollStart, RollEnd, BarStart eller BarEnd") &&
                        need(heavy, "Dimension, BarStart eller BarEnd") &&
                        need(diameters, "Dimension, BarStart, BarEnd eller NumberBarsInGroup") &&
                        need(plate.BandWeightPerMIngram, "BandWeightPerMIngram") &&
                        need(plate.RingWeightPerPieceInGram, "RingWeightPerPieceInGram");
  if (!readable) return std::nullopt;
  facts.count = *count;
  facts.length = *carpet.Length;
  facts.width = *carpet.Width;
  facts.weightKg = *carpet.TotWeightkg;
  facts.bands = *bands;
  facts.heavyLengths = *heavy;
  facts.diameters = *diameters;
  facts.bandGramsPerMetre = *plate.BandWeightPerMIngram;
  facts.ringGrams = *plate.RingWeightPerPieceInGram;
  return facts;
}

// The page's schedule number: the prefix, "_" and the carpet's mark.
std::string PageNumber(const CarpetPageChoices& choices, const Carpet& carpet) {
  // Only the prefix is trimmed; the mark goes in as read.
  return Concat({TrimView(choices.prefix), "_", carpet.CarpetNo});
}

void PutHead(const CarpetProject& project, const CarpetPlace& place, const CarpetFacts& facts,
             const CarpetPageChoices& choices, SchedulePage& page) {
  const Plate& plate = *place.plate;
  const PlateLayer& layer = *place.layer;
  page.ObjectRow1 = project.ProjectDescription;
  // Any plate type other than Slab, an empty one included, takes the second heading.
  page.ObjectRow2 = Concat({Is(plate.PlateType, "Slab") ? "Platta " : "V\xE4gg ", plate.PlateName});
  page.ObjectRow3 = Concat({"Gjutlager: ", layer.SlabArea, "-", layer.CarpetLayer});
  page.ObjectRow4 =
      Concat({"LxB= ", std::to_string(facts.length), "x", std::to_string(facts.width)});
  page.Date = choices.date;
  page.DesignedBy = project.DrawingAuthor;
  page.TypePage = "2A";
  page.FortNo = PageNumber(choices, *place.carpet);
}

// The files the machines are fed with, and the machine: "O_" for the upper layer.
std::string ProductionNote(const CarpetProject& project, const CarpetPlace& place,
                           std::string_view machine) {
  const PlateLayer& layer = *place.layer;
  // Only a layer named Top takes "O_"; every other layer takes "U_".
  const std::string_view side = Is(layer.CarpetLayer, "Top") ? "O_" : "U_";
  const std::string name =
      Concat({layer.SlabArea, "_", place.carpet->CarpetNo, "_", layer.BarDirection});
  // With side "O_", area "A", mark "M1", direction "X", project "P7" and machine "K", this gives
  // "O_A_M1_X.TEC/P7_O_A_M1_X.BT4/K".
  return Concat({side, name, ".TEC/", project.ProjectNo, "_", side, name, ".BT4/", machine});
}

void PutHeadingRow(const CarpetProject& project, const CarpetPlace& place, const CarpetFacts& facts,
                   std::string_view machine, ScheduleRow& row) {
  const std::string text =
      Concat({"[", place.carpet->CarpetNo, "] [MATTA] [", std::to_string(facts.count), "st] [",
              Decimals(facts.weightKg, 1), "kg/st] "});
  SplitFreeText(row, text, FreeTextRowMask());
  row.RowKind = kKindElementHeading;
  row.Weight = facts.weightKg;
  row.LoadWidth = facts.width;
  row.LoadLength = 0;
  row.Remarks = Concat({"N16-32=", std::to_string(facts.heavyLengths)});
  row.RowNote = ProductionNote(project, place, machine);
}

void PutBandRow(const Carpet& carpet, const CarpetFacts& facts, ScheduleRow& row) {
  row.Type = "FL";
  row.Litt = Concat({carpet.CarpetNo, "-B"});
  row.StlSort = "Band";
  row.Total = std::to_string(facts.count);
  row.Dim = "20";
  row.Length = Metres(static_cast<double>(facts.bands.totalLengthMm));
  row.V = std::to_string(facts.bands.count);
  // Grams per metre over 1000 give kilograms per metre, and millimetres over 1000 give metres: 500
  // g/m over 31000 mm of band weighs 15.5 kg.
  row.Weight =
      facts.bandGramsPerMetre / 1000.0 * static_cast<double>(facts.bands.totalLengthMm) / 1000.0;
  row.Remarks = Concat({"Vikt: ", Decimals(row.Weight, 2)});
  row.RowKind = kKindElementRow2;
}

// One ring per band on every carpet.
void PutRingRow(const CarpetFacts& facts, ScheduleRow& row) {
  row.StlSort = kRingGrade;
  row.Dim = "12";
  row.Length = "1200";
  const std::int64_t bands = facts.bands.count;
  // A single carpet shows only the total. With more carpets, the row shows groups times pieces per
  // group: 3 carpets with 8 bands each give 3, 8 and 24.
  if (facts.count == 1) {
    row.Total = std::to_string(bands);
  } else {
    row.NoGrps = std::to_string(facts.count);
    row.NoStpGrp = std::to_string(bands);
    row.Total = std::to_string(facts.count * bands);
  }
  // The weight of one ring goes from grams to kilograms and is written unformatted: 45 g shows as
  // "0.045".
  row.Weight = facts.ringGrams / 1000.0;
  row.Remarks = Concat({"Vikt: ", Plain(row.Weight)});
  row.LoadWidth = 300;
  row.LoadLength = 300;
  row.RowKind = kKindElementRow3;
}

void PutBarRow(const Carpet& carpet, std::string_view grade, const CarpetFacts& facts, int number,
               const DiameterBars& bars, ScheduleRow& row) {
  row.Type = "FL";
  row.Litt = Concat({carpet.CarpetNo, "-", std::to_string(number)});
  row.StlSort = grade;
  row.Total = std::to_string(facts.count);
  row.Dim = std::to_string(bars.diameter);
  row.Length = Metres(bars.totalLengthMm);
  row.X = std::to_string(bars.shortestMm);
  row.Y = std::to_string(bars.longestMm);
  row.V = std::to_string(bars.bars);
  // The length in millimetres over 1000 is multiplied by the weight per metre of the grade and
  // diameter: at 2.0 per metre, 72000 mm gives 144.
  row.Weight = bars.totalLengthMm * CarpetWeightPerMetre(grade, bars.diameter) / 1000.0;
  row.Remarks = Concat({"Vikt: ", Decimals(row.Weight, 2)});
  row.RowKind = kKindElementInfo;
  // A row weighing 0.001 or less, for instance with a grade that gives no weight, is left
  // uncalculated.
  row.Calculated = row.Weight > 0.001;
}

}  // namespace

std::string NotDesignedMessage(std::string_view carpetNo) {
  return Concat({"Mattan ", Cp1252ToUtf8(carpetNo), " är inte färdigdesignad!"});
}

CarpetPageResult BuildCarpetPage(const CarpetProject& project, const CarpetPlace& place,
                                 const CarpetPageChoices& choices, SchedulePage& page,
                                 UserMessages& messages) {
  // AddCarpetPages reuses one page for every carpet, so clearing first keeps the previous carpet's
  // rows off this one.
  ClearPage(page);
  const Carpet& carpet = *place.carpet;
  if (carpet.OutputBars.empty()) {
    messages.Show(NotDesignedMessage(carpet.CarpetNo));
    // The page stays empty but carries its number, so that it can join the document
    // and show which carpet is still to come.
    page.FortNo = PageNumber(choices, carpet);
    return CarpetPageResult::NotDesigned;
  }
  std::string missing;
  const std::optional<CarpetFacts> facts = FactsOf(place, missing);
  if (!facts) {
    messages.Show(Concat({"Mattan ", Cp1252ToUtf8(carpet.CarpetNo), " kan inte läggas in: ",
                          missing, " saknas eller går inte att läsa i filen."}));
    return CarpetPageResult::Unreadable;
  }
  PutHead(project, place, *facts, choices, page);
  PutHeadingRow(project, place, *facts, choices.machine, page.Row(1));
  PutBandRow(carpet, *facts, page.Row(2));
  PutRingRow(*facts, page.Row(3));
  int rowIndex = kFirstBarRow;
  for (const DiameterBars& bars : facts->diameters) {
    if (rowIndex > kRowsPerPage) break;  // more diameters than rows: the rest do not fit
    // Bar rows are numbered from 1, so the first bar row of carpet M1 is lettered "M1-1".
    PutBarRow(carpet, place.layer->DefaultStSort, *facts, rowIndex - kFirstBarRow + 1, bars,
              page.Row(rowIndex));
    ++rowIndex;
  }
  return CarpetPageResult::Built;
}

}  // namespace koltra
