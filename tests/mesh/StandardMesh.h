// A regular mesh that passes every check, for the mesh tests to vary: NK500AB-W Ø8,
// 16 longitudinal wires 50 mm from the edge at 150 mm on a width of 2350, and 34 cross
// wires 25 mm from the start at 150 mm on a length of 5000.
#pragma once

#include <string>

#include "mesh/MeshRecord.h"
#include "mesh/MeshRules.h"

namespace koltra::meshtest {

inline void SetGroup(MeshWireGroup& group, int diameter, int length, const std::string& n1,
                     const std::string& s1) {
  group.Bar.InUse = true;
  group.Bar.SteelGrade = "NK500AB-W";
  group.Bar.Diameter = diameter;
  group.Bar.Length = length;
  group.N[0] = n1;
  group.S[0] = s1;
}

// As entered, not yet calculated.
inline MeshRecord StandardMeshInput() {
  MeshRecord mesh;
  mesh.Common.Count = 4;
  mesh.Common.MeshNo = "N1";
  mesh.Common.TolClass = "1";
  SetGroup(mesh.L1, 8, 5000, "15", "150");
  mesh.L1.EndDim[kEndStartL1] = "50";
  SetGroup(mesh.T, 8, 2350, "33", "150");
  mesh.T.EndDim[kEndStartL1] = "25";
  return mesh;
}

inline MeshRecord Calculated(MeshRecord mesh) {
  TheMeshRules().Calculate(mesh);
  return mesh;
}

inline MeshRecord StandardMesh() {
  return Calculated(StandardMeshInput());
}

}  // namespace koltra::meshtest
