/*
 * Turns bending shape codes into numbers, and numbers into outlines, requirement rows and names
 * for the shape engine. Built-in codes come from a fixed table whose order gives their numbers.
 * User codes AB .. AT are answered from the OwnTypeList made active through SetActiveOwnTypes, and
 * their requirement rows are stored here by ResetUserRequirements and SetUserRequirements. A
 * number may come plain, as 100 + number for a code or as 200 + number for a variant, and every
 * lookup first reduces it below 100. The active list pointer and the user rows are namespace-level
 * state shared by every caller.
 */
#include "ShapeCatalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "OwnTypeList.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// lead is written to entry 1 of the token array and the outline from entry 2 on, the layout
// OwnType::ToTokens also writes; requirements land in a RequirementRow starting at kTokStart.
struct ShapeDef {
  const char* code;
  const char* variant;  // empty when the code has none
  int lead;
  std::vector<int> outline;
  // Ä1, a, b, c, d, e, f, g, Ä2, x, y, v, s, t, u, r, bends90 (tokens 6..22)
  std::array<int, 17> requirements;
};

constexpr int S = kTokStart, E = kTokEnd, a = kTokA, b = kTokB, c = kTokC, d = kTokD, e = kTokE,
              f = kTokF, g = kTokG, v = kTokV, s = kTokS, t = kTokT, u = kTokU, B90 = kTokBend90,
              B180 = kTokBend180, CALC = kTokCalc, ARC = kTokArc;

