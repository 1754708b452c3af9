// Mesh pages and user shapes for the tests of the XML exchange file: pages of one
// and of two longitudinal groups, a repeat of spacings, a page linked to a carrier.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/MeshPageHandler.h"
#include "mesh/MeshRules.h"
#include "shapes/OwnTypeList.h"

namespace koltra::test {

inline void SetWireGroup(MeshWireGroup& group, int diameter, int length,
                         std::vector<std::pair<std::string, std::string>> pairs) {
  group = MeshWireGroup{};
  group.Bar.InUse = true;
  group.Bar.SteelGrade = "NK500AB-W";
  group.Bar.Diameter = diameter;
  group.Bar.Length = length;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    group.N[i] = pairs[i].first;
    group.S[i] = pairs[i].second;
  }
}

inline MeshPage NewMeshPage(std::string_view fortNo, int count, std::string_view meshNo) {
  MeshPage page;
  MeshPageHandler::ClearMeshPage(page);
  page.Head.FortNo = fortNo;
  page.Head.ObjectRow1 = "KV. STENHUGGAREN 4";
  page.Head.ObjectRow2 = "NYBYGGNAD FLERBOSTADSHUS";
  page.Head.Date = "2026-12-01";
  page.Head.ProjectNo = "24117";
  page.Head.DesignedBy = "A. Lindqvist";
  page.Mesh.Common.Count = count;
  page.Mesh.Common.MeshNo = meshNo;
  page.Mesh.Common.TolClass = "2";
  return page;
}

// One longitudinal group, 16 wires at 150 across 2350 mm, 17 cross wires.
inline MeshPage PlainMesh() {
  MeshPage page = NewMeshPage("N1", 10, "N1");
  SetWireGroup(page.Mesh.L1, 8, 5000, {{"15", "150"}});
  page.Mesh.L1.EndDim[kEndStartL1] = "50";
  SetWireGroup(page.Mesh.T, 8, 2350, {{"16", "300"}});
  page.Mesh.T.EndDim[kEndStartL1] = "75";
  page.RowData.Constr[0] = "Bottenplatta";
  return page;
}

// Two longitudinal groups of their own lengths; the cross wires use a repeat typed
// with a lower-case letter ("<1" with "x5": the pair before, five times in all).
inline MeshPage TwoGroupMesh() {
  MeshPage page = NewMeshPage("N2", 6, "N2");
  SetWireGroup(page.Mesh.L1, 10, 6000, {{"9", "250"}});
  page.Mesh.L1.EndDim[kEndStartL1] = "100";
  SetWireGroup(page.Mesh.L2, 10, 5000, {{"8", "250"}});
  page.Mesh.L2.EndDim[kEndStartL2] = "225";
  SetWireGroup(page.Mesh.T, 10, 2400, {{"2", "300"}, {"<1", "x5"}, {"6", "400"}});
  page.Mesh.T.EndDim[kEndStartL1] = "50";
  page.Mesh.T.EndDim[kEndStartL2] = "550";
  page.RowData.Constr[0] = "Kantbalk";
  page.RowData.Rev[2] = "B";  // a revision letter without a remark
  return page;
}

// A page that takes its cross wires and a third longitudinal group from N3B.
inline MeshPage LinkedMesh() {
  MeshPage page = NewMeshPage("N3", 8, "N3");
  SetWireGroup(page.Mesh.L1, 8, 5000, {{"15", "150"}});
  page.Mesh.L1.EndDim[kEndStartL1] = "50";
  page.Mesh.T.EndDim[kEndStartL1] = "75";
  page.RowData.Constr[0] = "Pelarfot";
  page.RowData.Constr[1] = "@N3B";
  return page;
}

inline MeshPage CarrierMesh() {
  MeshPage page = NewMeshPage("N3B", 0, "@");
  SetWireGroup(page.Mesh.L1, 8, 4500, {{"14", "150"}});
  page.Mesh.L1.EndDim[kEndStartL1] = "125";
  SetWireGroup(page.Mesh.T, 8, 2350, {{"16", "300"}});
  page.Mesh.T.EndDim[kEndStartL1] = "575";
  page.RowData.Constr[0] = "B\xE4rare f\xF6r N3";
  return page;
}

// The pages as the editor keeps them: computed after every edit.
inline void AddSampleMeshPages(MeshPageHandler& store) {
  for (MeshPage page : {PlainMesh(), TwoGroupMesh(), LinkedMesh(), CarrierMesh()}) {
    TheMeshRules().Calculate(page.Mesh);
    ASSERT_TRUE(store.AddMeshPage(page));
  }
}

inline void AddSampleShapes(OwnTypeList& shapes) {
  ASSERT_TRUE(shapes.Add("AB", {"A", "VL", "B", "VM", "C"}));
  ASSERT_TRUE(shapes.Add("AC", {"A", "X", "C"}));
}

}  // namespace koltra::test
