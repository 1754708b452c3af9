// Small helpers over pugixml for reading the XML exchange file: children found by
// their local name (so "ko01:B2aColour" and "B2aColour" match alike), element text
// as Windows-1252 field text, numbers read tolerantly and written with ".".
#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace koltra::xml {

// How exchange files are parsed. The five predefined entities and character
// references are the only ones expanded: a DOCTYPE is skipped unread, so no DTD and
// no external entity is ever fetched or expanded. Whitespace that is an element's
// whole text is kept (a field may hold only blanks).
inline constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// The part of an element name after its prefix.
std::string_view LocalName(pugi::xml_node node);
bool IsNamed(pugi::xml_node node, std::string_view localName);
// The first child element, or the next sibling element, with that local name; a null
// node when there is none. A null parent has no children.
pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view localName);
pugi::xml_node NextNamed(pugi::xml_node node, std::string_view localName);
// The next sibling that is an element, whatever its name.
pugi::xml_node NextElement(pugi::xml_node node);

// The first child element of each of `names`, found in one pass over the children
// (null nodes for names that do not occur). For elements read field by field.
template <std::size_t N>
std::array<pugi::xml_node, N> FirstChildren(pugi::xml_node parent,
                                            const std::array<std::string_view, N>& names) {
  std::array<pugi::xml_node, N> found{};
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::string_view local = LocalName(child);
    for (std::size_t i = 0; i < N; ++i) {
      if (!found[i] && names[i] == local) {
        found[i] = child;
        break;
      }
    }
  }
  return found;
}

// The element's text as Windows-1252 bytes; empty for a missing element.
std::string FieldText(pugi::xml_node element);
std::string ChildField(pugi::xml_node parent, std::string_view localName);
std::string AttributeField(pugi::xml_node element, const char* name);

// Tolerant numbers: "," or "." as decimal mark, blanks ignored. An empty or
// unreadable text gives `unreadable`; a missing element gives `missing`.
std::int32_t ReadInt(std::string_view text, std::int32_t unreadable);
std::int32_t ChildInt(pugi::xml_node parent, std::string_view localName, std::int32_t missing);
double ChildReal(pugi::xml_node parent, std::string_view localName);
// "true" or "1", in any case.
bool IsTrueText(std::string_view text);

// Numbers as the file writes them: decimal, "." as separator, the shortest text that
// reads back to the same value; a value that is not finite is written as 0.
std::string FormatReal(double value);
std::string FormatReal(float value);

}  // namespace koltra::xml
