/*
 * Fixed answers for T2ATotal and the radius-kind texts: loading and storing a row report false,
 * the summary is "*****", every field text is a blank, the view angles are zero and one segment is
 * reported.
 */
#include "T2ATotal.h"

namespace koltra {

// Placeholder bodies while the engine is written; replaced shortly.
bool T2ATotal::LoadRow(const TCommonFortRowRec&) { return false; }
bool T2ATotal::StoreRow(TCommonFortRowRec&) const { return false; }
std::string T2ATotal::Summary() const { return "*****"; }
std::string T2ATotal::FieldText(int) const { return " "; }
std::array<double, 3> T2ATotal::ViewAngles() const { return {0, 0, 0}; }
int T2ATotal::SegmentCount() const { return 1; }
bool T2ATotal::HasGiven() const { return false; }
const char* RadiusKindText(int) { return ""; }
int RadiusKindOfControlText(std::string_view) { return 0; }

}  // namespace koltra
