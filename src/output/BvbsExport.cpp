// The BF2D records of exported bar rows.
#include "output/BvbsExport.h"

#include <cmath>
#include <vector>

#include "core/TextPadding.h"
#include "output/ExportRows.h"
#include "shapes/Bvbs.h"
#include "shapes/ShapeMath.h"
#include "shapes/ShapeRecordWriter.h"

namespace koltra {

// Bytes from 0x80 up stay, so Windows-1252 letters survive. Example: a blank, A, @, 1, a tab and a
// blank give "A1".
std::string BvbsFieldText(std::string_view text) {
  std::string clean;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c != '@' && byte >= 0x20 && byte != 0x7F) clean += c;
  }
  return Trim(clean);
}

std::string BvbsRecord(const ExportRow& row) {
  const ShapeMeasures& geometry = row.Bar.Geometry;
  ShapeRecordWriter writer;
  // The extended head without its trailing fields m, b and v, which no shop reads from us.
  writer.Append('H', "", false);
  writer.Append('j', BvbsFieldText(row.ProjectNo), true);
  writer.Append('r', BvbsFieldText(row.Drawing), true);
  writer.Append('i', BvbsFieldText(row.PageRevision), true);
  writer.Append('p', BvbsFieldText(row.Mark), true);
  writer.Append('l', std::to_string(row.Bar.CutLength), true);
  writer.Append('n', std::to_string(row.Count), true);
  // The weight is rounded to three decimals before formatting: 1.23456 gives 1.235.
  writer.Append('e', FormatBF2DNumber(std::round(row.Bar.Weight * 1000.0) / 1000.0), true);
  writer.Append('d', std::to_string(RoundToIntSafe(geometry.Diameter)), true);
  writer.Append('g', BvbsFieldText(row.Bar.Grade), true);
  // Twice the radius, with the multiplication done in long long.
  writer.Append('s', std::to_string(2LL * geometry.Radius), true);
  writer.WriteGeometry(geometry);
  std::string record = writer.GetText();
  // A record the writer could not build comes back empty rather than as the writer's invalid text.
  if (record == Bf2dRecord::InvalidText) return {};
  return record;
}

std::string BvbsRecordProblem(std::string_view record) {
  Bf2dRecord head;
  head.SetText(std::string(record));
  // The checks run in order, and the first one that fails gives the answer.
  if (head.FieldText('H', 'p').empty()) return "littera saknas";
  if (head.CutLength() <= 0) return "klipplängd saknas";
  // Head values never hold "@" and start with a lower-case letter: "@G" opens the
  // geometry block, the last "@C" the check-sum block.
  const std::size_t open = record.find("@G");
  const std::size_t check = record.rfind("@C");
  // Both markers must be present, with the check-sum marker after the geometry opening.
  if (open == std::string_view::npos || check == std::string_view::npos || check < open + 1)
    return "ingen geometri";
  struct Item {
    char letter;
    double value;
  };
  std::vector<Item> items;
  // The block runs from just after @G up to and including the @ of the last @C. Example:
  // @Gl100@w0@C12 gives l100@w0@, which splits into the items l100 and w0.
  std::string_view block = record.substr(open + 2, check - open - 1);
  while (!block.empty()) {
    const std::size_t end = block.find('@');
    const std::string_view item = block.substr(0, end);
    // Each item is its letter and the number after it; empty pieces between two @ are skipped.
    if (!item.empty()) items.push_back({item.front(), BF2DNumber(item.substr(1))});
    block.remove_prefix(end == std::string_view::npos ? block.size() : end + 1);
  }
  if (items.empty()) return "ingen geometri";
  if (items.front().letter != 'l') return "geometrin börjar inte med ett rakt ben";
  for (const Item& item : items) {
    if (item.letter != 'l' && item.letter != 'w' && item.letter != 'r')
      return "geometrin kan inte läsas";
    if (item.letter == 'w' && std::fabs(item.value) > 180.0) return "bockning över 180°";
  }
  // A leg, then a bend (with its own radius just before it) and a leg, ..., then w0.
  bool legNext = true;
  // A leg is expected first and after each bend; a radius may stand where a bend is expected only
  // when a bend follows at once.
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (legNext) {
      if (item.letter != 'l') return "ben och bockningar växlar inte";
      if (item.value <= 0.0) return "ett ben saknar längd";
      legNext = false;
    } else if (item.letter == 'r') {
      if (item.value <= 0.0 || i + 1 == items.size() || items[i + 1].letter != 'w')
        return "radien står inte före en bockning";
    } else if (item.letter == 'w') {
      legNext = true;
    } else {
      return "ben och bockningar växlar inte";
    }
  }
  if (items.back().letter != 'w' || items.back().value != 0.0)
    return "geometrin slutar inte med w0";
  return {};
}

std::string BvbsFileText(const ExportRows& rows) {
  std::string text;
  // The records are joined as they stand; a row with an empty record adds nothing.
  for (const ExportRow& row : rows.Rows) text += row.Record;
  return text;
}

}  // namespace koltra
