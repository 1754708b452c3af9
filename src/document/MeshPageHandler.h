// The welded-mesh pages of one document: up to 300 pages, each one mesh with its remark
// rows and a page head, kept in order of the page's schedule number. A page may take its
// cross wires and further longitudinal wires from a carrier page it names with "@".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/PageHead.h"
#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "mesh/MeshRecord.h"

namespace koltra {

inline constexpr int kMeshRemarkRows = 6;

// The six remark rows of a mesh page ("Konstr.del/Anm") and their revision letters,
// Windows-1252 bytes. Index 0 is row 1.
struct MeshRowData {
  std::array<std::string, kMeshRemarkRows> Constr;
  std::array<std::string, kMeshRemarkRows> Rev;

  bool operator==(const MeshRowData&) const = default;
};

// The head of a mesh page: the head of a schedule page, then the two integers that hold
// the concrete values on a schedule page, unused here and -1. FortNo is the mesh page's
// schedule number.
struct MeshPageHead : PageHead {
  std::int32_t ConcreteCoverFactor10 = -1;
  std::int32_t ConcreteFctk10 = -1;
};

// One mesh page.
struct MeshPage {
  MeshRecord Mesh;
  MeshRowData RowData;
  MeshPageHead Head;
};

class MeshPageHandler {
 public:
  explicit MeshPageHandler(UserMessages& messages = NoMessages());

  // Pages 1..Count are in ascending byte order of Head.FortNo; slot 0 is scratch.
  int Count = 0;
  std::vector<MeshPage> MeshPages;  // kMaxMeshPages + 1 slots

  void Clear() { Count = 0; }

  // Index (1..Count) of the last page whose number equals `name`, both upper-cased;
  // -1 when none.
  int IndexOf(std::string_view name) const;
  // Appends the page and sorts. Refused with a message when the store is full. A number
  // already present is accepted (IndexOf then finds the later page).
  bool AddMeshPage(const MeshPage& page);
  bool DeleteMeshPage(std::string_view name);
  // Overwrites the page found under `name` in its slot; the order is left as it stands.
  bool ReplaceMeshPage(std::string_view name, const MeshPage& page);
  bool GetMeshPage(std::string_view name, MeshPage& page) const;
  // Appends the numbers of all pages in store order.
  bool NameList(std::vector<std::string>& list, bool clearFirst) const;
  // Count and all slots; the message sink stays this store's own.
  void Assign(const MeshPageHandler& other);

  // An empty page: cleared mesh, empty head texts with both integers -1, empty remarks.
  static void ClearMeshPage(MeshPage& page);
  // L1 has doubled wires, or L2 takes part and has them.
  static bool HasDoubleWires(const MeshPage& page);
  // The number named by the last remark row whose trimmed text begins with "@", without
  // the "@"; empty when no row does.
  static std::string LinkedName(const MeshPage& page);
  // Fills L3, L4 and the cross group of `page` from the carrier page it links to. The
  // slots a link fills are cleared first, so resolving twice equals resolving once.
  // False without a link (silently) and when the carrier is missing or not a carrier
  // (with a message).
  bool ResolveLink(MeshPage& page) const;

  void SortPages();

 private:
  UserMessages* messages_;
};

}  // namespace koltra
