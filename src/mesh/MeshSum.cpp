// Summing mesh wires per grade and diameter, and the texts the sum frame and the printed
// form show.
#include "mesh/MeshSum.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/SwedishLetters.h"

namespace koltra {

namespace {

// A weight as whole kilograms; a value that is not a sane number shows 0.
std::string WholeNumberText(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return "0";
  return std::to_string(static_cast<long long>(std::nearbyint(value)));
}

// Total length of `wires` wires of `wireLength` mm in each of `meshes` meshes, in whole
// decimetres. Absurd inputs whose product leaves any sane range count nothing rather
// than overflow.
std::int64_t Decimetres(int meshes, int wires, std::int64_t wireLength) {
  double approx = static_cast<double>(meshes) * wires * static_cast<double>(wireLength);
  if (std::fabs(approx) > 1e15) return 0;
  return std::int64_t{meshes} * wires * wireLength / 100;
}

}  // namespace

void MeshSum::Clear() {
  posts_.clear();
  meshCount_ = 0;
  cursor_ = 0;
}

bool MeshSum::AddPage(const MeshRecord& mesh) {
  meshCount_ = mesh.Common.Count;
  for (const MeshWireGroup* group : {&mesh.L1, &mesh.L2, &mesh.T}) {
    if (group->Bar.InUse && !AddGroup(group->Bar)) return false;
  }
  return true;
}

bool MeshSum::AddGroup(const MeshWireData& bar) {
  std::string grade = UpperSwedish(bar.SteelGrade);
  auto post = std::find_if(posts_.begin(), posts_.end(), [&](const MeshPost& p) {
    return p.Diameter == bar.Diameter && UpperSwedish(p.SteelGrade) == grade;
  });
  if (post == posts_.end()) {
    if (static_cast<int>(posts_.size()) >= kMaxPosts) return false;
    post = posts_.insert(posts_.end(), MeshPost{bar.SteelGrade, bar.Diameter, 0, 0.0});
  }
  post->Length += Decimetres(meshCount_, bar.Count, std::int64_t{bar.Length} + bar.HookAdd);
  post->Weight += static_cast<double>(meshCount_) * bar.Weight;
  return true;
}

bool MeshSum::First(MeshSumLine& line) {
  std::stable_sort(posts_.begin(), posts_.end(), [](const MeshPost& a, const MeshPost& b) {
    return std::tie(a.SteelGrade, a.Diameter) < std::tie(b.SteelGrade, b.Diameter);
  });
  cursor_ = 0;
  return Next(line);
}

bool MeshSum::Next(MeshSumLine& line) {
  if (!ReadPost(cursor_, line)) return false;
  ++cursor_;
  return true;
}

bool MeshSum::ReadPost(int index, MeshSumLine& line) const {
  if (index < 0 || index >= static_cast<int>(posts_.size())) return false;
  const MeshPost& post = posts_[static_cast<std::size_t>(index)];
  line.Grade = post.SteelGrade;
  line.Diameter = std::to_string(post.Diameter);
  line.Weight = WholeNumberText(post.Weight);
  line.Length = std::to_string(post.Length / 10);
  return true;
}

std::string MeshSum::TotalText() const {
  double total = 0.0;
  for (const MeshPost& post : posts_) total += post.Weight;
  return WholeNumberText(total);
}

}  // namespace koltra
