// Reading a written .xlsx workbook back from outside the program: the zip is opened by
// `unzip` (which lintian, and so the project's set-up, installs) and the sheets' XML is
// scanned for the cells, their types and the column widths, as a spreadsheet program
// would find them.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ShellCommand.h"

namespace koltra::test {

struct XlsxCell {
  bool IsNumber = false;  // a numeric cell: no type, or type "n"
  std::string Text;       // the number as stored, or the string the cell shows
  int Style = 0;          // the cell's format index
};

struct XlsxSheet {
  std::string Name;
  std::map<std::string, XlsxCell> Cells;  // by reference, "A1"
  std::map<int, double> Widths;           // column (1-based) to width in characters
  std::string Xml;

  const XlsxCell* At(const std::string& reference) const {
    const auto found = Cells.find(reference);
    return found == Cells.end() ? nullptr : &found->second;
  }
  double NumberAt(const std::string& reference) const {
    const XlsxCell* cell = At(reference);
    return cell && cell->IsNumber ? std::strtod(cell->Text.c_str(), nullptr) : -1e300;
  }
  std::string TextAt(const std::string& reference) const {
    const XlsxCell* cell = At(reference);
    return cell && !cell->IsNumber ? cell->Text : std::string("<none>");
  }
};

namespace xlsx_detail {

inline std::string Unescaped(std::string_view text) {
  static const std::vector<std::pair<std::string_view, char>> kEntities = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool replaced = false;
    for (const auto& entity : kEntities) {
      if (text.substr(i).starts_with(entity.first)) {
        out += entity.second;
        i += entity.first.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[i++];
  }
  return out;
}

// The value of attribute `name` inside the tag text `tag`; empty when absent.
inline std::string Attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  return Unescaped(tag.substr(from, tag.find('"', from) - from));
}

// The texts of every <t> element between `from` and `to` in `xml`, joined.
inline std::string TextsBetween(std::string_view xml, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t at = xml.find("<t", from); at != std::string_view::npos && at < to;
       at = xml.find("<t", at + 1)) {
    const char next = xml[at + 2];
    if (next != '>' && next != ' ') continue;
    const std::size_t open = xml.find('>', at) + 1;
    text += Unescaped(xml.substr(open, xml.find("</t>", open) - open));
  }
  return text;
}

inline std::vector<std::string> SharedStrings(std::string_view xml) {
  std::vector<std::string> strings;
  for (std::size_t at = xml.find("<si>"); at != std::string_view::npos;
       at = xml.find("<si>", at + 1))
    strings.push_back(TextsBetween(xml, at, xml.find("</si>", at)));
  return strings;
}

}  // namespace xlsx_detail

inline std::string ZipMember(const std::filesystem::path& zip, const std::string& member) {
  return Output("unzip -p " + Quoted(zip) + " " + member);
}

// The sheets of the workbook in their order; empty when it cannot be read.
inline std::vector<XlsxSheet> ReadXlsxSheets(const std::filesystem::path& workbook) {
  using namespace xlsx_detail;
  std::vector<XlsxSheet> sheets;
  const std::string book = ZipMember(workbook, "xl/workbook.xml");
  const std::vector<std::string> shared =
      SharedStrings(ZipMember(workbook, "xl/sharedStrings.xml"));
  int number = 0;
  for (std::size_t at = book.find("<sheet "); at != std::string::npos;
       at = book.find("<sheet ", at + 1)) {
    XlsxSheet sheet;
    sheet.Name = Attribute(book.substr(at, book.find('>', at) - at), "name");
    sheet.Xml = ZipMember(workbook, "xl/worksheets/sheet" + std::to_string(++number) + ".xml");
    const std::string& xml = sheet.Xml;
    for (std::size_t c = xml.find("<c "); c != std::string::npos; c = xml.find("<c ", c + 1)) {
      const std::size_t tagEnd = xml.find('>', c);
      const std::string tag = xml.substr(c, tagEnd - c);
      const bool empty = tag.ends_with("/");
      const std::size_t end = empty ? tagEnd : xml.find("</c>", c);
      XlsxCell cell;
      const std::string type = Attribute(tag, "t");
      cell.IsNumber = type.empty() || type == "n";
      cell.Style = std::atoi(Attribute(tag, "s").c_str());
      const std::size_t v = xml.find("<v>", c);
      const std::string value =
          (!empty && v < end) ? Unescaped(xml.substr(v + 3, xml.find("</v>", v) - v - 3)) : "";
      if (type == "s") {
        const auto index = static_cast<std::size_t>(std::atoi(value.c_str()));
        cell.Text = index < shared.size() ? shared[index] : "<no shared string>";
      } else if (type == "inlineStr") {
        cell.Text = TextsBetween(xml, c, end);
      } else {
        cell.Text = value;
      }
      sheet.Cells[Attribute(tag, "r")] = cell;
    }
    for (std::size_t col = xml.find("<col "); col != std::string::npos;
         col = xml.find("<col ", col + 1)) {
      const std::string tag = xml.substr(col, xml.find('>', col) - col);
      const int first = std::atoi(Attribute(tag, "min").c_str());
      const int last = std::atoi(Attribute(tag, "max").c_str());
      for (int i = first; i <= last; ++i)
        sheet.Widths[i] = std::strtod(Attribute(tag, "width").c_str(), nullptr);
    }
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

// The number format code of a cell's style index, from the workbook's styles.
inline std::string NumberFormatOf(const std::filesystem::path& workbook, int style) {
  using namespace xlsx_detail;
  const std::string styles = ZipMember(workbook, "xl/styles.xml");
  const std::size_t xfs = styles.find("<cellXfs");
  std::size_t at = xfs;
  for (int i = 0; i <= style && at != std::string::npos; ++i) at = styles.find("<xf ", at + 1);
  if (at == std::string::npos) return "<no style>";
  const int id =
      std::atoi(Attribute(styles.substr(at, styles.find('>', at) - at), "numFmtId").c_str());
  if (id == 0) return "General";
  const std::string key = "numFmtId=\"" + std::to_string(id) + "\" formatCode=\"";
  const std::size_t code = styles.find(key);
  if (code == std::string::npos) return "builtin " + std::to_string(id);
  const std::size_t from = code + key.size();
  return Unescaped(std::string_view(styles).substr(from, styles.find('"', from) - from));
}

}  // namespace koltra::test
