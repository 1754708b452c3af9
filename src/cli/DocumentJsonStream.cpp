#include "DocumentJsonStream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "JsonOutput.h"
#include "core/Encoding.h"

namespace koltra::cli {
namespace {

using nlohmann::json;
using RowFieldTexts = std::array<std::string_view, kRowFieldCount>;

constexpr int kIndent = 2;

void Indent(std::string& out, int depth) {
  out.append(static_cast<std::size_t>(kIndent * depth), ' ');
}

// Whether a byte needs more than copying into a JSON string: a quote, a backslash, a
// control character, or a Windows-1252 byte above ASCII that becomes UTF-8.
bool NeedsCare(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\';
}

// UTF-8 text as the tree prints it: quotes, backslashes and control characters escaped
// (\u00xx in lower-case hex), everything else kept. The runs between them are copied
// whole.
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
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
        out += "\\u00";
        out += kHex[(byte >> 4) & 0xF];
        out += kHex[byte & 0xF];
    }
  }
  out.append(text.data() + run, text.size() - run);
}

// A Windows-1252 text as a JSON string, converted to UTF-8 as Cp1252ToUtf8 does. Most
// texts are plain ASCII and go in at once.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  if (std::none_of(text.begin(), text.end(), [](char c) { return NeedsCare(c); })) {
    out.append(text);
  } else if (std::any_of(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    AppendEscaped(out, Cp1252ToUtf8(text));
  } else {
    AppendEscaped(out, text);
  }
  out += '"';
}

void AppendInteger(std::string& out, long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Any value the tree would print there, for the rare and small ones (a row's message
// lines, the mesh pages and user shapes): continuation lines get the depth's indent.
std::string ValueText(const json& value, int depth) {
  const std::string text = value.dump(kIndent, ' ', false, json::error_handler_t::replace);
  const std::string indent(static_cast<std::size_t>(kIndent * depth), ' ');
  std::string indented;
  for (char c : text) {
    indented += c;
    if (c == '\n') indented += indent;
  }
  return indented;
}

// A member's name as it stands before its value: quoted, escaped, followed by ": ".
std::string KeyText(std::string_view key) {
  std::string text = "\"";
  AppendEscaped(text, key);
  text += "\": ";
  return text;
}

void AppendKey(std::string& out, std::string_view key, int depth) {
  Indent(out, depth);
  out += KeyText(key);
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

// Rows stand at this depth of the dump, their members one deeper.
constexpr int kRowDepth = 4;
const std::string kRowOpen = std::string(kIndent * kRowDepth, ' ') + "{\n";
const std::string kRowClose = "\n" + std::string(kIndent * kRowDepth, ' ') + "}";

struct RowKey {
  std::string name;
  RowMember member;
  int field = 0;               // for RowMember::Field
  std::string prefix;          // what stands before the value: ",\n" after the first, indent, name
  std::string prefixAndEmpty;  // the prefix and an empty text, the value of most fields
};

const std::vector<RowKey>& RowKeys() {
  static const std::vector<RowKey> keys = [] {
    std::vector<RowKey> list;
    const auto add = [&list](std::string name, RowMember member, int field = 0) {
      list.push_back({std::move(name), member, field, "", ""});
    };
    for (int no = 1; no <= kRowFieldCount; ++no) {
      add(std::string(RowFieldName(no)), RowMember::Field, no);
    }
    add("Calculated", RowMember::Calculated);
    add("Weight", RowMember::Weight);
    add("RowKind", RowMember::RowKind);
    add("LoadWidth", RowMember::LoadWidth);
    add("LoadLength", RowMember::LoadLength);
    add("RadiusControl", RowMember::RadiusControl);
    add("messages", RowMember::Messages);
    add("row", RowMember::Row);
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
    const std::string indent(kIndent * (kRowDepth + 1), ' ');
    for (std::size_t k = 0; k < unique.size(); ++k) {
      unique[k].prefix = (k == 0 ? "" : ",\n") + indent + KeyText(unique[k].name);
      unique[k].prefixAndEmpty = unique[k].prefix + "\"\"";
    }
    return unique;
  }();
  return keys;
}

// The head's fields in the tree's order: the member's KeyText and the field's index.
const std::vector<std::pair<std::string, int>>& HeadKeys() {
  static const std::vector<std::pair<std::string, int>> keys = [] {
    std::vector<std::pair<std::string, int>> list;
    list.reserve(kHeadFieldCount);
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
    for (auto& key : unique) key.first = KeyText(key.first);
    return unique;
  }();
  return keys;
}

bool RowIsShown(const ScheduleRow& row, const RowFieldTexts& fields) {
  return row.RowKind != 0 || std::any_of(fields.begin(), fields.end(),
                                         [](std::string_view text) { return !text.empty(); });
}

// Room reserved at the end of a string and written through a pointer: a row has some
// forty short members, and appending each piece to the string would check its room every
// time. The room not used is given back at the end.
class Room {
 public:
  Room(std::string& out, std::size_t size) : out_(out) {
    const std::size_t start = out.size();
    out.resize(start + size);
    at_ = out.data() + start;
  }
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;
  ~Room() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }

  void Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void Put(char c) { *at_++ = c; }
  // A text as AppendString writes it.
  void PutString(std::string_view text) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return NeedsCare(c); })) {
      Put('"');
      Put(text);
      Put('"');
    } else {
      std::string escaped;
      AppendString(escaped, text);
      Put(escaped);
    }
  }
  void PutInteger(long long value) { at_ = std::to_chars(at_, at_ + kNumberRoom, value).ptr; }
  // A number as the tree prints it: the shortest text that reads back as the same
  // double (the library's own conversion), "null" for NaN and infinity.
  void PutNumber(double value) {
    if (!std::isfinite(value)) {
      Put("null");
    } else {
      at_ = nlohmann::detail::to_chars(at_, at_ + kNumberRoom, value);
    }
  }

  // What a text may take: six bytes for each of its own (a control character as \u00xx)
  // and the quotes.
  static std::size_t StringRoom(std::string_view text) { return 6 * text.size() + 2; }
  static constexpr std::size_t kNumberRoom = 64;

 private:
  std::string& out_;
  char* at_;
};

