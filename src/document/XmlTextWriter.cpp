// Element, attribute and text output of the XML text writer.
#include "XmlTextWriter.h"

#include "core/Encoding.h"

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

void XmlTextWriter::Open(std::string_view name) {
  if (!open_.empty()) {
    Level& parent = open_.back();
    FinishStartTag();
    if (!parent.hasContent) out_ += '\n';
    parent.hasContent = true;
  }
  Indent(open_.size());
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
  Attribute(name, std::to_string(value));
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
  if (!level.hasText) Indent(open_.size());
  out_ += "</";
  out_ += level.name;
  out_ += ">\n";
}

void XmlTextWriter::Element(std::string_view name, std::string_view utf8) {
  Open(name);
  Text(utf8);
  Close();
}

void XmlTextWriter::FieldElement(std::string_view name, std::string_view cp1252) {
  Open(name);
  FieldText(cp1252);
  Close();
}

void XmlTextWriter::IntElement(std::string_view name, std::int64_t value) {
  Element(name, std::to_string(value));
}

// The markup characters as entities; control characters as character references,
// so that they come back as they were (a raw CR would become LF).
void XmlTextWriter::Escaped(std::string_view utf8, bool inAttribute) {
  for (char c : utf8) {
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
        if (inAttribute) {
          out_ += "&quot;";
        } else {
          out_ += c;
        }
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 && (c != '\t' && c != '\n')) {
          out_ += "&#";
          out_ += std::to_string(static_cast<int>(c));
          out_ += ';';
        } else if (inAttribute && (c == '\t' || c == '\n')) {
          out_ += c == '\t' ? "&#9;" : "&#10;";
        } else {
          out_ += c;
        }
    }
  }
}

void XmlTextWriter::EscapedField(std::string_view cp1252, bool inAttribute) {
  for (char c : cp1252) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      Escaped(Cp1252ToUtf8(cp1252), inAttribute);
      return;
    }
  }
  Escaped(cp1252, inAttribute);
}

}  // namespace koltra::xml
