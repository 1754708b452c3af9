// The weight sums of mesh pages: total wire length and weight per steel grade and
// diameter, over the first two longitudinal groups and the cross wires of each mesh.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh/MeshRecord.h"

namespace koltra {

// One grade and diameter with its totals.
struct MeshPost {
  std::string SteelGrade;   // as first met, Windows-1252
  int Diameter = 0;         // mm
  std::int64_t Length = 0;  // decimetres
  double Weight = 0.0;      // kg
};

// One post as it is shown: grade, diameter, whole kilograms and whole metres.
struct MeshSumLine {
  std::string Grade;
  std::string Diameter;
  std::string Weight;
  std::string Length;
};

class MeshSum {
 public:
  static constexpr int kMaxPosts = 50;

  void Clear();
  // Adds the groups L1, L2 and T that take part, each Count meshes times. False when
  // a new grade and diameter finds all posts taken; what was added before stays.
  bool AddPage(const MeshRecord& mesh);
  // Sorts the posts by grade, then diameter, and reads the first; false when empty.
  bool First(MeshSumLine& line);
  // The post after the last one read; false past the end.
  bool Next(MeshSumLine& line);
  // All weights together, whole kilograms.
  std::string TotalText() const;

  const std::vector<MeshPost>& Posts() const { return posts_; }

 private:
  // Adds one group of `meshCount_` meshes; false when it needs a post and none is free.
  bool AddGroup(const MeshWireData& bar);
  bool ReadPost(int index, MeshSumLine& line) const;

  std::vector<MeshPost> posts_;
  int meshCount_ = 0;  // meshes of the page being added
  int cursor_ = 0;     // index of the post Next reads
};

}  // namespace koltra
