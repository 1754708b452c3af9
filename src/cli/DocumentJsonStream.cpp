#include "DocumentJsonStream.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "JsonOutput.h"
#include "core/Encoding.h"

namespace koltra::cli {
namespace {

using nlohmann::json;

constexpr int kIndent = 2;

void Indent(std::string& out, int depth) {
  out.append(static_cast<std::size_t>(kIndent * depth), ' ');
}

// A JSON string as the tree prints it: quotes, backslashes and control characters
// escaped (\u00xx in lower-case hex), everything else kept as UTF-8. The texts come
// from Cp1252ToUtf8 and are always valid UTF-8.
void AppendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendInteger(std::string& out, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Any value the tree would print there, for the rare and small ones (a weight, a
// row's message lines): continuation lines get the depth's indent.
void AppendValue(std::string& out, const json& value, int depth) {
  const std::string text = value.dump(kIndent, ' ', false, json::error_handler_t::replace);
  const std::string indent(static_cast<std::size_t>(kIndent * depth), ' ');
  for (char c : text) {
    out += c;
    if (c == '\n') out += indent;
  }
}

void AppendKey(std::string& out, std::string_view key, int depth) {
  Indent(out, depth);
  AppendString(out, key);
  out += ": ";
}

// The members of a row in the tree's order (keys in byte order).
enum class RowMember {
  Field,
  Calculated,
  Weight,
  RowKind,
  LoadWidth,
  LoadLength,
  RadiusControl,
  Messages,
  Row
};

struct RowKey {
  std::string name;
  RowMember member;
  int field = 0;  // for RowMember::Field
};

const std::vector<RowKey>& RowKeys() {
  static const std::vector<RowKey> keys = [] {
    std::vector<RowKey> list;
    for (int no = 1; no <= kRowFieldCount; ++no) {
      list.push_back({std::string(RowFieldName(no)), RowMember::Field, no});
    }
    list.push_back({"Calculated", RowMember::Calculated});
    list.push_back({"Weight", RowMember::Weight});
    list.push_back({"RowKind", RowMember::RowKind});
    list.push_back({"LoadWidth", RowMember::LoadWidth});
    list.push_back({"LoadLength", RowMember::LoadLength});
    list.push_back({"RadiusControl", RowMember::RadiusControl});
    list.push_back({"messages", RowMember::Messages});
    list.push_back({"row", RowMember::Row});
    std::stable_sort(list.begin(), list.end(),
                     [](const RowKey& a, const RowKey& b) { return a.name < b.name; });
    // A later member of the same name replaces an earlier one in the tree.
    std::vector<RowKey> unique;
    for (const RowKey& key : list) {
      if (!unique.empty() && unique.back().name == key.name) {
        unique.back() = key;
      } else {
        unique.push_back(key);
      }
    }
    return unique;
  }();
  return keys;
}

const std::vector<std::pair<std::string, int>>& HeadKeys() {
  static const std::vector<std::pair<std::string, int>> keys = [] {
    std::vector<std::pair<std::string, int>> list;
    for (int i = 0; i < kHeadFieldCount; ++i) list.emplace_back(std::string(HeadFieldName(i)), i);
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, int>> unique;
    for (const auto& key : list) {
      if (!unique.empty() && unique.back().first == key.first) {
        unique.back() = key;
      } else {
        unique.push_back(key);
      }
    }
    return unique;
  }();
  return keys;
}

bool RowIsShown(const ScheduleRow& row) {
  if (row.RowKind != 0) return true;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!RowFieldText(row, no).empty()) return true;
  }
  return false;
}

void AppendRow(std::string& out, const ScheduleRow& row, int index, const MessageLines* messages,
               int depth) {
  Indent(out, depth);
  out += "{\n";
  const std::vector<RowKey>& keys = RowKeys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    AppendKey(out, keys[k].name, depth + 1);
    switch (keys[k].member) {
      case RowMember::Field:
        AppendString(out, Cp1252ToUtf8(RowFieldText(row, keys[k].field)));
        break;
      case RowMember::Calculated:
        out += row.Calculated ? "true" : "false";
        break;
      case RowMember::Weight:
        AppendValue(out, json(row.Weight), depth + 1);
        break;
      case RowMember::RowKind:
        AppendInteger(out, row.RowKind);
        break;
      case RowMember::LoadWidth:
        AppendInteger(out, row.LoadWidth);
        break;
      case RowMember::LoadLength:
        AppendInteger(out, row.LoadLength);
        break;
      case RowMember::RadiusControl:
        AppendString(out, Cp1252ToUtf8(row.RadiusControl));
        break;
      case RowMember::Messages:
        if (messages == nullptr || messages->empty()) {
          out += "[]";
        } else {
          AppendValue(out, json(*messages), depth + 1);
        }
        break;
      case RowMember::Row:
        AppendInteger(out, index);
        break;
    }
    out += k + 1 < keys.size() ? ",\n" : "\n";
  }
  Indent(out, depth);
  out += '}';
}

void AppendPage(std::string& out, const SchedulePage& page,
                const PageHandler::PageMessages* rowMessages, int depth) {
  Indent(out, depth);
  out += "{\n";
  AppendKey(out, "ConcreteCoverFactor10", depth + 1);
  AppendInteger(out, page.ConcreteCoverFactor10);
  out += ",\n";
  AppendKey(out, "ConcreteFctk10", depth + 1);
  AppendInteger(out, page.ConcreteFctk10);
  out += ",\n";
  AppendKey(out, "FortNo", depth + 1);
  AppendString(out, Cp1252ToUtf8(page.FortNo.view()));
  out += ",\n";
  AppendKey(out, "head", depth + 1);
  const auto& headKeys = HeadKeys();
  if (headKeys.empty()) {
    out += "{}";
  } else {
    out += "{\n";
    for (std::size_t k = 0; k < headKeys.size(); ++k) {
      AppendKey(out, headKeys[k].first, depth + 2);
      AppendString(out, Cp1252ToUtf8(HeadFieldText(page, headKeys[k].second)));
      out += k + 1 < headKeys.size() ? ",\n" : "\n";
    }
    Indent(out, depth + 1);
    out += '}';
  }
  out += ",\n";
  AppendKey(out, "rows", depth + 1);
  bool first = true;
  for (int index = 1; index <= kRowsPerPage; ++index) {
    const ScheduleRow& row = page.Row(index);
    if (!RowIsShown(row)) continue;
    out += first ? "[\n" : ",\n";
    first = false;
    const MessageLines* messages =
        rowMessages != nullptr ? &(*rowMessages)[static_cast<std::size_t>(index - 1)] : nullptr;
    AppendRow(out, row, index, messages, depth + 2);
  }
  if (first) {
    out += "[]";
  } else {
    out += '\n';
    Indent(out, depth + 1);
    out += ']';
  }
  out += '\n';
  Indent(out, depth);
  out += '}';
}

}  // namespace

