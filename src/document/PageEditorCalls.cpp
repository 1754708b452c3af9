// The answers of the working-page editor's questions in a run without a user.
#include "PageEditorCalls.h"

#include "core/BarDataModule.h"
#include "shapes/BendRadiusCalculator.h"

namespace koltra {

bool TPageEditorCalls::AskThreadedEnds(int, const TFortRowRec&, TThreadedEnds&) {
  return false;
}

bool TPageEditorCalls::OfferPickUp(int, const TFortRowRec&) {
  return false;
}

bool TPageEditorCalls::AskBendRadius(int, const TBendRadiusQuestion& question, int& radius) {
  TBendRadiusCalculator calculator;
  calculator.Preset(question.Diameter, question.UseStandard, question.Fctk, question.Fyk,
                    question.Angle, question.CoverX10);
  radius = calculator.Radius(BarData());
  return radius > 0;
}

TPageEditorCalls& HeadlessEditorCalls() {
  static TPageEditorCalls calls;
  return calls;
}

}  // namespace koltra
