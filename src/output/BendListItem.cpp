// The entry of the bend list: how a row becomes an entry and how further rows of the
// same bar are merged into it.
#include "output/BendListItem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Concat.h"
#include "core/NumberReading.h"
#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

// Schedule numbers appended to FortNos are cut, together with their ";", to this.
constexpr std::size_t kFortNoAppendWidth = 16;

std::int32_t ClampedSum(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void SplitMark(std::string_view litt, std::int32_t& number, std::string& rest) {
  const std::string mark = UpperSwedish(TrimView(litt));
  const std::size_t digits = std::min(mark.find_first_not_of("0123456789"), mark.size());
  number = StrToIntDefault(std::string_view(mark).substr(0, digits), 0);
  rest = mark.substr(digits);
}

std::int32_t CutLengthOf(std::string_view lengthText) {
  const std::string text = UpperSwedish(TrimView(lengthText));
  const std::int32_t plain = StrToIntDefault(text, 0);
  if (plain != 0 || text.size() <= 1 || text.back() != 'M') return plain;
  // Metres may carry a decimal part ("1,5M"); the field is too short to overflow.
  const double metres = StrToFloatTolerant(std::string_view(text).substr(0, text.size() - 1), 0.0);
  return static_cast<std::int32_t>(std::nearbyint(metres * 1000.0));
}

BendListItem NewBendListItem(const ScheduleRow& row, std::string_view fortNo) {
  BendListItem item;
  item.Row = row;
  item.FortNos = std::string(fortNo);
  item.Total = StrToIntDefault(row.Total, 0);
  item.Count = 1;
  SplitMark(row.Litt, item.LittNo, item.LittRest);
  item.Grade = UpperSwedish(TrimView(row.StlSort));
  item.Length = CutLengthOf(row.Length);
  return item;
}

bool HasFortNo(const BendListItem& item, std::string_view fortNo) {
  std::string_view rest = item.FortNos;
  while (true) {
    const std::size_t separator = rest.find(';');
    if (rest.substr(0, separator) == fortNo) return true;
    if (separator == std::string_view::npos) return false;
    rest.remove_prefix(separator + 1);
  }
}

void MergeIntoItem(BendListItem& item, const ScheduleRow& row, std::string_view fortNo) {
  item.Total = ClampedSum(item.Total, StrToIntDefault(row.Total, 0));
  item.Count = ClampedSum(item.Count, 1);
  if (!HasFortNo(item, fortNo)) {
    item.FortNos += Concat({";", fortNo}).substr(0, kFortNoAppendWidth);
  }
}

}  // namespace koltra
