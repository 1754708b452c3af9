// The children of an element that is read field by field (a bar, its geometry, a
// row, a page head), found by their local names in one pass over the children. A page
// of bars has some twenty children per row, so a child costs a compare or two.
#pragma once

#include <pugixml.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "document/XmlNodes.h"

namespace koltra::xml {

// The local names one reader looks for among an element's children, told apart by a
// table of their first letters however many names there are.
template <std::size_t N>
class ElementNames {
 public:
  static_assert(N <= 64, "one bit per name");
  static constexpr std::size_t kNone = N;
  static constexpr std::size_t size() { return N; }

  constexpr explicit ElementNames(const std::array<std::string_view, N>& names) : names_(names) {
    for (std::size_t i = 0; i < N; ++i)
      byFirst_[static_cast<unsigned char>(names[i].front())] |= std::uint64_t{1} << i;
  }

  // The index of the local part of the element name `name` among the names, or kNone.
  std::size_t IndexOf(const char* name) const {
    // A whole name that matches has no prefix, for no name holds a colon.
    const std::size_t whole = Match(name);
    if (whole != kNone) return whole;
    const char* colon = std::strchr(name, ':');
    return colon == nullptr ? kNone : Match(colon + 1);
  }

 private:
  std::size_t Match(const char* text) const {
    for (std::uint64_t candidates = byFirst_[static_cast<unsigned char>(text[0])]; candidates != 0;
         candidates &= candidates - 1) {
      const auto i = static_cast<std::size_t>(std::countr_zero(candidates));
      // The table has matched the first letter already.
      if (IsText(names_[i].substr(1), text + 1)) return i;
    }
    return kNone;
  }

  std::array<std::string_view, N> names_;
  std::array<std::uint64_t, 256> byFirst_{};
};

// The first child element of each of a reader's names.
template <std::size_t N>
class ChildElements {
 public:
  // The nodes are left unset: only those whose bit is in seen_ are ever read.
  ChildElements() {}

  pugi::xml_node operator[](std::size_t i) const { return Has(i) ? nodes_[i] : pugi::xml_node(); }
  bool Has(std::size_t i) const { return (seen_ >> i & 1) != 0; }
  // The text of child `i` (TextOf), asked of pugixml only for a child that is there.
  std::string_view Text(std::size_t i) const;

  void Set(std::size_t i, pugi::xml_node node) {
    nodes_[i] = node;
    seen_ |= std::uint64_t{1} << i;
  }

 private:
  // In a union, so that no node is made for the many names that are absent (pugixml
  // makes even its null node out of line).
  union {
    std::array<pugi::xml_node, N> nodes_;
  };
  std::uint64_t seen_ = 0;
};

// The first child element of each of `names`, found in one pass over the children
// (null nodes for names that do not occur). For elements read field by field.
template <std::size_t N>
ChildElements<N> FirstChildren(pugi::xml_node parent, const ElementNames<N>& names) {
  ChildElements<N> found;
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    // Only elements and processing instructions have names among the nodes a parse
    // makes; the type is asked only of a child whose name is wanted.
    const std::size_t i = names.IndexOf(child.name());
    if (i == names.kNone || found.Has(i) || child.type() != pugi::node_element) continue;
    found.Set(i, child);
  }
  return found;
}

template <std::size_t N>
std::string_view ChildElements<N>::Text(std::size_t i) const {
  return Has(i) ? TextOf(nodes_[i]) : std::string_view();
}

}  // namespace koltra::xml
