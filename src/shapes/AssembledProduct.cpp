// Composing, storing and reading the bracketed heading of an assembled product.
#include "shapes/AssembledProduct.h"

#include <charconv>
#include <cmath>

#include "core/BracketFields.h"
#include "core/Concat.h"
#include "core/FreeTextFields.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

constexpr std::string_view kCountSuffix = "st";
constexpr std::string_view kWeightSuffix = "kg/st";
constexpr std::string_view kContinuationField = "**";

// The weight as "#0.0": at least one digit before the point, one after.
std::string OneDecimal(double value) {
  // Non-finite values and values under 0.05 in magnitude print as 0: -0.04 would otherwise round
  // to "-0.0".
  if (!std::isfinite(value) || std::fabs(value) < 0.05) value = 0.0;
  char buffer[64];
  // Fixed format with one decimal: 12.34 gives "12.3", 7 gives "7.0".
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  return error == std::errc() ? std::string(buffer, end) : std::string("0.0");
}

std::string Bracketed(std::string_view text) {
  // Each field ends in a space: "A1" gives "[A1] ".
  return Concat({"[", text, "] "});
}

// Typ..R: every field a heading may have been spread over.
const FreeTextMask& HeadingReadMask() {
  static const FreeTextMask mask = [] {
    FreeTextMask m{};
    // Field numbers start at 1, so field `no` sits at index no - 1.
    for (int no = kFieldType; no <= kFieldR; ++no) m[static_cast<std::size_t>(no - 1)] = true;
    return m;
  }();
  return mask;
}

std::string MarkKey(std::string_view mark) {
  std::string_view trimmed = TrimView(mark);
  // " @a1 " and "@ A1" both give "A1": trimmed again after the "@" is dropped.
  if (!trimmed.empty() && trimmed.front() == '@') trimmed.remove_prefix(1);
  return UpperSwedish(TrimView(trimmed));
}

}  // namespace

const std::vector<std::string>& AssembledProductTypes() {
  static const std::vector<std::string> types = {".SV", ".ILF SATS", ".SS", "NAJ"};
  return types;
}

std::string_view AssembledProductHelpText() {
  return "Använda flera sidor: På huvudsida, använd rad 20, fält konstr/Anm skriv @Förtnr "
         "(Förtnr = den sida där elementet fortsätter) På fortsättningssida, skriv samma "
         "littera som på huvudsidan men föregånget av @. Obegränsat antal sidor kan användas.";
}

std::string AssembledHeading::Text() const {
  if (IsContinuation()) {
    // "**" keeps the "st" and "kg/st" suffixes, so Read still accepts a continuation heading.
    return Bracketed(Mark) + Bracketed(kContinuationField) +
           Bracketed(std::string(kContinuationField) + std::string(kCountSuffix)) +
           Bracketed(std::string(kContinuationField) + std::string(kWeightSuffix));
  }
  // Example: Mark "A1", Type ".SV", Count 5, weight 12.34 gives "[A1] [.SV] [5st] [12.3kg/st] ".
  return Bracketed(Mark) + Bracketed(Type) +
         Bracketed(std::to_string(Count) + std::string(kCountSuffix)) +
         Bracketed(OneDecimal(WeightPerPiece) + std::string(kWeightSuffix));
}

void AssembledHeading::Put(ScheduleRow& row) const {
  // Written over the free-text row fields but read back over the wider Typ..R mask.
  SplitFreeText(row, Text(), FreeTextRowMask());
}

bool AssembledHeading::Read(const ScheduleRow& row, AssembledHeading& heading) {
  std::string text = JoinFreeText(row, HeadingReadMask(), false);
  // Each call takes the next bracketed field of `text`, so the four must be read in this order.
  const std::string mark = Trim(TakeBracketed(text));
  const std::string type = Trim(TakeBracketed(text));
  const std::string count = Trim(TakeBracketed(text));
  const std::string weight = Trim(TakeBracketed(text));
  // The type may be empty; only the mark and the two suffixes are required.
  if (mark.empty() || !count.ends_with(kCountSuffix) || !weight.ends_with(kWeightSuffix)) {
    return false;
  }
  heading.Mark = mark;
  heading.Type = type;
  const double pieces = StrToFloatTolerant(KeepNumeric(count), 0.0);
  // Rounded to the nearest whole count; a magnitude of 1e9 or more gives 0, so the int conversion
  // stays in range.
  heading.Count = std::fabs(pieces) < 1e9 ? static_cast<int>(std::nearbyint(pieces)) : 0;
  heading.WeightPerPiece = StrToFloatTolerant(KeepNumeric(weight), 0.0);
  return true;
}

std::string HeadingMark(const ScheduleRow& row) {
  AssembledHeading heading;
  // A main heading, or a row holding none, gives empty.
  if (!AssembledHeading::Read(row, heading) || !heading.IsContinuation()) return {};
  return heading.Mark.substr(1);
}

bool IsHeadingOf(const ScheduleRow& row, std::string_view mark) {
  AssembledHeading heading;
  // An empty key matches nothing, so a mark of "" or "@" is never found; "@a1" matches "A1".
  return AssembledHeading::Read(row, heading) && !MarkKey(mark).empty() &&
         MarkKey(heading.Mark) == MarkKey(mark);
}

AssembledHeading SetWeight(ScheduleRow& row, std::string_view mark, std::string_view type,
                           double totalWeight, int count) {
  AssembledHeading heading;
  heading.Mark = mark;
  heading.Type = type;
  heading.Count = count;
  // Example: 60 kg over 4 pieces gives 15.0 kg/st; a count of 0 or less gives 0 rather than
  // dividing.
  heading.WeightPerPiece = count > 0 ? totalWeight / count : 0.0;
  heading.Put(row);
  row.Weight = heading.WeightPerPiece;
  return heading;
}

}  // namespace koltra
