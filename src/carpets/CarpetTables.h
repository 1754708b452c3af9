// The two tables of the carpet import: the deliveries of a project, and the carpets
// of one delivery, with the values the user chooses by. A value that cannot be read
// from the file leaves its cell empty. Texts are Windows-1252.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "carpets/CarpetProject.h"

namespace koltra {

struct DeliveryRow {
  CarpetInt DeliveryID, DeliveryNo;
  std::string CastStage;
  std::string OrderNo;  // at most 12 characters
  std::string OnSiteDate;
  std::optional<double> TotWeightkg;
  std::optional<std::int64_t> TotNrCarpets;
};

// One row per delivery, in order of DeliveryNo (unreadable numbers first).
std::vector<DeliveryRow> DeliveryTable(const CarpetProject& project);

struct CarpetRow {
  CarpetInt DeliveryID;
  std::string Layer;  // plate name - slab area - carpet layer
  // At most 15 characters, as listed; FullCarpetNo is the mark the carpet is found by.
  std::string CarpetNo;
  std::string FullCarpetNo;
  std::optional<int> NrDiffs16to32;
  CarpetInt RemoveBandNo;  // counted from the end the carpet is rolled out from
  std::optional<std::int64_t> NrCarpets;
  std::optional<std::int64_t> Weightkg;     // one carpet, rounded
  std::optional<std::int64_t> RowWeightKg;  // all the carpets of the row, rounded
  CarpetInt TransportLengthMM;
  std::optional<std::string> Dimensions;  // at most 12 characters
};

// The carpets of the delivery `deliveryId` that are not copies of another, in order
// of CarpetNo (file order among equal numbers).
std::vector<CarpetRow> CarpetTable(const CarpetProject& project, std::int32_t deliveryId);

// A row the import's window shows in red: a carpet that weighs nothing.
bool WeighsNothing(const CarpetRow& row);

// The machine of the first plate holding a carpet of the delivery; empty when none.
std::string DeliveryMachine(const CarpetProject& project, std::int32_t deliveryId);

}  // namespace koltra