void WriteDocumentJson(std::ostream& out, const PageHandler& pages,
                       const std::vector<PageHandler::PageMessages>* messages,
                       const json& meshPages, const json& ownTypes) {
  std::string text = "{\n";
  AppendKey(text, "format", 1);
  AppendInteger(text, kJsonFormat);
  text += ",\n";
  AppendKey(text, "meshPages", 1);
  AppendValue(text, meshPages, 1);
  text += ",\n";
  AppendKey(text, "ownTypes", 1);
  AppendValue(text, ownTypes, 1);
  text += ",\n";
  AppendKey(text, "pages", 1);
  if (pages.PageCount() == 0) text += "[]";
  for (int index = 1; index <= pages.PageCount(); ++index) {
    text += index == 1 ? "[\n" : ",\n";
    const auto slot = static_cast<std::size_t>(index - 1);
    const PageHandler::PageMessages* rowMessages =
        messages != nullptr && slot < messages->size() ? &(*messages)[slot] : nullptr;
    AppendPage(text, pages.PageAt(index), rowMessages, 2);
    // Written page by page: the text of the whole document is never held.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
    // Nobody reads the rest (a closed pipe, a full disk): it is not put together either.
    if (!out) return;
  }
  if (pages.PageCount() > 0) text += "\n  ]";
  text += "\n}\n";
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace koltra::cli
