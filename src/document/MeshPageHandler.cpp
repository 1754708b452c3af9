// The mesh page store: adding, finding, deleting and sorting mesh pages, clearing a
// page, and completing a page from the carrier page it links to.
#include "document/MeshPageHandler.h"

#include <algorithm>

#include "core/Encoding.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "mesh/MeshRules.h"

namespace koltra {

namespace {

// Older files name this grade without its last letter.
constexpr std::string_view kCutGrade = "NK500AB-";
constexpr std::string_view kFullGrade = "NK500AB-W";

void CompleteGrade(MeshWireGroup& group) {
  if (group.Bar.SteelGrade == kCutGrade) group.Bar.SteelGrade = kFullGrade;
}

// The slots of `page` that a link fills: the groups L3 and L4, the cross group's reaches
// and ends of L3 and L4, and the copies of L1's and L2's edge and end a carrier keeps.
void ClearLinkedSlots(MeshRecord& mesh) {
  mesh.L3 = MeshWireGroup{};  // a cleared group
  mesh.L4 = MeshWireGroup{};
  for (int slot : {kEndStartL3, kEndStartL4, kEndEndL3, kEndEndL4}) mesh.T.EndDim[slot].clear();
  mesh.L1.EndDim[kEndStartL3].clear();
  mesh.L1.EndDim[kEndEndL3].clear();
  mesh.L2.EndDim[kEndStartL4].clear();
  mesh.L2.EndDim[kEndEndL4].clear();
}

// A carrier page as it completes `mesh`: its own cross-group reaches and ends move to
// the slots of L3 and L4, `mesh`'s own take their place, and L1 and L2 copy their edge
// and end into the slots they have as L3 and L4.
MeshRecord CarrierFor(const MeshRecord& carrier, const MeshRecord& mesh) {
  MeshRecord linked = carrier;
  auto& ends = linked.T.EndDim;
  ends[kEndStartL3] = carrier.T.EndDim[kEndStartL1];
  ends[kEndStartL4] = carrier.T.EndDim[kEndStartL2];
  ends[kEndEndL3] = carrier.T.EndDim[kEndEndL1];
  ends[kEndEndL4] = carrier.T.EndDim[kEndEndL2];
  for (int slot : {kEndStartL1, kEndStartL2, kEndEndL1, kEndEndL2})
    ends[slot] = mesh.T.EndDim[slot];
  linked.L1.EndDim[kEndStartL3] = linked.L1.EndDim[kEndStartL1];
  linked.L1.EndDim[kEndEndL3] = linked.L1.EndDim[kEndEndL1];
  linked.L2.EndDim[kEndStartL4] = linked.L2.EndDim[kEndStartL2];
  linked.L2.EndDim[kEndEndL4] = linked.L2.EndDim[kEndEndL2];
  return linked;
}

}  // namespace

MeshPageHandler::MeshPageHandler(UserMessages& messages)
    : MeshPages(kMaxMeshPages + 1), messages_(&messages) {}

int MeshPageHandler::IndexOf(std::string_view name) const {
  std::string wanted = UpperSwedish(name);
  for (int i = Count; i >= 1; --i) {
    if (UpperSwedish(MeshPages[static_cast<std::size_t>(i)].Head.FortNo) == wanted) return i;
  }
  return -1;
}

bool MeshPageHandler::AddMeshPage(const MeshPage& page) {
  if (Count >= kMaxMeshPages) {
    messages_->Show("Too many mesh pages, max = " + std::to_string(kMaxMeshPages));
    return false;
  }
  MeshPage& slot = MeshPages[static_cast<std::size_t>(++Count)];
  slot = page;
  for (MeshWireGroup* group :
       {&slot.Mesh.L1, &slot.Mesh.L2, &slot.Mesh.T, &slot.Mesh.L3, &slot.Mesh.L4}) {
    CompleteGrade(*group);
  }
  SortPages();
  return true;
}

bool MeshPageHandler::DeleteMeshPage(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) return false;
  auto first = MeshPages.begin() + index;
  std::move(first + 1, MeshPages.begin() + Count + 1, first);
  --Count;
  SortPages();
  return true;
}

bool MeshPageHandler::ReplaceMeshPage(std::string_view name, const MeshPage& page) {
  int index = IndexOf(name);
  if (index < 0) return false;
  MeshPages[static_cast<std::size_t>(index)] = page;
  return true;
}

bool MeshPageHandler::GetMeshPage(std::string_view name, MeshPage& page) const {
  int index = IndexOf(name);
  if (index < 0) return false;
  page = MeshPages[static_cast<std::size_t>(index)];
  return true;
}

bool MeshPageHandler::NameList(std::vector<std::string>& list, bool clearFirst) const {
  if (clearFirst) list.clear();
  for (int i = 1; i <= Count; ++i)
    list.push_back(MeshPages[static_cast<std::size_t>(i)].Head.FortNo.str());
  return true;
}

void MeshPageHandler::Assign(const MeshPageHandler& other) {
  Count = other.Count;
  MeshPages = other.MeshPages;
}

void MeshPageHandler::ClearMeshPage(MeshPage& page) {
  TheMeshRules().ClearMesh(page.Mesh);
  page.RowData = MeshRowData{};
  page.Head = MeshPageHead{};
}

bool MeshPageHandler::HasDoubleWires(const MeshPage& page) {
  const MeshRecord& mesh = page.Mesh;
  return mesh.L1.Bar.Double || (mesh.L2.Bar.InUse && mesh.L2.Bar.Double);
}

std::string MeshPageHandler::LinkedName(const MeshPage& page) {
  std::string name;
  for (const std::string& text : page.RowData.Constr) {
    std::string_view trimmed = TrimView(text);
    if (!trimmed.empty() && trimmed.front() == '@') name = std::string(trimmed.substr(1));
  }
  return name;
}

bool MeshPageHandler::ResolveLink(MeshPage& page) const {
  ClearLinkedSlots(page.Mesh);
  std::string name = LinkedName(page);
  if (name.empty()) return false;
  int index = IndexOf(name);
  if (index < 0) {
    messages_->Show("Hittar inte länkad sida: " + Cp1252ToUtf8(name));
    return false;
  }
  const MeshRecord& carrier = MeshPages[static_cast<std::size_t>(index)].Mesh;
  if (carrier.Common.Count != 0 || Trim(carrier.Common.MeshNo) != "@") {
    messages_->Show("Antal nät på länkad sida måste vara = 0 och numret skall vara = @");
    return false;
  }
  MeshRecord linked = CarrierFor(carrier, page.Mesh);
  page.Mesh.T = linked.T;
  page.Mesh.L3 = linked.L1;
  page.Mesh.L3.Bar.InUse = linked.L1.Bar.Count > 0;
  page.Mesh.L4 = linked.L2;
  return true;
}

void MeshPageHandler::SortPages() {
  // Stable, so pages with equal numbers keep their order as adjacent swaps would.
  std::stable_sort(MeshPages.begin() + 1, MeshPages.begin() + Count + 1,
                   [](const MeshPage& a, const MeshPage& b) {
                     return a.Head.FortNo.view() < b.Head.FortNo.view();
                   });
}

}  // namespace koltra
