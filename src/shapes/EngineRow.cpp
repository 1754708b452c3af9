#include "EngineRow.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "ShapeCatalogue.h"
#include "core/Concat.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

constexpr int kNotANumber = -1;

// Integer of a trimmed text; `fallback` when it is not one.
int IntOf(std::string_view text, int fallback) {
  return StrToIntDefault(text, fallback);
}

char EndCharacter(std::string_view text) {
  const std::string_view trimmed = TrimView(text);
  return trimmed.empty() ? ' ' : trimmed.front();
}

// "b+" or "b+c" in a column stands for the sum of two parts: the note "b+c". Every
// column of every computed row is asked, so the notes are not built each time.
std::string_view SumNoteOf(std::string_view text) {
  static constexpr std::string_view kNotes[] = {"a+b", "b+c", "c+d", "d+e", "e+f", "f+g"};
  if (text.size() < 2) return {};  // most columns: empty or a single character
  const std::string_view trimmed = TrimView(text);
  if (trimmed.size() < 2 || trimmed.size() > 3) return {};
  char letter = trimmed[0];
  if (letter < 'a' || letter > 'f' || trimmed[1] != '+') return {};
  return kNotes[letter - 'a'];
}

// An end as the row shows it: the character, nothing for a blank.
std::string_view EndText(const char& end) {
  return static_cast<unsigned char>(end) <= ' ' ? std::string_view() : std::string_view(&end, 1);
}

