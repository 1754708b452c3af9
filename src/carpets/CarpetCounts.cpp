// Counts of carpets and the totals of deliveries.
#include "carpets/CarpetCounts.h"

#include <algorithm>

namespace koltra {
namespace {

// No delivery holds a billion carpets; a file that says so is held there, so that
// sums over the file cannot overflow.
constexpr double kMostCarpets = 1e9;

}  // namespace

CopiedItems CopiesInLayer(const PlateLayer& layer) {
  CopiedItems copies;
  for (const Carpet& carpet : layer.Carpets) {
    if (carpet.CarpetIDIdentical > 0) {
      copies[carpet.CarpetIDIdentical] += carpet.NrItems.value_or(1);
    }
  }
  return copies;
}

std::optional<std::int64_t> NumberOfCarpets(const CarpetPlace& place, const CopiedItems& copies) {
  const Carpet& carpet = *place.carpet;
  if (carpet.CarpetIDIdentical > 0) return 0;
  if (!carpet.CarpetID) return std::nullopt;
  double items = carpet.NrItems.value_or(1);
  // Only copies point at a carpet (CarpetIDIdentical above 0): a carpet numbered 0
  // does not take in the carpets that copy nothing.
  const auto copied = copies.find(*carpet.CarpetID);
  if (copied != copies.end()) items += copied->second;
  items *= place.plate->NrPlates.value_or(1);
  return static_cast<std::int64_t>(std::clamp(items, -kMostCarpets, kMostCarpets));
}

std::optional<std::int64_t> NumberOfCarpets(const CarpetPlace& place) {
  return NumberOfCarpets(place, CopiesInLayer(*place.layer));
}

DeliveryTotalsTable::DeliveryTotalsTable(const CarpetProject& project) {
  ForEachCountedCarpet(project, [&](const CarpetPlace& place, std::optional<std::int64_t> count) {
    const Carpet& carpet = *place.carpet;
    if (!carpet.DeliveryID) {
      deliveriesReadable_ = false;
      return;
    }
    auto [entry, added] = totals_.try_emplace(*carpet.DeliveryID, DeliveryTotals{});
    std::optional<DeliveryTotals>& totals = entry->second;
    if (!totals) return;
    if (!count) {
      totals.reset();
      return;
    }
    totals->carpets += *count;
    if (*count == 0) return;  // a copy weighs in with the carpet it copies
    if (!carpet.TotWeightkg) {
      totals.reset();
      return;
    }
    totals->weightKg += static_cast<double>(*carpet.TotWeightkg) * static_cast<double>(*count);
  });
}

std::optional<DeliveryTotals> DeliveryTotalsTable::Of(std::int32_t deliveryId) const {
  if (!deliveriesReadable_) return std::nullopt;
  const auto found = totals_.find(deliveryId);
  return found == totals_.end() ? DeliveryTotals{} : found->second;
}

bool RealsLookMisread(const CarpetProject& project) {
  const DeliveryTotalsTable table(project);
  DeliveryTotals all;
  for (const Delivery& delivery : project.Deliverys) {
    if (!delivery.DeliveryID) return true;
    const std::optional<DeliveryTotals> totals = table.Of(*delivery.DeliveryID);
    if (!totals) return true;
    all.carpets += totals->carpets;
    all.weightKg += totals->weightKg;
  }
  return all.carpets > 0 && all.weightKg == 0.0;
}

}  // namespace koltra
