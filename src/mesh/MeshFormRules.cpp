// The rules of the mesh form: reading the form, the texts of computed values, the grade
// menu and the stored form of head dates.
#include "mesh/MeshFormRules.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/Concat.h"
#include "core/SteelCatalogue.h"
#include "core/TextPadding.h"
#include "mesh/MeshRules.h"

namespace koltra {

void FinishReadMesh(MeshRecord& mesh) {
  // The InUse flags must be set before Calculate, which builds wires only for groups in use.
  // Calculate may then clear L2's flag again when L2 places no wires.
  mesh.L1.Bar.InUse = true;
  mesh.L2.Bar.InUse = !TrimView(mesh.L2.Bar.SteelGrade).empty();
  mesh.T.Bar.InUse = true;
  mesh.T.Bar.Double = false;
  TheMeshRules().Calculate(mesh);
}

std::string MeshWireCountText(const MeshWireData& bar) {
  std::string text = std::to_string(bar.Count);
  if (bar.Double) text += "x2";
  return text;
}

std::string MeshWeightText(double weight) {
  // Far beyond any mesh; keeps the text short and the conversion safe.
  if (!std::isfinite(weight) || std::fabs(weight) >= 1e12) return "0.00";
  std::array<char, 32> buffer{};
  // Fixed notation with two decimals, so 3.5 gives "3.50". The buffer is far larger than any value
  // below 1e12 needs.
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), weight,
                                    std::chars_format::fixed, 2);
  if (error != std::errc()) return "0.00";
  return std::string(buffer.data(), end);
}

std::string MeshHookLengthText(const MeshWireData& bar) {
  // The sum is widened so that Length plus HookAdd cannot overflow int. For example, Length 2100,
  // HookAdd 30 and radius 24 give "2130(R24)".
  const long long withHook = static_cast<long long>(bar.Length) + bar.HookAdd;
  return std::to_string(withHook) + "(R" + std::to_string(bar.BendRadius) + ")";
}

std::string MeshTolClassShown(std::string_view tolClass) {
  if (tolClass == "1" || tolClass == "2" || tolClass == "3") return std::string(tolClass);
  return "1";
}

std::vector<std::string> MeshGradeMenu(const SteelCatalogue& catalogue, int diameter) {
  std::vector<std::string> names;
  catalogue.GradeNames(kUseMesh, names, diameter);
  std::vector<std::string> menu;
  bool hasWireGrade = false;
  for (const std::string& name : names) {
    // Both wire grades are taken out of their catalogue place. "NPs500" and "NPs700" are dropped
    // from the menu.
    const bool wireGrade = name == "K500AB-W" || name == "NK500AB-W";
    hasWireGrade = hasWireGrade || wireGrade;
    if (!wireGrade && name != "NPs500" && name != "NPs700") menu.push_back(name);
  }
  if (hasWireGrade) {
    // Both inserts go at the front, so the second one ends up first: the menu starts "NK500AB-W",
    // then the separator, then the rest.
    menu.insert(menu.begin(), std::string(kMeshMenuSeparator));
    menu.insert(menu.begin(), "NK500AB-W");
  }
  return menu;
}

std::string MeshGradeOfMenuItem(std::string_view item) {
  // This turns the item back into the catalogue name that MeshGradeMenu left out of the menu.
  if (item == "Ps500" || item == "Ps700") return Concat({"N", item});
  return std::string(item);
}

std::string MeshHeadDateToStore(std::string_view text) {
  // Only six characters with no "-" are split. For example, "123456" becomes "12-34-56". Any other
  // length, or text that already holds "-", stays as typed.
  if (text.size() != 6 || text.find('-') != std::string_view::npos) return std::string(text);
  std::string date(text);
  return date.substr(0, 2) + "-" + date.substr(2, 2) + "-" + date.substr(4, 2);
}

}  // namespace koltra
