// The compared fields and box highlighting of the minimum-length confirmation.
#include "MinimumConfirmation.h"

namespace koltra {

// Holds the captions of the minimum-length confirmation, the test of whether two rows differ, the
// box highlighting and the shared headless chooser. Comparison and highlighting both compare each
// field's text from RowFieldText, in kConfirmFields order, and the captions follow that same
// order.
const std::array<std::string_view, kConfirmFieldCount> kConfirmCaptions = {
    " Typ", "  Nummer", " Stålsort", "  Ø", "   Klippl.", "Ä1", "a", "b", "c", "d", "e",
    "f",    "g",        "Ä2",        "x",   "y",          "v",  "s", "t", "u", "R"};

bool RowsDifferForConfirmation(const ScheduleRow& a, const ScheduleRow& b) {
  for (int no : kConfirmFields) {
    // Returns at the first differing field, so identical rows cost a full pass.
    if (RowFieldText(a, no) != RowFieldText(b, no)) return true;
  }
  return false;
}

HighlightedBoxes ConfirmHighlights(const ScheduleRow& typed, const ScheduleRow& withMinimum,
                                   const ScheduleRow& withoutMinimum) {
  HighlightedBoxes marks;
  // k indexes kConfirmFields, kConfirmCaptions and both mark arrays alike.
  for (std::size_t k = 0; k < kConfirmFields.size(); ++k) {
    int no = kConfirmFields[k];
    marks.withMinimum[k] = RowFieldText(withMinimum, no) != RowFieldText(typed, no);
    marks.withoutMinimum[k] = RowFieldText(withoutMinimum, no) != RowFieldText(withMinimum, no);
  }
  return marks;
}

MinimumConfirmer& HeadlessMinimumChooser() {
  // Built on first call and shared by every caller afterwards.
  static HeadlessMinimumConfirmer chooser;
  return chooser;
}

}  // namespace koltra
