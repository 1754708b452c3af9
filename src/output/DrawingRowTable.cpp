// The sheet of one schedule row above its drawing: the headings and values of the
// row, the drawing scale and the optional info box.
#include "output/DrawingSheet.h"

#include "core/TextPadding.h"
#include "output/DrawingHelpers.h"
#include "shapes/EngineRow.h"

namespace koltra {
using namespace drawing;

void DrawingSheet::PrintRowSheet(const EngineRow& shapeResult, std::string_view infoText,
                                 bool noValues) {
  // Without a canvas nothing is printed, not even the frames.
  if (GetCanvas() == nullptr) return;
  StyleScope style(*this, Colours.TablePen, Colours.TableText, CanvasPenStyle::Solid, 1);
  // The heading template has one %d per number in the list, here TopY and 60; the line holds 28
  // heading cells.
  PrintLine(26,
            FillNumbers("UX8 UY%d PMC* H%d h0 v0 W3 *TYP* W6 *NUMMER* W7 *ST\xC5L\xA3SORT* "
                        "W2 *\xD8\xA3mm* W5 *KLIPP\xA3L\xC4NGD* W2 *\xC4* W5 *a* W5 *b* W5 *c* "
                        "W5 *d* W5 *e* W5 *f* W5 *g* W2 *\xC4* W5 *x* W5 *y* W3 *v* W3 *s* "
                        "W3 *t* W3 *u* W3 *R* W3 *\xC4K\xA3R* W5 *LAST\xA3"
                        "BREDD* W5 *LAST\xA3L\xC4NGD* W5 *VIKT* W4 *BPP1* W4 *BPP2* "
                        "W8 *RITNINGS\xA3SKALA* ",
                        {TopY, 60}),
            false);

  // One value per *&S* cell of the value template below, which has exactly 28; unset values stay
  // empty and print as blank cells.
  std::vector<std::string> values(28);
  values[0] = shapeResult.FieldText(0);
  // With noValues only cell 0 is filled, so the value row shows that field and 27 blank cells.
  if (!noValues) {
    // The mark text is used unless it is blank after trimming, then field 1 takes its place.
    values[1] =
        Trim(shapeResult.MarkText).empty() ? shapeResult.FieldText(1) : shapeResult.MarkText;
    // Field i goes to cell i - 1, so fields 3 to 21 fill cells 2 to 20.
    for (int i = 3; i <= 21; ++i)
      values[static_cast<std::size_t>(i - 1)] = shapeResult.FieldText(i);
    const ShapeMeasures& geometry = shapeResult.Geometry;
    values[21] = std::to_string(geometry.HookRadius);
    values[22] = std::to_string(geometry.BoxWidth);
    values[23] = std::to_string(geometry.BoxLength);
    // Cells 24 to 26 take fields 25, 22 and 23 in that order, not in field order.
    values[24] = shapeResult.FieldText(25);
    values[25] = shapeResult.FieldText(22);
    values[26] = shapeResult.FieldText(23);
    // The last cell is the drawing scale, for example "1:20" for the default 0.05.
    values[27] = ScaleText(Scale);
  }
  // The value row stands 60 units below TopY; the second part is a single empty 121-column cell at
  // TopY - 120, 1700 units high, around the drawing area.
  PrintLine(
      38,
      FillValues(FillNumbers("UX8 UY%d PMC* H%d h2 v2 W3 *&S* W6 *&S* W7 *&S* W2 *&S* W5 *&S* "
                             "W2 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* "
                             "W2 *&S* W5 *&S* W5 *&S* W3 *&S* W3 *&S* W3 *&S* W3 *&S* W3 *&S* "
                             "W3 *&S* W5 *&S* W5 *&S* W5 *&S* W4 *&S* W4 *&S* W8 *&S* "
                             "UX8 UY%d PMC* H%d h2 v2 W121 ** ",
                             {TopY - 60, 60, TopY - 120, 1700}),
                 values),
      false);

  if (!infoText.empty()) {
    PrintLine(26, FillNumbers("UX88 UY%d PUL* H%d h1 v1 W41 *Info:* ", {TopY - 1520, 300}), false);
    std::size_t start = 0;
    // Each comma-separated piece gets its own line, line k at TopY - 1550 - 38k; "A,B" prints A at
    // TopY - 1550 and B at TopY - 1588, and a trailing comma adds an empty last line.
    for (int k = 0;; ++k) {
      const std::size_t comma = infoText.find(',', start);
      const std::string_view line = infoText.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      PrintLine(38,
                FillNumbers("UX89 UY%d PML* H%d h0 v0 W41 *", {TopY - 1550 - 38 * k, 38}) +
                    ProtectStars(line) + "* ",
                false);
      // The loop ends after the piece that has no comma after it.
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  // The frames are drawn last, after every table line.
  DrawFrames();
}

std::string DrawingSheet::ScaleText(double scale) {
  // The negated test also sends NaN to "*****", as well as zero and negative scales.
  if (!(scale > 0.0001)) return "*****";
  // The reciprocal is rounded: 0.04 gives "1:25", 0.03 gives 33.33, so "1:33".
  return "1:" + std::to_string(Round(1.0 / scale));
}

}  // namespace koltra
