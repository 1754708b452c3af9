// A text spread over the fields of a row, each field taking its own width: how free-text
// rows (and the texts of other rows over their measure fields) are stored.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ScheduleRecords.h"

namespace koltra {

// Enable masks for the free-text storage, indexed by field number - 1.
using FreeTextMask = std::array<bool, kRowFieldCount>;
// Fields 10..24: the mask of a free-text row.
const FreeTextMask& FreeTextRowMask();
int FreeTextWidth(int fieldNo);
bool SplitFreeText(ScheduleRow& row, std::string_view text, const FreeTextMask& mask);
std::string JoinFreeText(const ScheduleRow& row, const FreeTextMask& mask, bool trim);

}  // namespace koltra
