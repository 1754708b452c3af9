// The BF2D writer of the shape engine: from a shape's outline and measures to the
// geometry block of its record.
#include "ShapeRecordWriter.h"

#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "ShapeCatalogue.h"
#include "ShapeEngine.h"
#include "ShapeMath.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// Tokens that bend the bar between two parts (a sum note joins across them).
bool IsBendToken(int token) {
  return IsAngleToken(token) || token == kTokBend90 || token == kTokBend180 || token == kTokCalc;
}

int SignOf(int token) {
  return token < 0 ? -1 : 1;
}

}  // namespace

void ShapeRecordWriter::Outline::Erase(int from, int n) {
  if (from < 0 || n <= 0 || from >= count) return;
  if (from + n > count) n = count - from;
  for (int i = from; i + n < count; ++i)
    tokens[static_cast<std::size_t>(i)] = tokens[static_cast<std::size_t>(i + n)];
  count -= n;
}

ShapeRecordWriter::ShapeRecordWriter() {
  text_.reserve(128);
  text_ = "BF2D";
  text_ += '@';
}

void ShapeRecordWriter::WriteGeometry(const ShapeMeasures& geometry) {
  presetSet_ = false;
  Write(geometry);
}

void ShapeRecordWriter::WriteGeometryWith(const TokenArray& tokens, const ShapeMeasures& geometry) {
  preset_ = tokens;
  presetSet_ = true;
  Write(geometry);
}

double ShapeRecordWriter::RoundedDiameter() const {
  return RoundToIntSafe(geometry_.Diameter);
}

bool ShapeRecordWriter::IsWritable() const {
  if (codeNo_ == kShapeA && !AllowStraight) return false;
  if (IsUserShape(codeNo_)) return true;
  return IsBuiltInShape(codeNo_) && codeNo_ != kShapeSX && codeNo_ != kShapeX &&
         codeNo_ != kShapeXX;
}

bool ShapeRecordWriter::TakeOutline(Outline& outline) const {
  TokenArray tokens{};
  if (presetSet_) {
    tokens = preset_;
  } else if (!ShapeTokens(codeNo_, tokens)) {
    return false;
  }
  outline.count = 0;
  for (std::size_t i = 2; i < tokens.size() && tokens[i] != 0; ++i) {
    if (outline.count >= static_cast<int>(outline.tokens.size())) break;
    outline.tokens[static_cast<std::size_t>(outline.count++)] = tokens[i];
  }
  return outline.count > 0;
}

void ShapeRecordWriter::Write(const ShapeMeasures& geometry) {
  mandrelRadius_ = MandrelRadius();
  if (!WalkItems(geometry)) {
    text_ = InvalidText;
    return;
  }
  const double smallest = CorrectMandrel();
  if (!std::isnan(smallest)) SetHeaderMandrelDiameter(text_, 2.0 * smallest);
  text_ += 'G';
  for (int i = 0; i < itemCount_; ++i)
    AppendNumber(items_[static_cast<std::size_t>(i)].letter,
                 items_[static_cast<std::size_t>(i)].value);
  text_ += CheckSumBlock();
  text_ += LineEnd();
}

bool ShapeRecordWriter::WalkAsRead(const ShapeMeasures& geometry, double mandrelRadius) {
  presetSet_ = false;
  mandrelRadius_ = mandrelRadius;
  readCount_ = 0;
  if (!WalkItems(geometry)) return false;
  const double smallest = CorrectMandrel();
  readMandrel_ = std::isnan(smallest) ? mandrelRadius : AsWrittenBF2DNumber(2.0 * smallest) / 2.0;
  for (int i = 0; i < itemCount_; ++i) {
    const Item& item = items_[static_cast<std::size_t>(i)];
    const auto kind = static_cast<int>(kBF2DItemLetters.find(item.letter));
    readItems_[static_cast<std::size_t>(readCount_++)] = {kind, AsWrittenBF2DNumber(item.value)};
  }
  return true;
}

