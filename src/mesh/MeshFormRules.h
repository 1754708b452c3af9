// The rules of the mesh form ("Armeringsnät"): what reading the form does to a mesh,
// how the form shows the computed values, the grade menu of a wire row, and how a
// date of the page head is kept. Texts are Windows-1252 bytes like the mesh records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mesh/MeshRecord.h"

namespace koltra {

class SteelCatalogue;

// The form has been read into `mesh`: L1 and T take part, L2 only when its grade is
// not blank, T is never doubled; then every computed field is calculated.
void FinishReadMesh(MeshRecord& mesh);

// Wires of a group in one mesh: "16", or "16x2" when each position holds two wires.
std::string MeshWireCountText(const MeshWireData& bar);
// A weight with two decimals and "." as separator ("0.00" for a value that is no number).
std::string MeshWeightText(double weight);
// The cut length with the hook allowance and the bend radius: "2130(R24)".
std::string MeshHookLengthText(const MeshWireData& bar);
// The tolerance class the form shows: "1", "2" or "3"; any other stored value shows "1".
std::string MeshTolClassShown(std::string_view tolClass);

// The item that separates the wire grade from the other grades in a grade menu.
inline constexpr std::string_view kMeshMenuSeparator = "-";
// The grade menu of a row: the catalogue's mesh grades that have `diameter` (all of them
// when it is 0) without "K500AB-W", "NK500AB-W", "NPs500" and "NPs700", led by
// "NK500AB-W" and the separator when either of the first two was there.
std::vector<std::string> MeshGradeMenu(const SteelCatalogue& catalogue, int diameter);
// The grade a chosen menu item writes: "Ps500" and "Ps700" are written "NPs500" and
// "NPs700"; any other item as it stands.
std::string MeshGradeOfMenuItem(std::string_view item);

// A head date as the page keeps it: six characters without "-" become "YY-MM-DD";
// any other text is kept as it stands.
std::string MeshHeadDateToStore(std::string_view text);

}  // namespace koltra
