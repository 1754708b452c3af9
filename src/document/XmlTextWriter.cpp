// Element, attribute and text output of the XML text writer.
#include "XmlTextWriter.h"

#include <array>
#include <charconv>
#include <cstring>

#include "core/Encoding.h"
#include "document/XmlNodes.h"

namespace koltra::xml {

void XmlTextWriter::Declaration() {
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void XmlTextWriter::Indent(std::size_t depth) {
  out_.append(depth * 2, ' ');
}

void XmlTextWriter::FinishStartTag() {
  if (!startTagOpen_) return;
  out_ += '>';
  startTagOpen_ = false;
}

void XmlTextWriter::BeginChild() {
  if (!open_.empty()) {
    Level& parent = open_.back();
    FinishStartTag();
    if (!parent.hasContent) out_ += '\n';
    parent.hasContent = true;
  }
  Indent(open_.size());
}

void XmlTextWriter::Open(std::string_view name) {
  BeginChild();
  out_ += '<';
  out_ += name;
  open_.push_back({name});
  startTagOpen_ = true;
}

void XmlTextWriter::Attribute(std::string_view name, std::string_view utf8) {
  if (!startTagOpen_) return;
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  Escaped(utf8, true);
  out_ += '"';
}

void XmlTextWriter::Attribute(std::string_view name, std::int64_t value) {
  char digits[24];
  Attribute(name, Digits(value, digits));
}

void XmlTextWriter::FieldAttribute(std::string_view name, std::string_view cp1252) {
  if (!startTagOpen_) return;
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  EscapedField(cp1252, true);
  out_ += '"';
}

void XmlTextWriter::Text(std::string_view utf8) {
  if (open_.empty() || utf8.empty()) return;
  FinishStartTag();
  open_.back().hasContent = open_.back().hasText = true;
  Escaped(utf8, false);
}

void XmlTextWriter::FieldText(std::string_view cp1252) {
  if (open_.empty() || cp1252.empty()) return;
  FinishStartTag();
  open_.back().hasContent = open_.back().hasText = true;
  EscapedField(cp1252, false);
}

void XmlTextWriter::Close() {
  if (open_.empty()) return;
  Level level = open_.back();
  open_.pop_back();
  if (startTagOpen_) {
    out_ += " />\n";
    startTagOpen_ = false;
    return;
  }
  // The end tag composed in place over blanks, as PlainElement writes a line.
  const std::size_t indent = level.hasText ? 0 : open_.size() * 2;
  const std::size_t start = out_.size();
  out_.append(indent + level.name.size() + 4, ' ');
  char* at = out_.data() + start + indent;
  *at++ = '<';
  *at++ = '/';
  std::memcpy(at, level.name.data(), level.name.size());
  at += level.name.size();
  *at++ = '>';
  *at = '\n';
}

void XmlTextWriter::Element(std::string_view name, std::string_view utf8) {
  if (IsPlain(utf8, false)) {
    PlainElement(name, utf8);
    return;
  }
  Open(name);
  Text(utf8);
  Close();
}

void XmlTextWriter::FieldElement(std::string_view name, std::string_view cp1252) {
  if (IsPlain(cp1252, true)) {
    PlainElement(name, cp1252);
    return;
  }
  Open(name);
  FieldText(cp1252);
  Close();
}

void XmlTextWriter::Instruction(std::string_view target, std::string_view text) {
  BeginChild();
  out_ += "<?";
  out_ += target;
  if (!text.empty()) {
    out_ += ' ';
    out_ += text;
  }
  out_ += "?>\n";
}

namespace {

// What each byte is to IsPlain: markup or a control character (never plain), a byte
// a field converts (plain in UTF-8 text only), or plain. One look per byte.
enum class ByteClass : unsigned char { kPlain, kConverted, kNeverPlain };

constexpr std::array<ByteClass, 256> kByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (int byte = 0; byte < 256; ++byte) {
    if (byte < 0x20 || byte == '&' || byte == '<' || byte == '>') {
      classes[static_cast<std::size_t>(byte)] = ByteClass::kNeverPlain;
    } else if (byte >= 0x80) {
      classes[static_cast<std::size_t>(byte)] = ByteClass::kConverted;
    }
  }
  return classes;
}();

}  // namespace

bool XmlTextWriter::IsPlain(std::string_view text, bool asciiOnly) {
  const ByteClass limit = asciiOnly ? ByteClass::kPlain : ByteClass::kConverted;
  for (char c : text) {
    if (kByteClasses[static_cast<unsigned char>(c)] > limit) return false;
  }
  return true;
}

// What Open, Text and Close write for the element, composed in place: a document
// is mostly such elements, and each append on its own costs as much as the bytes.
void XmlTextWriter::PlainElement(std::string_view name, std::string_view text) {
  const bool endParentTag = startTagOpen_;
  const bool firstChild = !open_.empty() && !open_.back().hasContent;
  const std::size_t indent = open_.size() * 2;
  std::size_t size = (endParentTag ? 1 : 0) + (firstChild ? 1 : 0) + indent + 1 + name.size();
  size += text.empty() ? 4 : 1 + text.size() + 2 + name.size() + 2;
  const std::size_t start = out_.size();
  // Blanks first, which leaves the indent in place; the rest is written over them.
  out_.append(size, ' ');
  char* at = out_.data() + start;
  auto put = [&at](std::string_view part) {
    std::memcpy(at, part.data(), part.size());
    at += part.size();
  };
  if (endParentTag) *at++ = '>';
  if (firstChild) *at++ = '\n';
  at += indent;
  *at++ = '<';
  put(name);
  if (text.empty()) {
    put(" />\n");
  } else {
    *at++ = '>';
    put(text);
    put("</");
    put(name);
    put(">\n");
  }
  if (!open_.empty()) open_.back().hasContent = true;
  startTagOpen_ = false;
}

void XmlTextWriter::IntElement(std::string_view name, std::int64_t value) {
  char digits[24];
  Element(name, Digits(value, digits));
}

std::string_view XmlTextWriter::Digits(std::int64_t value, char (&buffer)[24]) {
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string_view(buffer, static_cast<std::size_t>(end - buffer));
}

namespace {

// A control character that XML 1.0 has in its character set.
bool IsXmlControl(char c) {
  return c == '\t' || c == '\n' || c == '\r';
}

// A character that Escaped writes otherwise than as it stands.
bool NeedsEscape(char c, bool inAttribute) {
  switch (c) {
    case '&':
    case '<':
    case '>':
      return true;
    case '"':
    case '\t':
    case '\n':
      return inAttribute;
    default:
      return static_cast<unsigned char>(c) < 0x20;
  }
}

}  // namespace

// The markup characters as entities; the control characters XML holds as character
// references, so that they come back as they were (a raw CR would become LF), the
// others left out. The characters between those are appended a run at a time.
void XmlTextWriter::Escaped(std::string_view utf8, bool inAttribute) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    if (!NeedsEscape(c, inAttribute)) continue;
    out_.append(utf8.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '&':
        out_ += "&amp;";
        break;
      case '<':
        out_ += "&lt;";
        break;
      case '>':
        out_ += "&gt;";
        break;
      case '"':
        out_ += "&quot;";
        break;
      default: {
        if (!IsXmlControl(c)) break;
        char digits[24];
        out_ += "&#";
        out_ += Digits(static_cast<int>(c), digits);
        out_ += ';';
      }
    }
  }
  out_.append(utf8.data() + run, utf8.size() - run);
}

void XmlTextWriter::EscapedField(std::string_view cp1252, bool inAttribute) {
  if (IsAscii(cp1252)) {
    Escaped(cp1252, inAttribute);
  } else {
    Escaped(Cp1252ToUtf8(cp1252), inAttribute);
  }
}

}  // namespace koltra::xml