bool ShapeRecordWriter::WalkItems(const ShapeMeasures& geometry) {
  geometry_ = geometry;
  itemCount_ = 0;
  codeNo_ = ShapeNo(geometry_.Code) % 100;
  // With a preset outline a user code counts even before the document's list holds it.
  if (presetSet_ && codeNo_ == kShapeUndefinedUser) codeNo_ = ShapeCodeNo(geometry_.Code) % 100;

  Outline outline;
  if (!IsWritable() || !TakeOutline(outline)) return false;

  bool arcShape = false;
  for (int i = 0; i < outline.count; ++i)
    arcShape |= std::abs(outline.tokens[static_cast<std::size_t>(i)]) == kTokX;
  arcShape &= IsUserShape(codeNo_);

  ApplySumNotes(outline);
  if (!arcShape) DropZeroParts(outline);

  if (codeNo_ == kShapeQ) {
    WriteArcOfQ();
  } else if (codeNo_ == kShapeR) {
    WriteLoopOfR();
  } else if (arcShape) {
    WriteArcShape();
  } else {
    WalkOutline(outline);
  }
  if (itemCount_ > 0 && items_[static_cast<std::size_t>(itemCount_ - 1)].letter == 'l') Add('w', 0);
  return true;
}

// A sum note "b+c" gives two parts as one sum: the parts and the bend between them
// become one straight part. SumNote2 is applied before SumNote1.
void ShapeRecordWriter::ApplySumNotes(Outline& outline) {
  if (Trim(geometry_.SumNote1).empty()) return;
  const Outline before = outline;
  for (const std::string* note : {&geometry_.SumNote2, &geometry_.SumNote1}) {
    std::string text = Trim(*note);
    char first =
        text.empty() ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (first < 'a' || first > 'f') continue;
    // R joins only c and d; any other note ends the adaptation with the outline as it
    // was (measures already joined stay, and a zeroed part is dropped later).
    if (codeNo_ == kShapeR && first != 'c') {
      outline = before;
      return;
    }
    JoinParts(first, outline);
  }
}

void ShapeRecordWriter::JoinParts(char first, Outline& outline) {
  const int tokenP = kTokA + (first - 'a');
  const int tokenQ = tokenP + 1;
  int p = 0;
  while (p < outline.count && std::abs(outline.tokens[static_cast<std::size_t>(p)]) != tokenP) ++p;
  if (p >= outline.count) return;

  double angle = 0.0;  // summed in double: no overflow on absurd angles
  int q = p + 1;
  for (; q < outline.count && IsBendToken(std::abs(outline.tokens[static_cast<std::size_t>(q)]));
       ++q) {
    angle += geometry_.GetValue(std::abs(outline.tokens[static_cast<std::size_t>(q)]));
  }
  // Only a bend run directly followed by the next part is joined.
  if (q == p + 1 || q >= outline.count ||
      std::abs(outline.tokens[static_cast<std::size_t>(q)]) != tokenQ)
    return;

  double radius = geometry_.Radius;
  if (codeNo_ == kShapeS) {
    angle = 180;
    radius = static_cast<double>(HalfDiv(geometry_.Y - 2LL * RoundToIntSafe(geometry_.Diameter)));
  }
  double joined = static_cast<double>(geometry_.GetValue(tokenP)) + geometry_.GetValue(tokenQ) +
                  BendDeduction(RoundToIntSafe(angle), radius, geometry_.Diameter);
  geometry_.SetValue(tokenP, RoundToIntSafe(std::trunc(joined / 10.0) * 10.0));
  geometry_.SetValue(tokenQ, 0);
  outline.Erase(p + 1, q - p);
}

// A part of length 0 is left out together with the bends between it and the part before.
void ShapeRecordWriter::DropZeroParts(Outline& outline) const {
  for (int i = 0; i < outline.count; ++i) {
    int token = std::abs(outline.tokens[static_cast<std::size_t>(i)]);
    if (!IsPartToken(token) || geometry_.GetValue(token) != 0) continue;
    int from = i;
    while (from > 0) {
      int before = std::abs(outline.tokens[static_cast<std::size_t>(from - 1)]);
      if (IsPartToken(before) || before == kTokStart) break;
      --from;
    }
    outline.Erase(from, i - from + 1);
    i = from - 1;
  }
}

