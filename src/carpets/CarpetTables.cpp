// The delivery table and the carpet table of the carpet import.
#include "carpets/CarpetTables.h"

#include <algorithm>
#include <cmath>

#include "carpets/CarpetBands.h"
#include "carpets/CarpetBars.h"
#include "carpets/CarpetCounts.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// The capacities of the tables' text columns.
constexpr std::size_t kOrderNoWidth = 12;
// Marks longer than 15 bytes are cut in CarpetNo, while FullCarpetNo keeps the whole mark so the
// carpet can still be found by it.
constexpr std::size_t kCarpetNoWidth = 15;
constexpr std::size_t kDimensionsWidth = 12;

// Counts bytes, which are characters in Windows-1252. A shorter text is kept whole, because substr
// from 0 never throws.
std::string Cut(std::string_view text, std::size_t width) {
  return std::string(text.substr(0, width));
}

// Half to even, as every rounding of the import; absurd weights stop at the ends
// of the range.
std::int64_t Rounded(double value) {
  // In the default rounding mode nearbyint turns 2.5 into 2 and 3.5 into 4. The clamp keeps the
  // value inside the int64 range, so the cast is defined.
  return static_cast<std::int64_t>(std::nearbyint(std::clamp(value, -9.0e18, 9.0e18)));
}

bool IsRolledDown(const Carpet& carpet) {
  // The direction is trimmed and upper-cased, so " down " counts. Any other direction, an empty
  // one included, is not rolled down.
  return UpperSwedish(TrimView(carpet.RollDirection)) == "DOWN";
}

// The band to leave out, counted from the end the carpet is rolled out from; 0 for
// a carpet that has no bars yet.
CarpetInt RemoveBandShown(const Carpet& carpet) {
  // This is checked before RemoveBandNo, so a carpet without bars shows 0 even when its band
  // number is unreadable.
  if (carpet.OutputBars.empty()) return 0;
  if (!carpet.RemoveBandNo) return std::nullopt;
  if (!IsRolledDown(carpet)) return carpet.RemoveBandNo;
  const std::optional<CarpetBands> bands = BandsOfCarpet(carpet);
  if (!bands) return std::nullopt;
  // For a carpet rolled down the number is mirrored: with 10 bands, band 3 becomes 10 + 1 - 3 = 8.
  // An unreadable band count leaves the cell empty.
  return bands->count + 1 - *carpet.RemoveBandNo;
}

CarpetRow RowOf(const CarpetPlace& place, std::int64_t count) {
  // The place's carpet, plate and layer must all be set, because they are dereferenced without a
  // check.
  const Carpet& carpet = *place.carpet;
  CarpetRow row;
  row.DeliveryID = carpet.DeliveryID;
  row.Layer = place.plate->PlateName + "-" + place.layer->SlabArea + "-" + place.layer->CarpetLayer;
  row.CarpetNo = Cut(carpet.CarpetNo, kCarpetNoWidth);
  row.FullCarpetNo = carpet.CarpetNo;
  row.NrDiffs16to32 = DifferentHeavyBarLengths(carpet);
  row.RemoveBandNo = RemoveBandShown(carpet);
  row.NrCarpets = count;
  if (carpet.TotWeightkg) {
    const double weight = *carpet.TotWeightkg;
    row.Weightkg = Rounded(weight);
    // Both weights are rounded from the unrounded weight: 12.4 kg times 3 gives Weightkg 12 and
    // RowWeightKg 37, not 36.
    row.RowWeightKg = Rounded(weight * static_cast<double>(count));
  }
  row.TransportLengthMM = carpet.Width;
  if (std::optional<std::string> list = DiameterList(carpet)) {
    row.Dimensions = Cut(*list, kDimensionsWidth);
  }
  return row;
}

}  // namespace

std::vector<DeliveryRow> DeliveryTable(const CarpetProject& project) {
  // The totals are gathered once for the whole project and then looked up for each delivery.
  const DeliveryTotalsTable totals(project);
  std::vector<DeliveryRow> table;
  for (const Delivery& delivery : project.Deliverys) {
    DeliveryRow row;
    row.DeliveryID = delivery.DeliveryID;
    row.DeliveryNo = delivery.DeliveryNo;
    row.CastStage = delivery.CastStage;
    row.OrderNo = Cut(delivery.OrderNo, kOrderNoWidth);
    row.OnSiteDate = delivery.OnSiteDate;
    // A delivery with no readable ID, or with no totals, keeps empty weight and count cells.
    if (delivery.DeliveryID) {
      if (std::optional<DeliveryTotals> sums = totals.Of(*delivery.DeliveryID)) {
        row.TotWeightkg = sums->weightKg;
        row.TotNrCarpets = sums->carpets;
      }
    }
    table.push_back(std::move(row));
  }
  // The sort is stable, so deliveries with equal numbers keep their file order.
  std::stable_sort(table.begin(), table.end(), [](const DeliveryRow& a, const DeliveryRow& b) {
    return a.DeliveryNo < b.DeliveryNo;  // an empty optional sorts first
  });
  return table;
}

std::vector<CarpetRow> CarpetTable(const CarpetProject& project, std::int32_t deliveryId) {
  std::vector<CarpetRow> table;
  ForEachCountedCarpet(project, [&](const CarpetPlace& place, std::optional<std::int64_t> count) {
    // An empty DeliveryID never equals deliveryId, and a carpet whose count is empty or zero gets
    // no row.
    if (place.carpet->DeliveryID == deliveryId && count && *count > 0) {
      table.push_back(RowOf(place, *count));
    }
  });
  // The rows are sorted by the cut mark, so two marks that share their first 15 characters keep
  // their file order.
  std::stable_sort(table.begin(), table.end(),
                   [](const CarpetRow& a, const CarpetRow& b) { return a.CarpetNo < b.CarpetNo; });
  return table;
}

bool WeighsNothing(const CarpetRow& row) {
  // An empty weight does not equal 0, so only a carpet that reads as weighing 0 kg is flagged.
  return row.Weightkg == 0;
}

std::string DeliveryMachine(const CarpetProject& project, std::int32_t deliveryId) {
  for (const Plate& plate : project.Plates) {
    for (const PlateLayer& layer : plate.Layers) {
      for (const Carpet& carpet : layer.Carpets) {
        // The machine comes from the plate, not from the carpet's own CarpetMachine. Plates,
        // layers and carpets are searched in file order.
        if (carpet.DeliveryID == deliveryId) return plate.CarpetMachine;
      }
    }
  }
  return {};
}

}  // namespace koltra
