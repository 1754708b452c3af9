// The answers of the working-page editor's questions in a run without a user.
#include "PageEditorCalls.h"

#include "core/SteelCatalogue.h"
#include "shapes/BendRadiusCalculator.h"

namespace koltra {

bool PageEditorCalls::AskThreadedEnds(int, const ScheduleRow&, ThreadedEnds&) {
  return false;
}

bool PageEditorCalls::OfferPickUp(int, const ScheduleRow&) {
  return false;
}

bool PageEditorCalls::AskBendRadius(int, const BendRadiusQuestion& question, int& radius) {
  BendRadiusCalculator calculator;
  calculator.Preset(question.Diameter, question.UseStandard, question.Fctk, question.Fyk,
                    question.Angle, question.CoverX10);
  radius = calculator.Radius(BarData());
  return radius > 0;
}

PageEditorCalls& HeadlessEditorCalls() {
  static PageEditorCalls calls;
  return calls;
}

}  // namespace koltra
