// What the working-page editor asks of whoever shows the page: the threaded-bar strip,
// the mark pick-up strip and the bend-radius calculator. The document window answers
// with its strips and dialogs; the answers built in here are those of a run without a
// user.
#pragma once

#include <string>

#include "core/ScheduleRecords.h"
#include "shapes/ThreadedBar.h"

namespace koltra {

// What the bend-radius calculator ("Bockningsradie") is opened with. Grade is
// Windows-1252; Fctk is MPa (the page's value divided by ten).
struct BendRadiusQuestion {
  std::string Grade;
  int Diameter = 0;
  bool UseStandard = true;
  double Fctk = 1.7;
  double Fyk = 500;
  double Angle = 180;
  int CoverX10 = 15;
};

class PageEditorCalls {
 public:
  virtual ~PageEditorCalls() = default;

  // The threaded-bar strip ("Gängad stång") for `row`, whose code has just become a
  // threaded one. True, with the chosen ends, when the user accepts. Without a user:
  // cancelled, so the row keeps its ends.
  virtual bool AskThreadedEnds(int row, const ScheduleRow& current, ThreadedEnds& ends);

  // The pick-up strip offering `found` for `row`, whose mark has just been entered.
  // True when the user takes it. Without a user: declined.
  virtual bool OfferPickUp(int row, const ScheduleRow& found);

  // The bend-radius calculator; true, with the radius in mm, on OK. Without a user:
  // OK with the radius the calculator shows for the question, unless it has none.
  virtual bool AskBendRadius(int row, const BendRadiusQuestion& question, int& radius);
};

// The answers of a run without a user, shared by callers that have no window.
PageEditorCalls& HeadlessEditorCalls();

}  // namespace koltra
