// The minimum-length confirmation: when a row computed with the practical minimum
// part dimensions differs from the same row computed without them, the user
// chooses which result to keep. Holds the compared fields, the box highlighting
// of the window "Bekräfta" and the chooser interface the page handler asks.
#pragma once

#include <array>
#include <string_view>

#include "core/ScheduleRecords.h"

namespace koltra {

// The answers of the confirmation.
inline constexpr int kChoiceClosed = 0;          // closed without pressing "Använd"
inline constexpr int kChoiceWithMinimum = 1;     // the middle row: with the minimum rule
inline constexpr int kChoiceWithoutMinimum = 2;  // the bottom row: without it

// The fields shown and compared, in the order of the window's boxes: Type, Litt,
// StlSort and Dim .. R. Counts, Remarks and Revision take no part.
inline constexpr int kConfirmFieldCount = 21;
inline constexpr std::array<int, kConfirmFieldCount> kConfirmFields = {
    kFieldType, kFieldLitt, kFieldStlSort, kFieldDim, kFieldLength, kFieldEnd1, kFieldA,
    kFieldB,    kFieldC,    kFieldD,       kFieldE,   kFieldF,      kFieldG,    kFieldEnd2,
    kFieldX,    kFieldY,    kFieldV,       kFieldS,   kFieldT,      kFieldU,    kFieldR};

// Box captions above the three rows (UTF-8), one per compared field.
extern const std::array<std::string_view, kConfirmFieldCount> kConfirmCaptions;

// Texts of the window (UTF-8).
inline constexpr std::string_view kConfirmCaption = "Bekräfta";
inline constexpr std::string_view kConfirmTypedHeading = "Inskrivna delmått:";
inline constexpr std::string_view kConfirmWithHeading =
    "Med minlängdskontroll (minsta praktiska delmått begränsning):";
inline constexpr std::string_view kConfirmWithoutHeading =
    "Utan minlängdskontroll (minsta teoretiska delmått begränsning):";
inline constexpr std::string_view kConfirmUseButton = "Använd";
inline constexpr std::string_view kConfirmNote =
    "Detta formulär visas endast när \"Minlängdskontroll\" är aktiverad och något delmått är "
    "kortare än praktiskt uppskattat minsta delmått";

// True when the rows differ in any compared field (exact byte comparison).
bool RowsDifferForConfirmation(const ScheduleRow& a, const ScheduleRow& b);

// Which boxes the window draws bold and coloured, indexed like kConfirmFields:
// `withMinimum` boxes (blue) that differ from the typed row, `withoutMinimum`
// boxes (red) that differ from the row with the minimum rule.
struct HighlightedBoxes {
  std::array<bool, kConfirmFieldCount> withMinimum{};
  std::array<bool, kConfirmFieldCount> withoutMinimum{};
};
HighlightedBoxes ConfirmHighlights(const ScheduleRow& typed, const ScheduleRow& withMinimum,
                                   const ScheduleRow& withoutMinimum);

// Asks which of the two computed rows to keep; returns a choice above. The page
// handler only asks when the two results differ (RowsDifferForConfirmation).
class MinimumConfirmer {
 public:
  virtual ~MinimumConfirmer() = default;
  virtual int ConfirmMinimum(const ScheduleRow& typed, const ScheduleRow& withMinimum,
                             const ScheduleRow& withoutMinimum) = 0;
};

// The chooser of runs without a user: keeps the result with the minimum rule, as
// the window's middle "Använd" does.
class HeadlessMinimumConfirmer final : public MinimumConfirmer {
 public:
  int ConfirmMinimum(const ScheduleRow&, const ScheduleRow&, const ScheduleRow&) override {
    return kChoiceWithMinimum;
  }
};

// A process-wide headless chooser, the page handler's default.
MinimumConfirmer& HeadlessMinimumChooser();

}  // namespace koltra
