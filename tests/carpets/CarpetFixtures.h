// Small carpet projects for the tests, built as records, and the demo carpet file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "carpets/CarpetFile.h"
#include "carpets/CarpetProject.h"
#include "core/UserMessages.h"

namespace koltra::test {

inline const std::string kDemoCarpets = KOLTRA_SOURCE_DIR "/resources/demo/Mattor.cdf";

inline CarpetProject DemoCarpets() {
  SilentMessages silent;
  return LoadCarpetFile(kDemoCarpets, silent).value_or(CarpetProject{});
}

// `count` bars of Ø `diameter` from `barStart` to `barEnd` across the roll, the group
// reaching from `rollStart` to `rollEnd` along it.
inline CarpetBarGroup Bars(int diameter, int count, int barStart, int barEnd, int rollStart = 0,
                           int rollEnd = 6000) {
  CarpetBarGroup group;
  group.Dimension = diameter;
  group.NumberBarsInGroup = count;
  group.BarStart = barStart;
  group.BarEnd = barEnd;
  group.RollStart = rollStart;
  group.RollEnd = rollEnd;
  return group;
}

inline Carpet MakeCarpet(std::string no, int id, int items, int deliveryId,
                         std::vector<CarpetBarGroup> bars = {Bars(12, 10, 0, 3000)}) {
  Carpet carpet;
  carpet.CarpetNo = std::move(no);
  carpet.CarpetID = id;
  carpet.NrItems = items;
  carpet.DeliveryID = deliveryId;
  carpet.TotWeightkg = 100.0f;
  carpet.Width = 3000;
  carpet.Length = 6000;
  carpet.RemoveBandNo = 1;
  carpet.RollDirection = "UP";
  carpet.OutputBars = std::move(bars);
  return carpet;
}

inline Carpet CopyOf(std::string no, int id, int items, const Carpet& original) {
  Carpet copy = MakeCarpet(std::move(no), id, items, original.DeliveryID.value_or(0));
  copy.CarpetIDIdentical = original.CarpetID.value_or(0);
  return copy;
}

// One plate of `plates` identical plates with one layer holding `carpets`.
inline CarpetProject OneLayer(std::vector<Carpet> carpets, int plates = 1) {
  PlateLayer layer;
  layer.CarpetLayer = "Top";
  layer.SlabArea = "A";
  layer.BarDirection = "X";
  layer.DefaultStSort = "K500C-T";
  layer.Carpets = std::move(carpets);
  Plate plate;
  plate.PlateName = "BJ1";
  plate.PlateType = "Slab";
  plate.NrPlates = plates;
  plate.CarpetMachine = "Bamtec";
  plate.BandWeightPerMIngram = 140;
  plate.RingWeightPerPieceInGram = 45;
  plate.Layers.push_back(std::move(layer));
  CarpetProject project;
  project.ProjectNo = "P1";
  project.ProjectDescription = "Projekt";
  project.DrawingAuthor = "AS";
  project.Plates.push_back(std::move(plate));
  return project;
}

inline Delivery MakeDelivery(int id, int no) {
  Delivery delivery;
  delivery.DeliveryID = id;
  delivery.DeliveryNo = no;
  return delivery;
}

}  // namespace koltra::test