// Q: a full arc of outer radius x and length a, reduced to less than two turns.
void ShapeRecordWriter::WriteArcOfQ() {
  const double diameter = RoundedDiameter();
  Add('w', 0);
  Add('r', geometry_.X - diameter);
  double circumference =
      2.0 * std::numbers::pi * (geometry_.X - diameter + geometry_.Diameter / 2.0);
  double length = geometry_.A;
  double angle = 0.0;
  if (circumference > 0.0) {
    if (length > 2.0 * circumference)
      length -= std::ceil((length - 2.0 * circumference) / circumference) * circumference;
    while (2.0 * circumference < length) length -= circumference;
    angle = length / circumference * 360.0;
  }
  Add('w', angle);
}

// R: a 270 degree loop of outer width y between a and c, then a 90 degree bend to d.
void ShapeRecordWriter::WriteLoopOfR() {
  const double diameter = RoundedDiameter();
  Add('l', static_cast<double>(geometry_.A) + geometry_.Y);
  Add('w', 0);
  Add('r', static_cast<double>(HalfDiv(geometry_.Y)) - diameter);
  Add('w', 270);
  Add('l', static_cast<double>(geometry_.C) + geometry_.Y);
  if (geometry_.D != 0) {
    Add('w', 90);
    Add('l', geometry_.D);
  }
}

// A user arc shape: a, an arc of outer radius x over the angle u, c.
void ShapeRecordWriter::WriteArcShape() {
  const int reach = RoundToIntSafe(TangentReach(geometry_.U, geometry_.X));
  Add('l', static_cast<double>(geometry_.A) + reach);
  Add('r', geometry_.X - RoundedDiameter());
  Add('w', geometry_.U);
  Add('l', static_cast<double>(geometry_.C) + reach);
}

int ShapeRecordWriter::HookAngle() const {
  if (codeNo_ == kShapeN || codeNo_ == kShapeNX) return 135;
  if (codeNo_ == kShapeU || codeNo_ == kShapeV) return geometry_.V / 2 + 90;
  return 180;
}

// An end hook: its straight tail and its bend, in walking order.
void ShapeRecordWriter::WriteHook(char end, int sign, bool atStart) {
  if (!IsHookEnd(end)) return;
  const int angle = HookAngle();
  const double radius = geometry_.HookRadius != 0 ? geometry_.HookRadius : mandrelRadius_;
  const double diameter = geometry_.Diameter;
  const int tail = RoundToIntSafe(2.0 * (radius + diameter) + geometry_.HookLength -
                                  (radius + diameter / 2.0) * angle * kDegToRad);
  const int side = end == 'M' ? -sign : sign;
  if (atStart) Add('l', tail);
  if (radius != mandrelRadius_) Add('r', radius);
  Add('w', side * angle);
  if (!atStart) Add('l', tail);
}

