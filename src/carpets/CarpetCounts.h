// How many carpets a carpet of the designer stands for, and what the carpets of a
// delivery come to: the counts the import lists and the reader's check of its reals.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "carpets/CarpetProject.h"

namespace koltra {

// A carpet with the plate and layer it lies in.
struct CarpetPlace {
  const Plate* plate = nullptr;
  const PlateLayer* layer = nullptr;
  const Carpet* carpet = nullptr;
};

// The items of a layer's copies, by the CarpetID of the carpet they copy.
using CopiedItems = std::unordered_map<std::int32_t, double>;
CopiedItems CopiesInLayer(const PlateLayer& layer);

// The carpets made of `place`'s design: 0 for a copy of another carpet (its items
// count with that one); otherwise its items and those of its copies in the same
// layer (`copies`, of that layer), on every one of the plate's identical plates. An
// unreadable count of items or plates counts 1; empty when the carpet's own
// CarpetID cannot be read.
std::optional<std::int64_t> NumberOfCarpets(const CarpetPlace& place, const CopiedItems& copies);
std::optional<std::int64_t> NumberOfCarpets(const CarpetPlace& place);

// Calls `visit(place, count)` with every carpet of the project and its
// NumberOfCarpets, plates, layers and carpets in file order.
template <class Visit>
void ForEachCountedCarpet(const CarpetProject& project, Visit visit) {
  for (const Plate& plate : project.Plates) {
    for (const PlateLayer& layer : plate.Layers) {
      const CopiedItems copies = CopiesInLayer(layer);
      for (const Carpet& carpet : layer.Carpets) {
        const CarpetPlace place{&plate, &layer, &carpet};
        visit(place, NumberOfCarpets(place, copies));
      }
    }
  }
}

struct DeliveryTotals {
  std::int64_t carpets = 0;
  double weightKg = 0.0;
};

// The carpets of every delivery and their weight, worked out in one pass.
class DeliveryTotalsTable {
 public:
  explicit DeliveryTotalsTable(const CarpetProject& project);
  // The totals of the delivery `deliveryId` (none for a delivery without carpets);
  // empty when a value that goes into them cannot be read.
  std::optional<DeliveryTotals> Of(std::int32_t deliveryId) const;

 private:
  // A carpet whose delivery cannot be read might belong to any delivery.
  bool deliveriesReadable_ = true;
  std::unordered_map<std::int32_t, std::optional<DeliveryTotals>> totals_;
};

// Whether the real numbers of `project` look read with the wrong decimal separator:
// a delivery's totals cannot be made, or the carpets of the deliveries weigh nothing
// although there are some.
bool RealsLookMisread(const CarpetProject& project);

}  // namespace koltra
