// Writes XML text straight into a buffer, element by element, indented two blanks a
// level: the element tree of a large document is never held in memory. Text and
// attribute values are escaped; field text is converted from Windows-1252 on the way.
// Control characters that XML 1.0 cannot hold (all below a blank but tab, line feed
// and carriage return) are left out: a strict reader refuses a file with even one of
// them, written raw or as a character reference. What must come back exactly travels
// in processing instructions (XmlInstructionValues.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace koltra::xml {

// True when `text` holds no control character that XML 1.0 cannot hold, that is,
// when the writer writes all of it. Asked of every text of a page before it is
// written, so a byte costs no branch.
inline bool XmlCanHold(std::string_view text) {
  constexpr std::uint32_t kHeldControls = (1u << '\t') | (1u << '\n') | (1u << '\r');
  bool held = true;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    held &= (byte >= 0x20) | (((kHeldControls >> (byte & 31u)) & 1u) != 0);
  }
  return held;
}

class XmlTextWriter {
 public:
  explicit XmlTextWriter(std::string& out) : out_(out) {}

  // The declaration line: version 1.0, encoding UTF-8.
  void Declaration();
  // Starts an element; attributes may follow until anything else is written. Names
  // are kept until the element closes: pass names that live as long (literals).
  void Open(std::string_view name);
  void Attribute(std::string_view name, std::string_view utf8);
  void Attribute(std::string_view name, std::int64_t value);
  void FieldAttribute(std::string_view name, std::string_view cp1252);
  // The text of the element just opened (after its attributes), as UTF-8 or as a
  // Windows-1252 field. Close ends the element on the same line.
  void Text(std::string_view utf8);
  void FieldText(std::string_view cp1252);
  // Ends the innermost open element.
  void Close();

  // A whole element holding text (an empty text gives "<name />").
  void Element(std::string_view name, std::string_view utf8);
  void FieldElement(std::string_view name, std::string_view cp1252);
  void IntElement(std::string_view name, std::int64_t value);

  // A processing instruction "<?target text?>" as the next child of the open element,
  // on a line of its own. `text` must be one an instruction can hold, as
  // InstructionValues writes it.
  void Instruction(std::string_view target, std::string_view text);

 private:
  struct Level {
    std::string_view name;
    bool hasContent = false;  // children or text written
    bool hasText = false;
  };
  // Text that is written as it stands: no markup or control characters (and, with
  // `asciiOnly`, no bytes a field would convert).
  static bool IsPlain(std::string_view text, bool asciiOnly);
  // A whole element of plain text, as Open, Text and Close write it.
  void PlainElement(std::string_view name, std::string_view text);
  // Ends a start tag that still takes attributes.
  void FinishStartTag();
  // Ends the parent's start tag and begins a child's line.
  void BeginChild();
  void Indent(std::size_t depth);
  void Escaped(std::string_view utf8, bool inAttribute);
  // The decimal digits of `value`, written into `buffer`.
  static std::string_view Digits(std::int64_t value, char (&buffer)[24]);
  void EscapedField(std::string_view cp1252, bool inAttribute);

  std::string& out_;
  std::vector<Level> open_;
  bool startTagOpen_ = false;
};

}  // namespace koltra::xml
