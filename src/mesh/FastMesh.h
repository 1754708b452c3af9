// The fast mesh ("Snabbnät"): a regular mesh built from a handful of numbers, of
// type 1 (one longitudinal group and the cross wires) or type 2 (two longitudinal groups
// alternating, of different lengths), and the way back from a mesh to those numbers.
// The fast-mesh dialog holds one FastMeshRules and shows its values in spin fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mesh/MeshRecord.h"

namespace koltra {

class SteelCatalogue;

// Bounds of a spin field of the dialog.
struct SpinRange {
  int Min;
  int Max;

  bool Holds(int value) const { return value >= Min && value <= Max; }
  int Clamp(int value) const { return value < Min ? Min : (value > Max ? Max : value); }
};

inline constexpr SpinRange kFastDiameterRange{4, 32};
inline constexpr SpinRange kFastLengthRange{200, 15000};
inline constexpr SpinRange kFastWidthRange{100, 5000};
inline constexpr SpinRange kFastDistanceRange{25, 5000};   // edges, start reaches, spacings
inline constexpr SpinRange kFastCountRange{1, 100};        // numbers of spacings
inline constexpr SpinRange kFastSignedRange{-5000, 5000};  // type 2: T start reach, A, B

// Inputs of both types: grades, diameters and the outer size of the mesh.
struct FastMeshCommon {
  std::string GradeL1, GradeL2, GradeT;  // Windows-1252
  int DiameterL1 = 8, DiameterL2 = 8, DiameterT = 8;
  int Length = 5000;  // outer length, mm
  int Width = 2350;   // outer width, mm
};

// "Typ 1": L1 and the cross wires, each with an edge and one spacing.
struct FastMeshType1 {
  int L1Edge = 50;
  int L1Spacing = 150;
  int TStart = 25;  // how far L1 reaches before the first cross wire
  int TSpacing = 150;
  bool ManualCounts = false;  // "Ange antal delningar manuellt"
  int L1Count = 15;
  int TCount = 33;
};

// "Typ 2": L1 and L2 alternating at Spacing; L1 and L2 shorter by the negative and the
// positive ones of "Differens A" and "Differens B".
struct FastMeshType2 {
  int L1Edge = 25;
  int Spacing = 150;  // between neighbouring wires of L1 and L2
  int TStart = 600;
  int TSpacing = 150;
  int TCount = 26;
  int DiffA = 575;
  int DiffB = 375;
};

class FastMeshRules {
 public:
  // `grades` is the dialog's grade list (MeshGrades); every grade starts at its first.
  explicit FastMeshRules(std::vector<std::string> grades = {});

  int ActiveType = 1;  // the page shown: 1 or 2
  FastMeshCommon Common;
  FastMeshType1 Type1;
  FastMeshType2 Type2;
  std::vector<std::string> Grades;

  // The mesh of the active type, cleared first and computed. False when an input lies
  // outside its spin field's range; `mesh` is then cleared.
  bool Build(MeshRecord& mesh) const;
  // Takes the numbers of `mesh` when it has the shape of a fast mesh: type 2 when L2
  // takes part, else type 1 with manual counts. Values land clamped as in spin fields.
  // False, with type 1 shown and the values untouched, when it has not that shape.
  bool LoadMesh(const MeshRecord& mesh);

  // The grades a fast mesh offers: the catalogue's mesh grades without "K500AB-W",
  // "NK500AB-W", "NPs500" and "NPs700", led by "NK500AB-W" when either of the first
  // two is there.
  static std::vector<std::string> MeshGrades(const SteelCatalogue& catalogue);

 private:
  bool InputsInRange() const;
  void BuildType1(MeshRecord& mesh) const;
  void BuildType2(MeshRecord& mesh) const;
  bool LoadType1(const MeshRecord& mesh, FastMeshRules& form) const;
  bool LoadType2(const MeshRecord& mesh, FastMeshRules& form) const;
  // The list's spelling of `grade` (letter case aside); false when it is not listed.
  bool ListedGrade(std::string_view grade, std::string& listed) const;
};

// A fast mesh taken over by a mesh page: `built` replaces `mesh` but the page keeps its
// own number of meshes and mesh mark.
void TakeFastMesh(MeshRecord& mesh, const MeshRecord& built);

}  // namespace koltra