// The shortest decimal text of a number ("12", "12.5").
std::string ShortestText(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string TwoDecimals(double value) {
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Measure tokens in the order of the schedule columns a..g, x, y, v, s, t, u, R.
constexpr int kMeasureColumns[] = {kFieldA, kFieldB, kFieldC, kFieldD, kFieldE, kFieldF, kFieldG,
                                   kFieldX, kFieldY, kFieldV, kFieldS, kFieldT, kFieldU, kFieldR};
constexpr int kMeasureTokens[] = {kTokA, kTokB, kTokC, kTokD, kTokE, kTokF, kTokG,
                                  kTokX, kTokY, kTokV, kTokS, kTokT, kTokU, kTokR};

bool HasReferenceForm(int token) {
  return (token >= kTokA && token <= kTokG) || token == kTokX || token == kTokY;
}

// The length of the text MeasureText writes for `value`, without writing it: its digits,
// a minus, the brackets of a reference value; 0 for 0.
std::size_t MeasureTextSize(int value, bool referenced) {
  if (value == 0) return 0;
  std::size_t size = value < 0 ? 2 : 1;
  for (int rest = value / 10; rest != 0; rest /= 10) ++size;
  return referenced ? size + 2 : size;
}

}  // namespace

const char* RadiusKindText(int kind) {
  switch (kind) {
    case kRadiusStirrup:
      return "Bygel";
    case kRadiusWritten:
      return "Skriven";
    case kRadiusComputed:
      return "Ber\xE4knadBBK";
    default:
      return "";
  }
}

int RadiusKindOfControlText(std::string_view text) {
  // Most rows have had no radius check: no name to compare.
  if (text.empty()) return kRadiusNone;
  for (int kind : {kRadiusWritten, kRadiusStirrup, kRadiusComputed}) {
    if (text == RadiusKindText(kind)) return kind;
  }
  return kRadiusNone;
}

void EngineRow::Clear() {
  Geometry.Clear();
  MarkText.clear();
  Grade.clear();
  MarkNo = 0;
  MarkSub = 0;
  CutLength = 0;
  Weight = 0.0;
  Given.fill(true);
  RadiusKind = kRadiusNone;
  StockFlag = false;
}

template <typename Row>
bool EngineRow::LoadFrom(const Row& row) {
  Clear();
  // Code, with the stock-length suffixes "LG" (ALG) and "L" (EXL) taken off.
  std::string code = UpperSwedish(TrimView(row.Item(kFieldType)));
  if (code.size() >= 3 && code.compare(1, 2, "LG") == 0) {
    StockFlag = true;
    code.resize(1);
  } else if (code.size() >= 3 && code[2] == 'L') {
    StockFlag = true;
    code.erase(2, 1);
  }
  std::string_view mark = TrimView(row.Item(kFieldLitt));
  std::string_view length_text = TrimView(row.Item(kFieldLength));
  std::string_view a_text = TrimView(row.Item(kFieldA));
  // Straight-bar shorthand: a row with only a cut length is a straight bar A.
  // The word "BPP" and the sum notes that a computation wrote into free columns are
  // no parts.
  bool parts_b_to_f_empty = true;
  for (int no = kFieldB; no <= kFieldF; ++no) {
    const std::string_view text = TrimView(row.Item(no));
    parts_b_to_f_empty =
        parts_b_to_f_empty && (text.empty() || text == "BPP" || !SumNoteOf(text).empty());
  }
  if (code.empty() && !length_text.empty() && parts_b_to_f_empty) {
    // Assigned from characters, not literals: GCC 12 reports a false overlap in those.
    code.assign(1, 'A');
    if (mark.empty()) mark = "*****";
    // A given a is the bar; the cut length then includes its hooks and must not be
    // taken as a again, or the bar would grow by its hooks at every computation.
    if (a_text.empty()) a_text = length_text;
  } else if (code == "A" && !length_text.empty() && a_text.empty()) {
    a_text = length_text;
  }
  Geometry.Code = code;

  if (row.MarkNo < 1) {
    MarkNo = IntOf(mark, kNotANumber);
    if (MarkNo == kNotANumber) {
      MarkSub = kNotANumber;
      MarkText = mark;
    }
  } else {
    MarkNo = row.MarkNo;
    MarkSub = row.MarkSubNo;
    MarkText = row.MarkText;
  }

  Grade = TrimView(row.Item(kFieldStlSort));
  Geometry.Diameter = IntOf(row.Item(kFieldDim), kNotANumber);

  if (code == "FL" && !length_text.empty() &&
      (length_text.back() == 'M' || length_text.back() == 'm')) {
    length_text.remove_suffix(1);
  }
  CutLength = IntOf(length_text, kNotANumber);

  Geometry.End1 = EndCharacter(row.Item(kFieldEnd1));
  Geometry.End2 = EndCharacter(row.Item(kFieldEnd2));

  for (int no = 1; no <= kRowFieldCount; ++no) {
    // Most columns are too short for a note, or begin with a digit, as no note does.
    const std::string_view item = row.Item(no);
    if (item.size() < 2 || (item[0] >= '0' && item[0] <= '9')) continue;
    const std::string_view note = SumNoteOf(item);
    // The same note twice (typed in a column the computation leaves alone and written
    // back after "BPP") is one note.
    if (note.empty() || note == Geometry.SumNote1) continue;
    if (Geometry.SumNote1.empty()) {
      Geometry.SumNote1 = note;
    } else if (Geometry.SumNote2.empty()) {
      Geometry.SumNote2 = note;
    }
  }

  for (std::size_t i = 0; i < std::size(kMeasureTokens); ++i) {
    int token = kMeasureTokens[i];
    std::string_view text =
        token == kTokA ? std::string_view(a_text) : TrimView(row.Item(kMeasureColumns[i]));
    if (HasReferenceForm(token) && text.size() >= 2 && text.front() == '(' && text.back() == ')') {
      Given[static_cast<std::size_t>(token)] = false;
      text = TrimView(text.substr(1, text.size() - 2));
    }
    if (token == kTokR) {
      Geometry.Radius = IntOf(text, 0);
      Geometry.RadiusText = text;
    } else if (!text.empty()) {
      // An empty column is the 0 that Clear left: most columns of most rows are.
      Geometry.SetValue(token, IntOf(text, 0));
    }
  }

  Geometry.BoxWidth = row.LoadWidth;
  Geometry.BoxLength = row.LoadLength;
  Weight = row.Weight;
  RadiusKind = RadiusKindOfControlText(row.RadiusControl);
  return true;
}

bool EngineRow::LoadRow(const EngineRowText& row) {
  return LoadFrom(row);
}

bool EngineRow::LoadRow(const RowToLoad& row) {
  return LoadFrom(row);
}

bool EngineRow::StoreRow(EngineRowText& row) const {
  if (Geometry.Code == "FL") {
    row.Item(kFieldLength) =
        CutLength >= 0 && CutLength < 10000 ? std::to_string(CutLength) + "m" : "*";
  } else if (CutLength < 0) {
    // No cut length (an empty or unreadable Klipplängd of a row not computed) stays empty.
    row.Item(kFieldLength).clear();
  } else {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits, CutLength).ptr;
    row.Item(kFieldLength).assign(digits, end);
  }
  row.Item(kFieldEnd1) = EndText(Geometry.End1);
  row.Item(kFieldEnd2) = EndText(Geometry.End2);
  if (MarkText == "*****") {
    // The shorthand row shows its length only while that is the whole bar; with hooks
    // a stays, so that the next reading does not take the longer cut length as a.
    if (Geometry.A == CutLength) {
      row.Item(kFieldA).clear();
    } else {
      StoreMeasure(kTokA, row.Item(kFieldA));
    }
    row.MarkText.clear();
  } else {
    StoreMeasure(kTokA, row.Item(kFieldA));
    row.MarkText = MarkText;
  }
  for (std::size_t i = 1; i < std::size(kMeasureTokens); ++i) {
    StoreMeasure(kMeasureTokens[i], row.Item(kMeasureColumns[i]));
  }
  row.MarkNo = MarkNo;
  row.MarkSubNo = MarkSub;
  row.Weight = Weight;
  row.SumNote1 = Geometry.SumNote1;
  row.SumNote2 = Geometry.SumNote2;
  std::vector<std::string> notes;
  for (const std::string* note : {&Geometry.SumNote1, &Geometry.SumNote2}) {
    if (!note->empty()) notes.push_back(*note);
  }
  if (!notes.empty()) {
    // The notes go after the word "BPP" into the first empty columns from c on. Where
    // there is no room for the word, the notes come first: read back, they are what
    // keeps the parts joined; a "BPP" alone would be read as a row without notes.
    const std::vector<int> columns = SumNoteColumns();
    if (columns.size() > notes.size()) notes.insert(notes.begin(), "BPP");
    for (std::size_t i = 0; i < notes.size() && i < columns.size(); ++i)
      row.Item(columns[i]) = notes[i];
  }
  row.LoadWidth = Geometry.BoxWidth;
  row.LoadLength = Geometry.BoxLength;
  row.RadiusControl = RadiusKindText(RadiusKind);
  return true;
}

