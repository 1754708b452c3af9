// The BF2D records of exported bar rows.
#include "output/BvbsExport.h"

#include <cmath>

#include "core/FortPageGlobals.h"
#include "output/ExportRows.h"
#include "shapes/Bvbs.h"
#include "shapes/ShapeMath.h"
#include "shapes/ShapeRecordWriter.h"

namespace koltra {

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
  writer.Append('p', BvbsFieldText(row.Row.Litt.view()), true);
  writer.Append('l', std::to_string(row.Bar.CutLength), true);
  writer.Append('n', std::to_string(row.Count), true);
  writer.Append('e', FormatBF2DNumber(std::round(row.Bar.Weight * 1000.0) / 1000.0), true);
  writer.Append('d', std::to_string(RoundToIntSafe(geometry.Diameter)), true);
  writer.Append('g', BvbsFieldText(row.Bar.Grade), true);
  writer.Append('s', std::to_string(2LL * geometry.Radius), true);
  writer.WriteGeometry(geometry);
  const std::string record = writer.GetText();
  if (record == Bf2dRecord::InvalidText) return {};
  return record;
}

std::string BvbsFileText(const ExportRows& rows) {
  std::string text;
  for (const ExportRow& row : rows.Rows) text += row.Record;
  return text;
}

}  // namespace koltra
