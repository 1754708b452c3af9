// The built-in bending shapes: their codes and variant codes, lookup numbers,
// outlines (token sequences) and requirement rows; and the hook through which the
// active document's user-defined shapes (AB ... AT) join the catalogue.
#pragma once

#include <string>
#include <string_view>

#include "ShapeTokens.h"

namespace koltra {

class OwnTypeList;

// Code numbers (lookup numbers modulo 100).
inline constexpr int kShapeA = 1, kShapeB = 2, kShapeC = 3, kShapeD = 4, kShapeE = 5, kShapeEX = 6,
                     kShapeF = 7, kShapeG = 8, kShapeH = 9, kShapeJ = 10, kShapeK = 11,
                     kShapeL = 12, kShapeLX = 13, kShapeM = 14, kShapeN = 15, kShapeNX = 16,
                     kShapeO = 17, kShapeQ = 18, kShapeR = 19, kShapeS = 20, kShapeSH = 21,
                     kShapeSX = 22, kShapeT = 23, kShapeU = 24, kShapeV = 25, kShapeW = 26,
                     kShapeX = 27, kShapeXX = 28, kShapeZ = 29;
inline constexpr int kShapeUndefinedUser = 30;  // a user code the document does not define
inline constexpr int kShapeFirstUser = 31;      // AB
inline constexpr int kShapeLastUser = 49;       // AT
inline constexpr int kShapeFL = 50;             // free length, ordered in metres

inline bool IsBuiltInShape(int no) {
  return no >= kShapeA && no <= kShapeZ;
}
inline bool IsUserShape(int no) {
  return no >= kShapeFirstUser && no <= kShapeLastUser;
}

// 100 + No. for a main name, 200 + No. for a variant ("BA"), 150 for FL, 0 when unknown.
// The name is trimmed and upper-cased first.
int ShapeCodeNo(std::string_view name);
// ShapeCodeNo, except that a user code without a definition in the active list gives 30.
int ShapeNo(std::string_view name);
// The outline of code number `no` (a lookup number or its value modulo 100). User
// codes ask the active list. False when there is none.
bool ShapeTokens(int no, TokenArray& tokens);
// The requirement row of code number `no` (modulo 100).
RequirementRow ShapeRequirements(int no);
// The main name of a code number: "B", "EX", "FL", "AB" ... ; empty when unknown.
std::string ShapeName(int no);

// The user-shape list of the active document (null when none), and the requirement
// rows of its codes, rebuilt by RefreshRequirements whenever the list changes.
const OwnTypeList* ActiveOwnTypes();
void SetActiveOwnTypes(const OwnTypeList* list);
void ResetUserRequirements();  // all ones for 31..49
void SetUserRequirements(int no, const RequirementRow& row);

}  // namespace koltra
