// Laying out and drawing bar tags.
#include "output/TagSheet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Concat.h"
#include "core/Encoding.h"
#include "core/TextPadding.h"
#include "output/BarDrawing.h"
#include "output/BarcodeMatrix.h"
#include "output/Canvas.h"
#include "output/CsvExport.h"
#include "output/ExportRows.h"

namespace koltra {
namespace {

// Tag layout units are tenths of a millimetre, as TagBoxAt multiplies millimetres by 10, so 20 is
// 2 mm.
constexpr int kPadding = 20;      // units between a label's edge and what it shows
constexpr int kLineGap = 4;       // units between text lines
constexpr int kTitleHeight = 26;  // font heights of the texts, units
constexpr int kMarkHeight = 40;
constexpr int kTextHeight = 24;

struct TextLine {
  std::string Text;  // UTF-8
  int Height;
  bool Bold;
};

// Cuts `text` until it fits `width` in the canvas's current font; a text is never
// allowed to run onto the next label or under the QR code.
std::string Fitted(Canvas& canvas, std::string text, int width) {
  // Each pass drops one byte and then any UTF-8 continuation bytes, so the cut always lands on a
  // character boundary; if even one character is too wide the result is empty.
  while (!text.empty() && canvas.TextWidth(text) > width) {
    text.pop_back();
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
      text.pop_back();  // never half a UTF-8 character
  }
  return text;
}

// Five lines from top to bottom: project and object, list number, mark, grade with diameter and
// count, and cut length with total weight.
std::vector<TextLine> TagTexts(const ExportRow& row) {
  // Trim removes the joining spaces when the project number or object is blank.
  const std::string project =
      Trim(Concat({Cp1252ToUtf8(row.ProjectNo), "  ", Cp1252ToUtf8(row.Object)}));
  // The engine's grade: the last bar of a difference group takes it from the first.
  const std::string grade = Cp1252ToUtf8(Trim(row.Bar.Grade));
  // The weight is for the whole row, the bar's weight times the count.
  const double kg = row.Bar.Weight * row.Count;
  return {
      {project, kTitleHeight, true},
      {Concat({"Förteckning ", Cp1252ToUtf8(row.FortNo)}), kTextHeight, false},
      {Concat({"Littera ", Cp1252ToUtf8(row.Mark)}), kMarkHeight, true},
      {Concat({grade, "  Ø",
               std::to_string(static_cast<int>(std::lround(row.Bar.Geometry.Diameter))), "  ",
               std::to_string(row.Count), " st"}),
       kTextHeight, false},
      {Concat({"L ", std::to_string(row.Bar.CutLength), " mm  ", CsvNumber(kg, 1), " kg"}),
       kTextHeight, false},
  };
}

// The bar's centre line shrunk into the box, or a straight line for a straight bar.
void DrawBar(const ExportRow& row, const TagBox& area, Canvas& canvas) {
  // Boxes under 1 mm in either direction get no drawing at all.
  if (area.Width < 10 || area.Height < 10) return;
  canvas.SetPen({3, kCanvasBlack, CanvasPenStyle::Solid});
  // Canvas y decreases downwards, so the middle of the box lies half its height below Top.
  const int middle = area.Top - area.Height / 2;
  BarDrawing drawing;
  // A bar that cannot be built or has fewer than two centre-line points is shown as a straight
  // line across the middle of the box.
  if (!drawing.Build(row.Bar) || drawing.CentreLine().size() < 2) {
    canvas.Line(area.Left, middle, area.Left + area.Width, middle);
    return;
  }
  const std::vector<ModelPoint>& points = drawing.CentreLine();
  double minX = std::numeric_limits<double>::max(), maxX = -minX;
  double minY = minX, maxY = -minX;
  for (const ModelPoint& p : points) {
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  const double width = std::max(maxX - minX, 1e-6);
  const double height = std::max(maxY - minY, 1e-6);
  // One scale keeps the shape's proportions, e.g. a 1000 × 100 shape in a 500 × 200 box gets
  // min(0.5, 2) = 0.5.
  const double scale = std::min(area.Width / width, area.Height / height);
  // Centred in the box; model y grows upwards as on the canvas.
  const double left = area.Left + (area.Width - width * scale) / 2.0;
  const double top = area.Top - (area.Height - height * scale) / 2.0;
  const auto x = [&](const ModelPoint& p) {
    return static_cast<int>(std::lround(left + (p.X - minX) * scale));
  };
  const auto y = [&](const ModelPoint& p) {
    // The highest model point maps to the top edge of the centred drawing, and lower points move
    // down from it.
    return static_cast<int>(std::lround(top - (maxY - p.Y) * scale));
  };
  for (std::size_t i = 1; i < points.size(); ++i)
    canvas.Line(x(points[i - 1]), y(points[i - 1]), x(points[i]), y(points[i]));
}

}  // namespace

// An empty text means the layout is usable; otherwise the message is the Swedish text shown to the
// user.
std::string TagLayoutProblem(const TagLabelLayout& layout) {
  if (layout.Columns < 1 || layout.Rows < 1) return "Minst en kolumn och en rad etiketter.";
  if (layout.WidthMm < kTagMinWidthMm || layout.HeightMm < kTagMinHeightMm) {
    return Concat({"En etikett måste vara minst ", std::to_string(kTagMinWidthMm), " × ",
                   std::to_string(kTagMinHeightMm), " mm."});
  }
  // Millimetres times 10 are compared with the paper size in the same units, e.g. three 70 mm
  // columns need 2100.
  if (layout.WidthMm * layout.Columns * 10 > kTagPaperWidth ||
      layout.HeightMm * layout.Rows * 10 > kTagPaperHeight) {
    return "Etiketterna får inte plats på ett A4-ark (210 × 297 mm).";
  }
  return {};
}

int TagsPerSheet(const TagLabelLayout& layout) {
  // Negative counts give zero tags rather than a negative product.
  return std::max(0, layout.Columns) * std::max(0, layout.Rows);
}

// The grid is centred on the paper and filled row by row, e.g. index 5 with 3 columns lands in
// column 2 of row 1.
TagBox TagBoxAt(const TagLabelLayout& layout, int index) {
  const int width = layout.WidthMm * 10;
  const int height = layout.HeightMm * 10;
  const int columns = std::max(1, layout.Columns);
  const int left = (kTagPaperWidth - width * columns) / 2;
  // The page's y runs negative downwards from 0, so the first row's top is a negative offset.
  const int top = -(kTagPaperHeight - height * std::max(1, layout.Rows)) / 2;
  return {left + (index % columns) * width, top - (index / columns) * height, width, height};
}

std::string TagBarcodeText(const ExportRow& row) {
  std::string record = row.Record;
  while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
  return Cp1252ToUtf8(record);
}

bool DrawTag(const ExportRow& row, const TagBox& box, Canvas& canvas) {
  BarcodeMatrix barcode;
  const bool encoded = barcode.EncodeQr(TagBarcodeText(row));
  // The code is a square no wider than two fifths of the tag and no taller than the padded height,
  // e.g. a 700 × 350 tag gets min(310, 280) = 280.
  const int side = std::min(box.Height - 2 * kPadding, box.Width * 2 / 5);
  const int codeLeft = box.Left + box.Width - kPadding - side;
  // When encoding fails the square stays empty, but the texts still stop before it.
  if (encoded) barcode.Draw(canvas, codeLeft, box.Top - (box.Height - side) / 2, side);

  const int textLeft = box.Left + kPadding;
  const int textWidth = codeLeft - textLeft - kPadding / 2;
  int y = box.Top - kPadding;
  for (const TextLine& line : TagTexts(row)) {
    CanvasFont font;
    font.Height = line.Height;
    font.Bold = line.Bold;
    canvas.SetFont(font);
    canvas.TextOut(textLeft, y, Fitted(canvas, line.Text, textWidth));
    y -= line.Height + kLineGap;
  }
  const int bottom = box.Top - box.Height + kPadding;
  // The bar fills what the texts leave below them, inset by a padding on each side; a tag full of
  // text gives a box too small for DrawBar to draw in.
  DrawBar(row, {textLeft + kPadding, y - kLineGap, textWidth - 2 * kPadding, y - kLineGap - bottom},
          canvas);
  return encoded;
}

bool PrintTags(const ExportRows& rows, const TagLabelLayout& layout, Canvas& canvas) {
  // Nothing is printed for an empty list or a rejected layout.
  if (rows.Rows.empty() || !TagLayoutProblem(layout).empty()) return false;
  const int perSheet = TagsPerSheet(layout);
  if (perSheet <= 0) return false;
  bool allEncoded = true;
  for (std::size_t i = 0; i < rows.Rows.size(); ++i) {
    const int index = static_cast<int>(i);
    // A new sheet starts before each tag whose index is a multiple of the sheet's capacity, e.g.
    // tags 6 and 12 with six per sheet.
    if (index > 0 && index % perSheet == 0) canvas.NewPage();
    // Every tag is drawn even after a failed code, and one failure makes the whole result false.
    allEncoded &= DrawTag(rows.Rows[i], TagBoxAt(layout, index % perSheet), canvas);
  }
  return allEncoded;
}

}  // namespace koltra