void EngineRow::StoreMeasure(int token, std::string& text) const {
  // Written in place, as every measure of every computed row comes through here.
  if (Geometry.GetValue(token) == 0) {
    text.clear();
    return;
  }
  MeasureBuffer buffer;
  const std::string_view measure = MeasureText(token, buffer);
  text.assign(measure.data(), measure.size());
}

std::string_view EngineRow::MeasureText(int token, MeasureBuffer& buffer) const {
  // As FieldText gives it, without its blank for an empty measure.
  const int value = Geometry.GetValue(token);
  if (value == 0) return {};
  const bool referenced = HasReferenceForm(token) && !Given[static_cast<std::size_t>(token)];
  char* start = buffer.data() + 1;
  char* end = std::to_chars(start, buffer.data() + buffer.size() - 1, value).ptr;
  if (referenced) {
    *--start = '(';
    *end++ = ')';
  }
  return {start, static_cast<std::size_t>(end - start)};
}

std::string EngineRow::FieldText(int index) const {
  std::string text;
  if (index >= kTokA && index <= kTokR && index != kTokEnd) {
    int value = Geometry.GetValue(index);
    if (value != 0) {
      text = std::to_string(value);
      if (HasReferenceForm(index) && !Given[static_cast<std::size_t>(index)])
        text = "(" + text + ")";
    }
  } else {
    switch (index) {
      case 0:
        text = Geometry.Code;
        break;
      // -1 stands for a mark, diameter or length that is no number (or none): the
      // user sees the blank they typed, not the marker.
      case 1:
        if (MarkNo >= 0) text = std::to_string(MarkNo);
        break;
      case 2:
        if (MarkSub >= 0) text = std::to_string(MarkSub);
        break;
      case 3:
        text = Grade;
        break;
      case 4:
        if (Geometry.Diameter >= 0) text = ShortestText(Geometry.Diameter);
        break;
      case 5:
        if (CutLength >= 0) text = std::to_string(CutLength);
        break;
      case 6:
        text = std::string(1, Geometry.End1);
        break;
      case 14:
        text = std::string(1, Geometry.End2);
        break;
      case 22:
        text = Geometry.SumNote1;
        break;
      case 23:
        text = Geometry.SumNote2;
        break;
      case 24:
        text = MarkText;
        break;
      case 25:
        text = TwoDecimals(Weight);
        break;
      case 27:
        text = std::to_string(Geometry.BoxWidth);
        break;
      default:
        break;
    }
  }
  text = Trim(text);
  return text.empty() ? " " : text;
}

std::string EngineRow::Summary() const {
  std::string summary = Concat({"[", FieldText(0), "]"});
  summary += Concat({"[", MarkText.empty() ? FieldText(1) : FieldText(24), "]"});
  for (int i = 3; i <= 23; ++i) summary += Concat({"[", FieldText(i), "]"});
  return summary;
}

std::array<double, 3> EngineRow::ViewAngles() const {
  switch (ShapeNo(Geometry.Code) % 100) {
    case kShapeA:
    case kShapeD:
    case kShapeF:
      return {180, 0, 0};
    case kShapeC:
      return {180, 0, -90};
    case kShapeE:
    case kShapeJ:
    case kShapeM:
      return {180, 0, static_cast<double>(-Geometry.V)};
    case kShapeH:
      return {0, 0, static_cast<double>(Geometry.V)};
    case kShapeLX:
      return {0, 0, 180};
    case kShapeQ: {
      double circumference = 2.0 * std::numbers::pi * (Geometry.X - Geometry.Diameter / 2.0);
      if (circumference <= 0.0) return {0, 0, 0};
      double angle = std::fmod(Geometry.A / circumference * 180.0, 360.0);
      return {0, 0, angle < 0 ? angle + 360.0 : angle};
    }
    case kShapeSH:
      return {0, 180, 0};
    default:
      return {0, 0, 0};
  }
}

