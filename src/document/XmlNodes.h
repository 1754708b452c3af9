// Small helpers over pugixml for reading the XML exchange file: children found by
// their local name (so "ko01:B2aColour" and "B2aColour" match alike), element text
// as Windows-1252 field text, numbers read tolerantly and written with ".". The
// children of an element read field by field are found in XmlChildElements.h.
#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Encoding.h"

namespace koltra::xml {

// How exchange files are parsed. The five predefined entities and character
// references are the only ones expanded: a DOCTYPE is skipped unread, so no DTD and
// no external entity is ever fetched or expanded. Whitespace that is an element's
// whole text is kept (a field may hold only blanks).
inline constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
// How a document's exchange file is parsed for reading: as kParseOptions, with the text
// of an element kept in the element itself instead of in a child node, one node fewer
// to make and to visit for each field. The readers ask for an element's text (TextOf,
// FieldText), which is the same either way; they never look for its node. Processing
// instructions are kept: they carry the values the format's elements cannot.
inline constexpr unsigned int kDocumentParseOptions =
    kParseOptions | pugi::parse_embed_pcdata | pugi::parse_pi;

// The C string `text` is `name`. Compared byte by byte: the names are a few letters
// long, shorter than a call to the library takes.
inline bool IsText(std::string_view name, const char* text) {
  // A shorter text stops the loop at its terminating zero, which no name holds: a byte
  // that matched is no terminator, so the byte after it is there to be read, and the
  // loop takes two a step.
  std::size_t k = 0;
  for (; k + 1 < name.size(); k += 2) {
    if (text[k] != name[k] || text[k + 1] != name[k + 1]) return false;
  }
  if (k < name.size() && text[k] != name[k]) return false;
  return text[name.size()] == '\0';
}

// The element's name without its prefix (the part after the first colon) is `localName`.
bool IsNamed(pugi::xml_node node, std::string_view localName);
// The first child element, or the next sibling element, with that local name; a null
// node when there is none. A null parent has no children.
pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view localName);
pugi::xml_node NextNamed(pugi::xml_node node, std::string_view localName);
// The next sibling that is an element, whatever its name.
pugi::xml_node NextElement(pugi::xml_node node);

// The element's text as pugixml holds it (UTF-8); empty for a missing element: the
// text kept in the element (kDocumentParseOptions) or else its first text child's, as
// text().get() gives it. One call into pugixml instead of two; inline, as it is asked
// for every field of a file.
inline std::string_view TextOf(pugi::xml_node element) {
  return element.child_value();
}
// The element's text as Windows-1252 bytes; empty for a missing element.
std::string FieldText(pugi::xml_node element);
std::string ChildField(pugi::xml_node parent, std::string_view localName);
std::string AttributeField(pugi::xml_node element, const char* name);

inline bool IsAscii(std::string_view text) {
  unsigned char any = 0;
  for (char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}
// Hands UTF-8 text to `use` as Windows-1252 bytes. Most fields are plain ASCII, the
// same in both encodings: those are handed on as they are, without a conversion.
template <typename Use>
void AsField(std::string_view utf8, Use&& use) {
  if (IsAscii(utf8)) {
    use(utf8);
  } else {
    const std::string converted = Utf8ToCp1252(utf8);
    use(std::string_view(converted));
  }
}
// Stores UTF-8 text into a Windows-1252 field (a FixedText cuts it to its size).
template <typename Field>
void StoreField(Field& field, std::string_view utf8) {
  AsField(utf8, [&field](std::string_view text) { field = text; });
}

// Tolerant numbers: "," or "." as decimal mark, blanks ignored. An empty or
// unreadable text gives `unreadable`; a missing element gives `missing`.
std::int32_t ReadInt(std::string_view text, std::int32_t unreadable);
// A real number as StrToFloatTolerant reads it, with `unreadable` for an empty or
// unreadable text.
double ReadReal(std::string_view text, double unreadable);
std::int32_t ChildInt(pugi::xml_node parent, std::string_view localName, std::int32_t missing);
double ChildReal(pugi::xml_node parent, std::string_view localName);
// "true" or "1", in any case.
bool IsTrueText(std::string_view text);

// Numbers as the file writes them: decimal, "." as separator, the shortest text that
// reads back to the same value; a value that is not finite is written as 0.
std::string FormatReal(double value);
std::string FormatReal(float value);
// The same text as FormatReal, written into `buffer` (room for the longest double).
inline constexpr std::size_t kRealTextCapacity = 400;
std::string_view FormatReal(double value, char (&buffer)[kRealTextCapacity]);

}  // namespace koltra::xml
