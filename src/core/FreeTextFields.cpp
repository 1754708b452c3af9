// Free texts over the fields of a row.
#include "core/FreeTextFields.h"

#include <cstddef>

#include "core/TextPadding.h"

namespace koltra {

namespace {

constexpr std::array<int, kRowFieldCount> kFreeTextWidths = {
    3, 6, 7, 3, 4, 5, 2, 5, 1, 5, 5, 5, 5, 5, 5, 5, 1, 5, 5, 3, 3, 3, 3, 3, 15, 1};

}  // namespace

const FreeTextMask& FreeTextRowMask() {
  static const FreeTextMask mask = [] {
    FreeTextMask m{};
    // Built once, on first call: every field from kFieldA through kFieldR enabled, all others off.
    for (int no = kFieldA; no <= kFieldR; ++no) m[static_cast<std::size_t>(no - 1)] = true;
    return m;
  }();
  return mask;
}

int FreeTextWidth(int fieldNo) {
  if (fieldNo < 1 || fieldNo > kRowFieldCount) return 0;
  return kFreeTextWidths[static_cast<std::size_t>(fieldNo - 1)];
}

// Text is consumed in field order, each enabled field taking up to its width: with two enabled
// fields of width 5, "abcdefgh" gives "abcde" and "fgh". Fields left after the text runs out are
// set empty.
bool SplitFreeText(ScheduleRow& row, std::string_view text, const FreeTextMask& mask) {
  std::size_t taken = 0;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!mask[static_cast<std::size_t>(no - 1)]) continue;
    std::size_t width = static_cast<std::size_t>(FreeTextWidth(no));
    std::string_view piece = taken < text.size() ? text.substr(taken, width) : std::string_view();
    taken += piece.size();
    SetRowField(row, no, piece);
  }
  return true;
}

std::string JoinFreeText(const ScheduleRow& row, const FreeTextMask& mask, bool trim) {
  std::string joined;
  for (int no = 1; no <= kRowFieldCount; ++no) {
    if (!mask[static_cast<std::size_t>(no - 1)]) continue;
    std::string_view field = RowFieldText(row, no);
    // With trim each field loses its blanks, so blanks that the split put at a field boundary are
    // lost as well.
    joined += trim ? Trim(field) : std::string(field);
  }
  return joined;
}

}  // namespace koltra