void ShapeRecordWriter::WalkOutline(const Outline& outline) {
  int startSign = 1;
  int endSign = 1;
  int firstPart = -1;
  int lastPart = -1;
  for (int i = 0; i < outline.count; ++i) {
    int token = outline.tokens[static_cast<std::size_t>(i)];
    if (std::abs(token) == kTokStart) startSign = SignOf(token);
    if (std::abs(token) == kTokEnd) endSign = SignOf(token);
    if (IsPartToken(std::abs(token))) {
      if (firstPart < 0) firstPart = i;
      lastPart = i;
    }
  }
  const double diameter = RoundedDiameter();
  // U and V: the hooks sit on the slanted ends, so the end parts reach further.
  int endGain = 0;
  if (codeNo_ == kShapeU || codeNo_ == kShapeV) {
    endGain = RoundToIntSafe(CosDeg(geometry_.V) * (geometry_.HookRadius + geometry_.Diameter));
  }

  WriteHook(geometry_.End1, startSign, true);
  double carried = 0.0;
  for (int i = 0; i < outline.count; ++i) {
    const int part = std::abs(outline.tokens[static_cast<std::size_t>(i)]);
    if (!IsPartToken(part)) continue;
    double length = geometry_.GetValue(part) + carried;
    carried = 0.0;
    if (i == firstPart) length += endGain;
    if (i == lastPart) length += static_cast<double>(HalfDiv(endGain));

    const int next = i + 1 < outline.count ? outline.tokens[static_cast<std::size_t>(i + 1)] : 0;
    const int kind = std::abs(next);
    bool hasBend = true;
    bool hasRadius = false;
    double radius = 0.0;
    double angle = 0.0;
    if (kind == kTokBend90) {
      angle = SignOf(next) * 90;
    } else if (kind == kTokBend180) {
      hasRadius = true;
      radius = static_cast<double>(HalfDiv(geometry_.Y)) - diameter;
      angle = SignOf(next) * 180;
    } else if (kind == kTokX) {
      hasRadius = true;
      radius = geometry_.X - diameter;
      angle = SignOf(next) * geometry_.U;
    } else if (IsAngleToken(kind)) {
      double sum = 0.0;
      for (int j = i + 1;
           j < outline.count && IsAngleToken(std::abs(outline.tokens[static_cast<std::size_t>(j)]));
           ++j) {
        sum += geometry_.GetValue(std::abs(outline.tokens[static_cast<std::size_t>(j)]));
      }
      angle = SignOf(next) * sum;
    } else if (kind == kTokCalc) {
      angle = SignOf(next) * geometry_.GetValue(kTokCalc);
    } else {
      hasBend = false;
    }

    const bool isLast = i == lastPart;
    // A part followed by no bend (not the end) runs on into the next part.
    if (!hasBend && !isLast && kind != kTokEnd && kind != 0) {
      carried = length;
      continue;
    }
    if (length > 0 && (isLast || hasBend)) Add('l', length);
    if (hasBend) {
      if (hasRadius) Add('r', radius);
      Add('w', angle);
    }
  }
  WriteHook(geometry_.End2, endSign, false);
}

// When an own radius of the block is below the mandrel radius, that radius becomes the
// mandrel and the other bends get the former mandrel radius as their own. Returns the
// new mandrel radius, NaN when it stays.
double ShapeRecordWriter::CorrectMandrel() {
  double smallest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < itemCount_; ++i) {
    const Item& item = items_[static_cast<std::size_t>(i)];
    if (item.letter == 'r' && item.value < smallest) smallest = item.value;
  }
  if (!(smallest < mandrelRadius_)) return std::numeric_limits<double>::quiet_NaN();

  const std::array<Item, kMaxItems> written = items_;
  const int count = itemCount_;
  itemCount_ = 0;
  for (int i = 0; i < count; ++i) {
    const Item& item = written[static_cast<std::size_t>(i)];
    if (item.letter == 'r' && item.value == smallest) continue;
    bool ownRadius = i > 0 && written[static_cast<std::size_t>(i - 1)].letter == 'r';
    if (item.letter == 'w' && item.value != 0 && !ownRadius) Add('r', mandrelRadius_);
    Add(item.letter, item.value);
  }
  return smallest;
}

// The header's s field becomes `diameter`.
void ShapeRecordWriter::SetHeaderMandrelDiameter(std::string& header, double diameter) {
  Bf2dRecord reader;
  reader.SetText(header);
  int block = reader.FindBlock('H');
  if (block == Bf2dRecord::kNotFound) return;
  for (std::size_t pos = static_cast<std::size_t>(block) + 1; pos < header.size(); ++pos) {
    bool startsField = pos == static_cast<std::size_t>(block) + 1 || header[pos - 1] == '@';
    if (!startsField || header[pos] != 's') continue;
    std::size_t valueEnd = header.find('@', pos + 1);
    if (valueEnd == std::string::npos) valueEnd = header.size();
    header.replace(pos + 1, valueEnd - pos - 1, FormatBF2DNumber(diameter));
    return;
  }
}

}  // namespace koltra
