// Own shapes sketched with the measures of their preview row.
#include "output/OwnTypePicture.h"

#include <algorithm>
#include <cstdlib>

#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "output/Canvas.h"
#include "shapes/OwnTypeBuilder.h"
#include "shapes/OwnTypeList.h"

namespace koltra {
namespace {

// The schedule column of each measure token the sketch asks for.
int FieldOfToken(int token) {
  // Token kTokA to kTokG map to consecutive fields from kFieldA, so kTokC gives kFieldA + 2; the
  // other measure letters map one by one, and any other token gives 0, which Sketch reads as a
  // measure of 0.
  if (token >= kTokA && token <= kTokG) return kFieldA + (token - kTokA);
  switch (token) {
    case kTokX:
      return kFieldX;
    case kTokY:
      return kFieldY;
    case kTokV:
      return kFieldV;
    case kTokS:
      return kFieldS;
    case kTokT:
      return kFieldT;
    case kTokU:
      return kFieldU;
    default:
      return 0;
  }
}

}  // namespace

ShapeSketch OwnTypePicture::Sketch(const std::vector<std::string>& words) {
  OwnType type;
  for (const std::string& word : words) {
    // Items are taken in order up to the first word AddItem rejects; every word after it is
    // ignored, even a valid one.
    if (!type.AddItem(word)) break;
  }
  // With no accepted item the sketch stays empty, and Draw then returns false without touching the
  // canvas.
  if (type.Count() == 0) return {};
  TokenArray tokens{};
  type.ToTokens(tokens);
  const ScheduleRow row = OwnTypeBuilder::PreviewRow("AB");
  return ShapeSketch::FromTokens(tokens, [&row](int token) {
    const int field = FieldOfToken(token);
    // A field's text is trimmed and read as an integer; text that is not a number gives 0.
    return field == 0 ? 0 : StrToIntDefault(Trim(RowFieldText(row, field)), 0);
  });
}

bool OwnTypePicture::Draw(Canvas& canvas, const PrintRect& box,
                          const std::vector<std::string>& words, int textHeight, int penWidth) {
  const ShapeSketch sketch = Sketch(words);
  if (sketch.IsEmpty()) return false;
  PrintRect shapeBox = box;
  // A word exactly "X" among the items marks an arc shape, which gets the note.
  const bool arc = std::find(words.begin(), words.end(), "X") != words.end();
  if (arc) {
    // The note takes the bottom line of the box.
    const int bottom = std::min(box.Top, box.Bottom);
    CanvasFont font = canvas.Font();
    font.Height = textHeight;
    font.Angle = 0;
    canvas.SetFont(font);
    const int width = canvas.TextWidth(kArcNote);
    const int left = std::min(box.Left, box.Right);
    const int boxWidth = std::abs(box.Right - box.Left);
    canvas.TextOut(left + std::max(0, (boxWidth - width) / 2), bottom + 2 * textHeight, kArcNote);
    // The shape box runs from the higher edge down to the note's line, so the sketch stays above
    // it; with Bottom -1300 and textHeight 40, both the note and the box's lower edge sit at
    // -1220.
    shapeBox = {box.Left, std::max(box.Top, box.Bottom), box.Right, bottom + 2 * textHeight};
  }
  return sketch.Draw(canvas, shapeBox, textHeight, penWidth);
}

}  // namespace koltra