// Code numbers 1..29 in order.
const std::vector<ShapeDef>& BuiltInShapes() {
  // Entry i is code number i + 1 and its variant 200 + i + 1, so inserting or reordering entries
  // renumbers every code after it. Where an outline names a measure twice, as a and b in N, the
  // requirement row counts it twice.
  static const std::vector<ShapeDef> shapes = {
      {"A", "", 3, {S, a, E}, {1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"B", "BA", 3, {S, a, B90, b, E}, {1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1}},
      {"C",
       "CA",
       5,
       {S, a, B90, b, B90, c, E},
       {1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 2}},
      {"D", "DA", 3, {S, a, v, b, E}, {1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0}},
      {"E", "EA", 5, {S, a, v, b, u, c, E}, {1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0}},
      {"EX",
       "EXA",
       3,
       {S, a, v, b, u, c, E},
       {1, 1, 101, 1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 101, 1, 0}},
      {"F", "FA", 3, {S, a, v, b, E}, {1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0}},
      {"G",
       "GA",
       3,
       {S, a, s, b, -s, -v, c, -E},
       {1, 1, 101, 1, 0, 0, 0, 0, 1, 1, 0, 1, 2, 0, 0, 1, 0}},
      {"H",
       "HA",
       5,
       {S, a, v, b, s, c, -s, d, -u, e, -E},
       {1, 1, 1, 101, 1, 1, 0, 0, 1, 1, 0, 1, 2, 0, 1, 1, 0}},
      {"J",
       "JA",
       8,
       {S, a, v, s, b, -s, c, -t, d, t, u, e, E},
       {1, 1, 101, 1, 101, 1, 0, 0, 1, 1, 1, 1, 2, 2, 1, 1, 0}},
      {"K",
       "KA",
       3,
       {S, a, B90, b, B90, c, B90, d, E},
       {1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 3}},
      {"L",
       "LA",
       3,
       {S, a, B90, b, B90, c, B90, d, B90, e, B90, f, E},
       {1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 5}},
      {"LX",
       "LXA",
       3,
       {S, a, v, b, s, c, t, d, u, e, E},
       {1, 1, 1, 101, 1, 1, 0, 0, 1, 1, 0, 1, 1, 101, 1, 1, 0}},
      {"M",
       "MA",
       5,
       {S, a, v, b, s, c, -s, d, -t, e, t, f, u, g, E},
       {1, 1, 1, 101, 1, 101, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 0}},
      {"N",
       "NA",
       3,
       {S, a, B90, b, B90, a, B90, b, E},
       {1, 2, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 3}},
      {"NX",
       "NXA",
       3,
       {S, a, v, b, u, c, B90, d, E},
       {1, 1, 101, 101, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 101, 1, 1}},
      {"O",
       "",
       5,
       {S, B90, B90, ARC, B90, B90, E},
       {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"Q", "", 4, {S, CALC, ARC, CALC, E}, {1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
      {"R",
       "RA",
       3,
       {S, a, B180, c, B90, d, E},
       {1, 1, 101, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 1}},
      {"S", "SA", 3, {S, a, B180, b, E}, {1, 1, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"SH",
       "",
       3,
       {S, a, -CALC, b, CALC, c, B180, d, E},
       {1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"SX",
       "SXA",
       5,
       {S, a, v, b, B180, c, v, d, E},
       {1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 2, 0, 0, 0, 1, 0}},
      {"T",
       "TA",
       3,
       {S, a, B90, b, -B90, c, -B90, d, B90, e, E},
       {1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 4}},
      {"U",
       "",
       3,
       {S, a, v, b, u, c, u, b, v, a, v, b, u, c, u, b, E},
       {1, 2, 104, 2, 0, 0, 0, 0, 1, 1, 1, 103, 0, 0, 104, 1, 0}},
      {"V",
       "",
       3,
       {S, a, v, b, u, b, v, a, v, b, u, b, E},
       {1, 2, 104, 0, 0, 0, 0, 0, 1, 1, 1, 103, 0, 0, 102, 1, 0}},
      {"W",
       "WA",
       3,
       {S, a, B90, b, v, c, u, d, -B90, e, -E},
       {1, 1, 1, 101, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 101, 1, 2}},
      {"X",
       "XA",
       7,
       {S, a, v, b, B90, c, B90, d, -CALC, e, -E},
       {1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2}},
      {"XX",
       "XXA",
       7,
       {S, a, v, b, B90, c, B90, d, v, e, E},
       {1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 2, 0, 0, 0, 1, 2}},
      {"Z",
       "ZA",
       3,
       {S, a, B90, b, B90, c, v, d, E},
       {1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2}},
  };
  return shapes;
}

// Not owned. The OwnTypeList destructor resets it when the active list goes, and each user-code
// lookup below reads it.
const OwnTypeList* g_active_own_types = nullptr;

std::array<RequirementRow, kShapeLastUser + 1>& UserRequirementRows() {
  // Indexed directly by shape number; until a row is set, a user code requires every measure from
  // Ä1 to the 90 degree bends.
  static std::array<RequirementRow, kShapeLastUser + 1> rows = [] {
    std::array<RequirementRow, kShapeLastUser + 1> all{};
    for (RequirementRow& row : all) {
      row.fill(0);
      for (int token = kTokStart; token <= kTokBend90; ++token)
        row[static_cast<std::size_t>(token)] = 1;
    }
    return all;
  }();
  return rows;
}

RequirementRow AllOnes() {
  RequirementRow row{};
  for (int token = kTokStart; token <= kTokBend90; ++token)
    row[static_cast<std::size_t>(token)] = 1;
  return row;
}

std::string NormalisedName(std::string_view name) {
  return UpperSwedish(TrimView(name));
}

// A code of up to three letters as one number, its bytes in order.
std::uint32_t PackedCode(std::string_view code) {
  // Letters fill the low three bytes in order and the length the top byte, so codes of up to three
  // letters never collide: "AB" packs as 0x4142 with 2 in the top byte.
  std::uint32_t packed = 0;
  for (char letter : code) packed = (packed << 8) | static_cast<unsigned char>(letter);
  return packed | static_cast<std::uint32_t>(code.size()) << 24;
}

// The number of every built-in code and variant ("FL" 100 + its number, a code 100 +
// its place in the list, a variant 200 + it), the first in the list where two agree,
// by its packed code. Each row computed looks its code up several times.
const std::unordered_map<std::uint32_t, int>& BuiltInCodeNumbers() {
  // emplace keeps the first key it meets, so FL and then earlier table entries win over any later
  // code spelled alike.
  static const std::unordered_map<std::uint32_t, int> numbers = [] {
    std::unordered_map<std::uint32_t, int> all;
    all.emplace(PackedCode("FL"), 100 + kShapeFL);
    const std::vector<ShapeDef>& shapes = BuiltInShapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const int no = static_cast<int>(i) + 1;
      all.emplace(PackedCode(shapes[i].code), 100 + no);
      if (*shapes[i].variant != '\0') all.emplace(PackedCode(shapes[i].variant), 200 + no);
    }
    return all;
  }();
  return numbers;
}

int Modulo100(int no) {
  // Numbers below 100, negatives included, pass unchanged.
  return no >= 100 ? no % 100 : no;
}

}  // namespace

// Example: " exa " trims to "exa", upper-cases to "EXA" and finds 206, EX being the sixth table
// entry; "ac" is no built-in code and gives 100 + kShapeFirstUser + 1.
int ShapeCodeNo(std::string_view name) {
  const std::string_view trimmed = TrimView(name);
  if (trimmed.empty()) return 0;
  // Every code is at most three letters: those are looked up packed in one number,
  // without making the upper-cased copy.
  if (trimmed.size() > 3) return 0;
  // Zero-filled; only the first trimmed.size() letters are set and packed.
  std::array<char, 3> code{};
  for (std::size_t i = 0; i < trimmed.size(); ++i) code[i] = UpperSwedishByte(trimmed[i]);
  const auto& builtIn = BuiltInCodeNumbers();
  if (const auto found = builtIn.find(PackedCode({code.data(), trimmed.size()}));
      found != builtIn.end()) {
    return found->second;
  }
  // User codes AB .. AT and their variants ABA .. ATA.
  if (trimmed.size() >= 2 && code[0] == 'A' && code[1] >= 'B' && code[1] <= 'T') {
    int no = kShapeFirstUser + (code[1] - 'B');
    if (trimmed.size() == 2) return 100 + no;
    // A three-letter user name counts only with A last; "ACX" falls through to 0.
    if (code[2] == 'A') return 200 + no;
  }
  return 0;
}

int ShapeNo(std::string_view name) {
  // Built-in and unknown names return their number as it is. A user code returns
  // kShapeUndefinedUser unless the active list holds it, so "ACA" gives 200 + its number only
  // while AC is defined.
  int lookup = ShapeCodeNo(name);
  if (!IsUserShape(Modulo100(lookup))) return lookup;
  int position = 0;
  if (g_active_own_types == nullptr || !g_active_own_types->Find(NormalisedName(name), position)) {
    return kShapeUndefinedUser;
  }
  return lookup;
}

bool ShapeTokens(int no, TokenArray& tokens) {
  // Zeroed first, so everything after the outline stays 0 and a false return leaves an all-zero
  // array.
  tokens.fill(0);
  no = Modulo100(no);
  if (IsBuiltInShape(no)) {
    const ShapeDef& shape = BuiltInShapes()[static_cast<std::size_t>(no - 1)];
    tokens[1] = shape.lead;
    std::copy(shape.outline.begin(), shape.outline.end(), tokens.begin() + 2);
    return true;
  }
  // The user range is checked again inside OwnTypeList::Tokens, which also refuses a code the list
  // does not hold.
  if (no >= kShapeUndefinedUser && g_active_own_types != nullptr)
    return g_active_own_types->Tokens(no, tokens);
  return false;
}

RequirementRow ShapeRequirements(int no) {
  no = Modulo100(no);
  // Unknown numbers get a row of zeros; an undefined user code gets all ones.
  RequirementRow row{};
  if (IsBuiltInShape(no)) {
    const ShapeDef& shape = BuiltInShapes()[static_cast<std::size_t>(no - 1)];
    std::copy(shape.requirements.begin(), shape.requirements.end(), row.begin() + kTokStart);
  } else if (no == kShapeUndefinedUser) {
    row = AllOnes();
  } else if (IsUserShape(no)) {
    row = UserRequirementRows()[static_cast<std::size_t>(no)];
  }
  return row;
}

std::string ShapeName(int no) {
  // The variant form is lost: 206 and 106 both give "EX", and 232 gives "AC".
  no = Modulo100(no);
  if (IsBuiltInShape(no)) return BuiltInShapes()[static_cast<std::size_t>(no - 1)].code;
  if (IsUserShape(no)) return std::string("A") + static_cast<char>('B' + (no - kShapeFirstUser));
  if (no == kShapeFL) return "FL";
  return {};
}

const OwnTypeList* ActiveOwnTypes() {
  return g_active_own_types;
}
void SetActiveOwnTypes(const OwnTypeList* list) {
  // Only swaps the pointer; RefreshRequirements also rebuilds the user rows from the new list.
  g_active_own_types = list;
}

void ResetUserRequirements() {
  // Only numbers kShapeFirstUser..kShapeLastUser are reset.
  for (int no = kShapeFirstUser; no <= kShapeLastUser; ++no)
    UserRequirementRows()[static_cast<std::size_t>(no)] = AllOnes();
}

void SetUserRequirements(int no, const RequirementRow& row) {
  // Numbers outside the user range are ignored without a sign to the caller.
  if (IsUserShape(no)) UserRequirementRows()[static_cast<std::size_t>(no)] = row;
}

}  // namespace koltra
