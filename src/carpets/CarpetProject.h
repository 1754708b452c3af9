// The contents of a carpet designer file (".cdf") as plain records: a project of
// plates, their layers and carpets with the carpets' bar groups, and the deliveries.
// Texts are Windows-1252 bytes. A number that the file leaves out or writes
// unreadably is held as an empty optional, so each rule decides what that means.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace koltra {

using CarpetInt = std::optional<std::int32_t>;
using CarpetFloat = std::optional<float>;  // the designer writes single precision
using CarpetBool = std::optional<bool>;

struct PolyPoint {
  CarpetInt ixLPoint, ixParent;
  std::string PtType, PtName;
  CarpetInt x, y;
};

// One group of equal parallel bars. Roll positions run along the roll direction,
// bar positions across it: a bar is BarEnd - BarStart long.
struct CarpetBarGroup {
  CarpetInt ixBarGroup, ixCarpet;
  CarpetInt RollStart, RollEnd, BarStart, BarEnd;
  CarpetInt Dimension;  // bar diameter, mm
  CarpetInt Distance;   // spacing, mm
  CarpetInt NumberBarsInGroup;
};

struct Carpet {
  CarpetInt ixCarpet, ixLayer;
  CarpetInt NrItems;  // identical carpets of this design
  CarpetInt DeliveryID;
  std::string CarpetMachine;
  CarpetInt CarpetID;
  std::string CarpetNo;  // the carpet's mark
  CarpetBool Locked;
  std::string Revision, DrawingDate;
  CarpetInt FirstBandPos, RemoveBandNo;
  std::string RollDirection, LayoutDirection;
  CarpetInt xPos, yPos, LeftSpare, RightSpare, BandDistance, NrBands;
  CarpetInt TotBandLength;  // mm
  CarpetFloat TotBarWeightkg, TotWeightkg;
  CarpetInt Width, Length;  // mm
  CarpetInt CarpetType;
  // The CarpetID this carpet is a copy of; 0 or less when it is none. A missing or
  // unreadable value reads as 0.
  std::int32_t CarpetIDIdentical = 0;
  std::string Notes1, Notes2;
  std::vector<CarpetBarGroup> OutputBars;
  std::vector<PolyPoint> GeometryCarpet;  // inside InitialValues
};

struct ExtraReCP {
  CarpetInt ixExtraRefCP, ixExtraReinf;
  std::string ptName;
  CarpetInt xCP, yCP;
};

struct ExtraReinforcement {
  CarpetInt ixExtraReinf, ixLayer;
  std::string GroupName, StSort;
  CarpetInt Dim, NrBars, ccDist, Length;
  std::vector<ExtraReCP> Positions;
};

struct PlateLayer {
  CarpetInt ixLayer, ixPlate;
  std::string CarpetLayer;  // "Top" for the upper layer
  std::string SlabArea, BarDirection;
  CarpetInt DefaultDimension, DefaultCC;
  std::string DefaultStSort;  // steel grade of the layer's bars
  CarpetInt DefaultOverlap;
  CarpetBool DefaultSpare;
  std::vector<PolyPoint> GeometryLayer;
  std::vector<Carpet> Carpets;
  std::vector<PolyPoint> ConcreteJoints;
  std::vector<ExtraReinforcement> XReinf;
};

struct Plate {
  CarpetInt ixPlate;
  std::string PlateName;
  CarpetInt NrPlates;
  std::string PlateType;  // "Slab" for a slab, anything else a wall
  std::string RollOutPlan, CarpetMachine;
  CarpetInt VibratorGap;
  CarpetInt BandWeightPerMIngram;      // grams per metre of band
  CarpetInt RingWeightPerPieceInGram;  // grams per ring
  CarpetInt BandDistanceInMM;
  std::vector<PlateLayer> Layers;
};

struct Delivery {
  CarpetInt ixDelivery, ixProject, DeliveryID, DeliveryNo;
  std::string CastStage, OrderNo, OnSiteDate;
};

struct CarpetProject {
  std::string ProjectNo, ProjectDescription, DrawingAuthor, LogoID;
  CarpetInt DocLanguage;
  std::vector<Plate> Plates;
  std::vector<Delivery> Deliverys;
};

}  // namespace koltra
