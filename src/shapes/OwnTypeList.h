// The user-defined bending shapes of a document (codes AB ... AT): each a sequence of
// parts and bends, turned into an outline and a requirement row for the shape engine.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ShapeTokens.h"

namespace koltra {

// One user shape: items alternate part and bend words, starting and ending with a
// part ("A", "VL", "B", "VM", "C"; "X" makes it an arc shape).
class OwnType {
 public:
  static constexpr int kMaxItems = 50;

  std::string Name;  // AB .. AT
  std::vector<std::string> Items;

  int Count() const { return static_cast<int>(Items.size()); }
  void Clear();
  // After a part only a bend word is accepted, after a bend or at the start only a
  // part word; at most 50 items.
  bool AddItem(std::string_view word);
  // More than two items and the last one a part.
  bool IsComplete() const;
  void ToTokens(TokenArray& tokens) const;
  std::string ItemsText() const;
  // The definition holds this item word ("B", "VL", "X" ...).
  bool Contains(std::string_view word) const;
  bool IsArcShape() const { return Contains("X"); }
};

class OwnTypeList {
 public:
  static constexpr int kMaxTypes = 19;

  OwnTypeList() = default;
  OwnTypeList(const OwnTypeList&) = delete;
  OwnTypeList& operator=(const OwnTypeList&) = delete;
  // A list that goes while the shape engine uses it leaves the engine without one.
  ~OwnTypeList();

  int Count() const { return static_cast<int>(types_.size()); }
  // 1-based.
  const OwnType& Item(int index) const { return *types_[static_cast<std::size_t>(index - 1)]; }

  // "ABA" and "AB " find AB; `position` is 1-based.
  bool Find(std::string_view name, int& position) const;
  const OwnType* FindType(std::string_view name) const;
  static bool IsOwnCode(std::string_view name);
  bool Add(std::string_view name, const std::vector<std::string>& words);
  bool AddType(std::string_view name, const OwnType& type);
  bool Delete(std::string_view name);
  // All names, sorted, as comma text; false when the list is empty.
  bool Names(std::string& text) const;
  bool ItemsText(std::string_view name, std::string& text) const;
  // The outline of code number 31..49 (AB..AT), also as lookup number 131.. / 231..
  bool Tokens(int no, TokenArray& tokens) const;
  // Whether schedule column `column` (field number 1..26) is open for a row of this code.
  bool ColumnUsed(std::string_view name, int column) const;

 private:
  std::vector<std::unique_ptr<OwnType>> types_;
};

// Makes `list` the active document's list (null: none) and rebuilds the requirement
// rows of the user codes from it.
void RefreshRequirements(const OwnTypeList* list);

}  // namespace koltra
