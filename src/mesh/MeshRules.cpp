// The computed fields of a mesh: its wire counts and end dimensions from the wire
// segments, its hooks and its weights.
#include "mesh/MeshRules.h"

#include <memory>

#include "core/SteelCatalogue.h"

namespace koltra {

using Int64 = long long;

bool MeshRules::ClearMesh(MeshRecord& mesh) const {
  mesh = MeshRecord{};
  return true;
}

void MeshRules::Calculate(MeshRecord& mesh) const {
  auto coords = std::make_unique<MeshCoordinates>();
  MeshToCoordinates(mesh, *coords);

  // L2..L4 take part only with wires. A group that drops out must not shape the mesh
  // (it is not saved), so the wires are built again without it.
  bool droppedOut = false;
  for (int k = 2; k <= kMeshLongGroupCount; ++k) {
    MeshWireData& bar = mesh.LongGroup(k).Bar;
    bool inUse = coords->LongGroup(k).WireCount > 0;
    if (bar.InUse && !inUse) droppedOut = true;
    bar.InUse = inUse;
  }
  if (droppedOut) MeshToCoordinates(mesh, *coords);

  CalcMeshSize(mesh);
  for (int k = 1; k <= kMeshLongGroupCount; ++k)
    mesh.LongGroup(k).Bar.Count = coords->LongGroup(k).WireCount;
  mesh.T.Bar.Count = coords->T.WireCount;

  // End dimensions: past the last longitudinal wire to the mesh edge, and how far each
  // longitudinal group reaches past the last cross wire.
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    mesh.LongGroup(k).EndDim[MeshEndSlot(k)].clear();
    mesh.T.EndDim[MeshEndSlot(k)].clear();
  }
  const MeshBarCoordinates& cross = coords->T;
  for (int k = 1; k <= kMeshLongGroupCount; ++k) {
    const MeshBarCoordinates& wires = coords->LongGroup(k);
    if (wires.WireCount == 0) continue;
    const MeshWire& last = wires.Wires[wires.WireCount - 1];
    mesh.LongGroup(k).EndDim[MeshEndSlot(k)] = std::to_string(Int64{mesh.Common.Width} - last.Y1);
    if (cross.WireCount > 0) {
      Int64 beyond = Int64{wires.Wires[0].X2} - cross.Wires[cross.WireCount - 1].X1;
      mesh.T.EndDim[MeshEndSlot(k)] = std::to_string(beyond);
    }
  }

  CalcHooks(mesh);
  CalcWeights(mesh);
}

void MeshRules::CalcHooks(MeshRecord& mesh) const {
  for (MeshWireGroup* group : {&mesh.L1, &mesh.L2, &mesh.L3, &mesh.L4, &mesh.T}) {
    MeshWireData& bar = group->Bar;
    bar.BendRadius = 0;
    bar.HookAdd = 0;
    if (!bar.InUse || !bar.Hook) continue;
    bar.BendRadius = BarData().BendDim(bar.SteelGrade, 3, 180, bar.Diameter);
    int hookAdd = SteelCatalogue::HookAddition(180, bar.BendRadius, bar.Diameter);
    // Rounded up to whole centimetres.
    if (hookAdd > 0 && hookAdd % 10 != 0) hookAdd += 10 - hookAdd % 10;
    bar.HookAdd = hookAdd;
  }
}

void MeshRules::CalcWeights(MeshRecord& mesh) const {
  double total = 0.0;
  for (MeshWireGroup* group : {&mesh.L1, &mesh.L2, &mesh.L3, &mesh.L4, &mesh.T}) {
    MeshWireData& bar = group->Bar;
    // A group out of use weighs nothing: its old weight must not stay in the sum.
    bar.Weight = 0.0f;
    if (bar.InUse) {
      double weight =
          BarData().BarWeight(bar.SteelGrade, static_cast<double>(bar.Length) + bar.HookAdd,
                              bar.Diameter) *
          bar.Count;
      if (bar.Double) weight *= 2;
      bar.Weight = static_cast<float>(weight);
    }
    total += bar.Weight;
  }
  mesh.Common.Weight = static_cast<float>(total);
}

MeshRules& TheMeshRules() {
  static MeshRules instance;
  return instance;
}

}  // namespace koltra