int EngineRow::SegmentCount() const {
  int no = ShapeNo(Geometry.Code) % 100;
  switch (no) {
    case kShapeA:
    case kShapeO:
    case kShapeQ:
      return 2;
    case kShapeB:
    case kShapeD:
    case kShapeF:
    case kShapeS:
      return 3;
    case kShapeC:
    case kShapeE:
    case kShapeEX:
    case kShapeG:
      return 4;
    case kShapeK:
    case kShapeN:
    case kShapeNX:
    case kShapeR:
    case kShapeSH:
    case kShapeSX:
    case kShapeZ:
      return 5;
    case kShapeH:
    case kShapeJ:
    case kShapeLX:
    case kShapeT:
    case kShapeW:
    case kShapeX:
    case kShapeXX:
      return 6;
    case kShapeL:
    case kShapeV:
      return 7;
    case kShapeM:
      return 8;
    case kShapeU:
      return 9;
    default:
      break;
  }
  if (!IsUserShape(no)) return 1;
  if (Geometry.X > 0) return 3;
  RequirementRow req = ShapeRequirements(no);
  int count = 2;
  for (int token : {kTokY, kTokV, kTokS, kTokT, kTokU})
    count += req[static_cast<std::size_t>(token)] % 100;
  return count;
}

int EngineRow::MeasureBeyondColumn() const {
  // The widths of the schedule row's measure columns, in the order of kMeasureTokens.
  static constexpr std::size_t kWidths[] = {
      decltype(ScheduleRow::A)::kCapacity, decltype(ScheduleRow::B)::kCapacity,
      decltype(ScheduleRow::C)::kCapacity, decltype(ScheduleRow::D)::kCapacity,
      decltype(ScheduleRow::E)::kCapacity, decltype(ScheduleRow::F)::kCapacity,
      decltype(ScheduleRow::G)::kCapacity, decltype(ScheduleRow::X)::kCapacity,
      decltype(ScheduleRow::Y)::kCapacity, decltype(ScheduleRow::V)::kCapacity,
      decltype(ScheduleRow::S)::kCapacity, decltype(ScheduleRow::T)::kCapacity,
      decltype(ScheduleRow::U)::kCapacity, decltype(ScheduleRow::R)::kCapacity};
  static_assert(std::size(kWidths) == std::size(kMeasureTokens));
  // Every computed row is asked: the texts are measured, not written.
  for (std::size_t i = 0; i < std::size(kMeasureTokens); ++i) {
    const int token = kMeasureTokens[i];
    const bool referenced = HasReferenceForm(token) && !Given[static_cast<std::size_t>(token)];
    if (MeasureTextSize(Geometry.GetValue(token), referenced) > kWidths[i]) return token;
  }
  return 0;
}

std::vector<int> EngineRow::SumNoteColumns() const {
  static constexpr std::pair<int, int> kColumns[] = {
      {kFieldC, kTokC}, {kFieldD, kTokD}, {kFieldE, kTokE}, {kFieldF, kTokF},
      {kFieldG, kTokG}, {kFieldX, kTokX}, {kFieldY, kTokY}, {kFieldV, kTokV},
      {kFieldS, kTokS}, {kFieldT, kTokT}, {kFieldU, kTokU}};
  std::vector<int> columns;
  for (const auto& [column, token] : kColumns) {
    // A stock-length row keeps its mounting data in f and g.
    if (StockFlag && (token == kTokF || token == kTokG)) continue;
    if (Geometry.GetValue(token) == 0) columns.push_back(column);
  }
  return columns;
}

void EngineRow::FitSumNotes() {
  // Most rows have no note to fit: no need to look for room.
  if (Geometry.SumNote1.empty() && Geometry.SumNote2.empty()) return;
  const std::size_t room = SumNoteColumns().size();
  if (room < 2) Geometry.SumNote2.clear();
  if (room < 1) Geometry.SumNote1.clear();
  if (Geometry.SumNote1.empty()) std::swap(Geometry.SumNote1, Geometry.SumNote2);
}

bool EngineRow::HasGiven() const {
  for (int token = kTokA; token <= kTokY; ++token) {
    if (token != kTokEnd && !Given[static_cast<std::size_t>(token)]) return true;
  }
  return false;
}

}  // namespace koltra
