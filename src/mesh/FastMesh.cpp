// Building a fast mesh of type 1 or 2 and reading a mesh back into the fast-mesh values.
#include "mesh/FastMesh.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/SteelCatalogue.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "mesh/MeshRules.h"

namespace koltra {

namespace {

// Whole spacings that fit into `span`, leaving at least 25 mm, and what is left.
struct MeshFit {
  // Number of whole spacings placed; Rest is the part of the span they leave.
  int Count = 0;
  int Rest = 0;
};

// Adds one spacing at a time while at least 25 mm would still be left after it. For example, a
// span of 2300 with spacing 150 gives Count 15 and Rest 50, because a sixteenth spacing would
// leave -100.
MeshFit FitSpacings(int span, int spacing) {
  MeshFit fit{0, span};
  while (fit.Rest - spacing >= 25) {
    ++fit.Count;
    fit.Rest -= spacing;
  }
  return fit;
}

// `count` spacings given by the user, and what is left of `span`.
MeshFit CountedSpacings(int span, int spacing, int count) {
  // No fitting is done, so Rest comes out negative when `count` spacings exceed `span`.
  return {count, span - count * spacing};
}

// Only the bar data is set here. EndDim, N and S keep what the mesh already held, so Build clears
// the mesh before the type builders call this.
void SetGroup(MeshWireGroup& group, const std::string& grade, int diameter, int length) {
  group.Bar.InUse = true;
  group.Bar.SteelGrade = grade;
  group.Bar.Diameter = diameter;
  group.Bar.Length = length;
}

// Only pair 1 is written. That keeps a built mesh in the shape LoadMesh accepts, since
// OnlyFirstPair demands that pairs 2..8 are blank.
void SetFirstPair(MeshWireGroup& group, int count, int spacing) {
  group.N[0] = std::to_string(count);
  group.S[0] = std::to_string(spacing);
}

// A text that is a whole decimal number, blanks around it allowed.
bool ReadInt(std::string_view text, int& value) {
  std::string_view trimmed = TrimView(text);
  // A leading '+' is dropped by hand because std::from_chars accepts a '-' but not a '+'.
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  const char* end = trimmed.data() + trimmed.size();
  auto [next, error] = std::from_chars(trimmed.data(), end, value);
  // The text must be non-empty and consumed to its end, so "12mm" and a blank text fail. A value
  // beyond int makes from_chars report an error and is rejected as well.
  return !trimmed.empty() && error == std::errc() && next == end;
}

// Pairs 2..8 of a group are all blank.
bool OnlyFirstPair(const MeshWireGroup& group) {
  // The loop starts at index 1 because pair 1 is the fast mesh's own pair and may be filled.
  for (int i = 1; i < kMeshPairCount; ++i) {
    if (!TrimView(group.N[static_cast<std::size_t>(i)]).empty() ||
        !TrimView(group.S[static_cast<std::size_t>(i)]).empty()) {
      return false;
    }
  }
  return true;
}

// A group's edge, first spacing and first count as a fast mesh uses them.
struct FirstPair {
  int Edge = 0;
  int Spacing = 0;
  int Count = 0;
};

// `edgeSlot` chooses which EndDim holds the start edge. The spacing and count always come from
// pair 1.
bool ReadFirstPair(const MeshWireGroup& group, int edgeSlot, FirstPair& pair) {
  return ReadInt(group.EndDim[static_cast<std::size_t>(edgeSlot)], pair.Edge) &&
         ReadInt(group.S[0], pair.Spacing) && ReadInt(group.N[0], pair.Count);
}

}  // namespace

FastMeshRules::FastMeshRules(std::vector<std::string> grades) : Grades(std::move(grades)) {
  if (Grades.empty()) return;
  // With an empty list the three grades stay as default-constructed strings.
  Common.GradeL1 = Common.GradeL2 = Common.GradeT = Grades.front();
}

bool FastMeshRules::InputsInRange() const {
  const FastMeshCommon& c = Common;
  bool common = kFastDiameterRange.Holds(c.DiameterL1) && kFastDiameterRange.Holds(c.DiameterL2) &&
                kFastDiameterRange.Holds(c.DiameterT) && kFastLengthRange.Holds(c.Length) &&
                kFastWidthRange.Holds(c.Width);
  if (!common) return false;
  // Type 1 checks its counts even when ManualCounts is off, so out-of-range counts fail the build
  // anyway.
  if (ActiveType == 1) {
    const FastMeshType1& t = Type1;
    return kFastDistanceRange.Holds(t.L1Edge) && kFastDistanceRange.Holds(t.L1Spacing) &&
           kFastDistanceRange.Holds(t.TStart) && kFastDistanceRange.Holds(t.TSpacing) &&
           kFastCountRange.Holds(t.L1Count) && kFastCountRange.Holds(t.TCount);
  }
  const FastMeshType2& t = Type2;
  // Any ActiveType other than 1 or 2 reaches here and yields false.
  return ActiveType == 2 && kFastDistanceRange.Holds(t.L1Edge) &&
         kFastDistanceRange.Holds(t.Spacing) && kFastSignedRange.Holds(t.TStart) &&
         kFastDistanceRange.Holds(t.TSpacing) && kFastCountRange.Holds(t.TCount) &&
         kFastSignedRange.Holds(t.DiffA) && kFastSignedRange.Holds(t.DiffB);
}

bool FastMeshRules::Build(MeshRecord& mesh) const {
  // The mesh is cleared before the range check, so a rejected build still leaves it cleared.
  TheMeshRules().ClearMesh(mesh);
  if (!InputsInRange()) return false;
  if (ActiveType == 1) {
    BuildType1(mesh);
  } else {
    BuildType2(mesh);
  }
  // Calculate runs only after one of the builders has filled the groups.
  TheMeshRules().Calculate(mesh);
  return true;
}

void FastMeshRules::BuildType1(MeshRecord& mesh) const {
  const FastMeshType1& t = Type1;
  // L1 wires are spaced across the width and run the length; cross wires are spaced along the
  // length and run the width. With the defaults, 5000 - 25 = 4975 fits 33 spacings of 150 with 25
  // left.
  int longSpan = Common.Width - t.L1Edge;
  int crossSpan = Common.Length - t.TStart;
  MeshFit longFit = t.ManualCounts ? CountedSpacings(longSpan, t.L1Spacing, t.L1Count)
                                   : FitSpacings(longSpan, t.L1Spacing);
  MeshFit crossFit = t.ManualCounts ? CountedSpacings(crossSpan, t.TSpacing, t.TCount)
                                    : FitSpacings(crossSpan, t.TSpacing);

  SetGroup(mesh.L1, Common.GradeL1, Common.DiameterL1, Common.Length);
  // The start edge and the rest take the L1 start and end slots of each group's EndDim.
  mesh.L1.EndDim[kEndStartL1] = std::to_string(t.L1Edge);
  SetFirstPair(mesh.L1, longFit.Count, t.L1Spacing);
  mesh.L1.EndDim[kEndEndL1] = std::to_string(longFit.Rest);

  SetGroup(mesh.T, Common.GradeT, Common.DiameterT, Common.Width);
  mesh.T.EndDim[kEndStartL1] = std::to_string(t.TStart);
  SetFirstPair(mesh.T, crossFit.Count, t.TSpacing);
  mesh.T.EndDim[kEndEndL1] = std::to_string(crossFit.Rest);
}

void FastMeshRules::BuildType2(MeshRecord& mesh) const {
  const FastMeshType2& t = Type2;
  int pitch = 2 * t.Spacing;  // between neighbouring wires of one group
  // Each group is shortened by the differences on its side: L1 by the negative ones,
  // L2 by the others.
  int lengthL1 = Common.Length + (t.DiffB < 0 ? t.DiffB : 0) + (t.DiffA < 0 ? t.DiffA : 0);
  // With the defaults, DiffA 575 and DiffB 375 are both positive, so L1 keeps 5000 and L2 gets
  // 5000 - 375 - 575 = 4050.
  int lengthL2 = Common.Length - (t.DiffB >= 0 ? t.DiffB : 0) - (t.DiffA >= 0 ? t.DiffA : 0);

  SetGroup(mesh.L1, Common.GradeL1, Common.DiameterL1, lengthL1);
  // With the defaults, 2350 - 25 = 2325 at pitch 300 gives 7 spacings and a rest of 225.
  MeshFit fitL1 = FitSpacings(Common.Width - t.L1Edge, pitch);
  mesh.L1.EndDim[kEndStartL1] = std::to_string(t.L1Edge);
  SetFirstPair(mesh.L1, fitL1.Count, pitch);
  mesh.L1.EndDim[kEndEndL1] = std::to_string(fitL1.Rest);

  // L2 starts one Spacing inside L1's edge, so the two groups interleave at the same pitch.
  int edgeL2 = t.L1Edge + t.Spacing;
  SetGroup(mesh.L2, Common.GradeL2, Common.DiameterL2, lengthL2);
  MeshFit fitL2 = FitSpacings(Common.Width - edgeL2, pitch);
  mesh.L2.EndDim[kEndStartL2] = std::to_string(edgeL2);
  SetFirstPair(mesh.L2, fitL2.Count, pitch);
  mesh.L2.EndDim[kEndEndL2] = std::to_string(fitL2.Rest);

  // Cross wires use the given count; nothing is fitted. The end reach of each longitudinal group
  // is its length less the cross run and TStart, which is 5000 - 3900 - 600 = 500 for L1 with the
  // defaults.
  int crossRun = t.TCount * t.TSpacing;
  SetGroup(mesh.T, Common.GradeT, Common.DiameterT, Common.Width);
  mesh.T.EndDim[kEndStartL1] = std::to_string(t.TStart);
  mesh.T.EndDim[kEndStartL2] = std::to_string(t.TStart - t.DiffA);
  SetFirstPair(mesh.T, t.TCount, t.TSpacing);
  mesh.T.EndDim[kEndEndL1] = std::to_string(lengthL1 - crossRun - t.TStart);
  mesh.T.EndDim[kEndEndL2] = std::to_string(lengthL2 - crossRun - t.TStart);
}

bool FastMeshRules::LoadMesh(const MeshRecord& mesh) {
  // The work is done on a copy, so a failed load leaves every value of *this alone except
  // ActiveType.
  FastMeshRules form = *this;
  bool fits = OnlyFirstPair(mesh.L1) && OnlyFirstPair(mesh.L2) && OnlyFirstPair(mesh.T);
  // Whether L2 is in use alone decides which type is read.
  if (fits) fits = mesh.L2.Bar.InUse ? LoadType2(mesh, form) : LoadType1(mesh, form);
  if (!fits) {
    ActiveType = 1;
    return false;
  }
  MeshRecord sized = mesh;
  // The outer size is computed on a copy because `mesh` is const. Length and width are then
  // clamped to their spin fields.
  TheMeshRules().CalcMeshSize(sized);
  form.Common.Length = kFastLengthRange.Clamp(sized.Common.Length);
  form.Common.Width = kFastWidthRange.Clamp(sized.Common.Width);
  *this = std::move(form);
  return true;
}

bool FastMeshRules::LoadType1(const MeshRecord& mesh, FastMeshRules& form) const {
  FirstPair longPair;
  FirstPair crossPair;
  // ListedGrade writes the list's spelling straight into `form`. A failure partway leaves `form`
  // half changed, which does not matter because LoadMesh then discards it.
  if (!ListedGrade(mesh.L1.Bar.SteelGrade, form.Common.GradeL1) ||
      !ListedGrade(mesh.T.Bar.SteelGrade, form.Common.GradeT) ||
      !ReadFirstPair(mesh.L1, kEndStartL1, longPair) ||
      !ReadFirstPair(mesh.T, kEndStartL1, crossPair)) {
    return false;
  }
  form.ActiveType = 1;
  form.Common.DiameterL1 = kFastDiameterRange.Clamp(mesh.L1.Bar.Diameter);
  form.Common.DiameterT = kFastDiameterRange.Clamp(mesh.T.Bar.Diameter);
  FastMeshType1& t = form.Type1;
  // Counts are taken as stored, so the manual-count mode is set to keep them when the mesh is
  // built again.
  t.ManualCounts = true;
  t.L1Edge = kFastDistanceRange.Clamp(longPair.Edge);
  t.L1Spacing = kFastDistanceRange.Clamp(longPair.Spacing);
  t.L1Count = kFastCountRange.Clamp(longPair.Count);
  t.TStart = kFastDistanceRange.Clamp(crossPair.Edge);
  t.TSpacing = kFastDistanceRange.Clamp(crossPair.Spacing);
  t.TCount = kFastCountRange.Clamp(crossPair.Count);
  return true;
}

bool FastMeshRules::LoadType2(const MeshRecord& mesh, FastMeshRules& form) const {
  int edge = 0, edgeL2 = 0, spacingL1 = 0, spacingL2 = 0;
  if (!ReadInt(mesh.L1.EndDim[kEndStartL1], edge) ||
      !ReadInt(mesh.L2.EndDim[kEndStartL2], edgeL2) || !ReadInt(mesh.L1.S[0], spacingL1) ||
      !ReadInt(mesh.L2.S[0], spacingL2)) {
    return false;
  }
  // The two groups alternate: same pitch, L2 half a pitch further in.
  bool alternating = edge != 0 && edgeL2 != 0 && spacingL1 != 0 && spacingL1 == spacingL2 &&
                     edgeL2 - edge == spacingL1 / 2;
  if (!alternating || !ListedGrade(mesh.L1.Bar.SteelGrade, form.Common.GradeL1) ||
      !ListedGrade(mesh.L2.Bar.SteelGrade, form.Common.GradeL2) ||
      !ListedGrade(mesh.T.Bar.SteelGrade, form.Common.GradeT)) {
    return false;
  }
  const auto& ends = mesh.T.EndDim;
  int startL1 = 0, startL2 = 0, endL1 = 0, endL2 = 0, crossSpacing = 0, crossCount = 0;
  if (!ReadInt(ends[kEndStartL1], startL1) || !ReadInt(ends[kEndStartL2], startL2) ||
      !ReadInt(ends[kEndEndL1], endL1) || !ReadInt(ends[kEndEndL2], endL2) ||
      !ReadInt(mesh.T.S[0], crossSpacing) || !ReadInt(mesh.T.N[0], crossCount)) {
    return false;
  }
  form.ActiveType = 2;
  form.Common.DiameterL1 = kFastDiameterRange.Clamp(mesh.L1.Bar.Diameter);
  form.Common.DiameterL2 = kFastDiameterRange.Clamp(mesh.L2.Bar.Diameter);
  form.Common.DiameterT = kFastDiameterRange.Clamp(mesh.T.Bar.Diameter);
  FastMeshType2& t = form.Type2;
  t.L1Edge = kFastDistanceRange.Clamp(edge);
  // This undoes BuildType2: pitch 2 * Spacing halves back to Spacing, and StartL2 = TStart - DiffA
  // gives DiffA = startL1 - startL2.
  t.Spacing = kFastDistanceRange.Clamp(spacingL1 / 2);
  t.TStart = kFastSignedRange.Clamp(startL1);
  t.TSpacing = kFastDistanceRange.Clamp(crossSpacing);
  t.TCount = kFastCountRange.Clamp(crossCount);
  t.DiffA = kFastSignedRange.Clamp(startL1 - startL2);
  t.DiffB = kFastSignedRange.Clamp(endL1 - endL2);
  return true;
}

bool FastMeshRules::ListedGrade(std::string_view grade, std::string& listed) const {
  // Both sides are upper-cased, so the match ignores letter case. On failure `listed` is left
  // unchanged.
  std::string wanted = UpperSwedish(grade);
  auto found = std::find_if(Grades.begin(), Grades.end(),
                            [&](const std::string& name) { return UpperSwedish(name) == wanted; });
  if (found == Grades.end()) return false;
  listed = *found;
  return true;
}

std::vector<std::string> FastMeshRules::MeshGrades(const SteelCatalogue& catalogue) {
  std::vector<std::string> names;
  catalogue.GradeNames(kUseMesh, names, 0);
  std::vector<std::string> grades;
  bool hasWireGrade = false;
  for (const std::string& name : names) {
    bool wireGrade = name == "K500AB-W" || name == "NK500AB-W";
    hasWireGrade = hasWireGrade || wireGrade;
    // The two wire grades and NPs500/NPs700 are dropped. All other names keep the catalogue's
    // order.
    if (!wireGrade && name != "NPs500" && name != "NPs700") grades.push_back(name);
  }
  // A single "NK500AB-W" is put first even when both wire grades were found.
  if (hasWireGrade) grades.insert(grades.begin(), "NK500AB-W");
  return grades;
}

void TakeFastMesh(MeshRecord& mesh, const MeshRecord& built) {
  MeshCommonData kept = mesh.Common;
  // All of `built` is copied, Common included, and then only Count and MeshNo are put back from
  // the page.
  mesh = built;
  mesh.Common.Count = kept.Count;
  mesh.Common.MeshNo = kept.MeshNo;
}

}  // namespace koltra