// The fixed text of a row: every member's separator, indent and name, and the row's
// braces.
std::size_t RowFrameSize() {
  static const std::size_t size = [] {
    std::size_t total = 0;
    for (const RowKey& key : RowKeys()) total += key.prefix.size();
    return total + kRowOpen.size() + kRowClose.size();
  }();
  return size;
}

void AppendRow(std::string& out, const ScheduleRow& row, const RowFieldTexts& fields, int index,
               const MessageLines* messages) {
  // The engine's lines are few and only there when recomputed: the tree prints them.
  const std::string messagesText =
      messages == nullptr || messages->empty() ? "[]" : ValueText(json(*messages), kRowDepth + 1);
  // The frame, the texts, "false", the weight and the four integers.
  std::size_t size = RowFrameSize() + messagesText.size() + Room::StringRoom(row.RadiusControl) +
                     std::string_view("false").size() + 5 * Room::kNumberRoom;
  for (std::string_view text : fields) size += Room::StringRoom(text);

  Room room(out, size);
  room.Put(kRowOpen);
  for (const RowKey& key : RowKeys()) {
    if (key.member == RowMember::Field) {
      const std::string_view text = fields[static_cast<std::size_t>(key.field - 1)];
      if (text.empty()) {
        room.Put(key.prefixAndEmpty);
      } else {
        room.Put(key.prefix);
        room.PutString(text);
      }
      continue;
    }
    room.Put(key.prefix);
    switch (key.member) {
      case RowMember::Field:  // written above
        break;
      case RowMember::Calculated:
        room.Put(row.Calculated ? "true" : "false");
        break;
      case RowMember::Weight:
        room.PutNumber(row.Weight);
        break;
      case RowMember::RowKind:
        room.PutInteger(row.RowKind);
        break;
      case RowMember::LoadWidth:
        room.PutInteger(row.LoadWidth);
        break;
      case RowMember::LoadLength:
        room.PutInteger(row.LoadLength);
        break;
      case RowMember::RadiusControl:
        room.PutString(row.RadiusControl);
        break;
      case RowMember::Messages:
        room.Put(messagesText);
        break;
      case RowMember::Row:
        room.PutInteger(index);
        break;
    }
  }
  room.Put(kRowClose);
}

void AppendPage(std::string& out, const SchedulePage& page,
                const PageHandler::PageMessages* rowMessages) {
  constexpr int depth = kRowDepth - 2;  // a page's rows stand in its "rows" array
  Indent(out, depth);
  out += "{\n";
  AppendKey(out, "ConcreteCoverFactor10", depth + 1);
  AppendInteger(out, page.ConcreteCoverFactor10);
  out += ",\n";
  AppendKey(out, "ConcreteFctk10", depth + 1);
  AppendInteger(out, page.ConcreteFctk10);
  out += ",\n";
  AppendKey(out, "FortNo", depth + 1);
  AppendString(out, page.FortNo.view());
  out += ",\n";
  AppendKey(out, "head", depth + 1);
  const auto& headKeys = HeadKeys();
  if (headKeys.empty()) {
    out += "{}";
  } else {
    out += "{\n";
    for (std::size_t k = 0; k < headKeys.size(); ++k) {
      Indent(out, depth + 2);
      out += headKeys[k].first;
      AppendString(out, HeadFieldText(page, headKeys[k].second));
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
    const RowFieldTexts fields = RowFieldViews(row);
    if (!RowIsShown(row, fields)) continue;
    out += first ? "[\n" : ",\n";
    first = false;
    const MessageLines* messages =
        rowMessages != nullptr ? &(*rowMessages)[static_cast<std::size_t>(index - 1)] : nullptr;
    AppendRow(out, row, fields, index, messages);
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
  text += ValueText(meshPages, 1);
  text += ",\n";
  AppendKey(text, "ownTypes", 1);
  text += ValueText(ownTypes, 1);
  text += ",\n";
  AppendKey(text, "pages", 1);
  if (pages.PageCount() == 0) text += "[]";
  for (int index = 1; index <= pages.PageCount(); ++index) {
    text += index == 1 ? "[\n" : ",\n";
    const auto slot = static_cast<std::size_t>(index - 1);
    const PageHandler::PageMessages* rowMessages =
        messages != nullptr && slot < messages->size() ? &(*messages)[slot] : nullptr;
    AppendPage(text, pages.PageAt(index), rowMessages);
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
