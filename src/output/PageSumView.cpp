// The figures of the page-sum window and frame, read from the summary engine.
#include "output/PageSumView.h"

#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"

namespace koltra {

// Only the padding width depends on the display; both displays use the same engine and classifier.
PageSumView::PageSumView(Display display)
    : FigureWidth(display == Display::Frame ? kFrameFigureWidth : kWindowFigureWidth),
      Engine(true, true, true, false) {}

void PageSumView::ShowPage(const SchedulePage& page, WeightSummary* engine) {
  // Classification works on a copy, so the caller's page is left unchanged.
  SchedulePage copy = page;
  Classifier.ClassifyPage(copy);
  WeightSummary& target = engine != nullptr ? *engine : Engine;
  target.Clear();
  target.AddPage(copy);
  // A caller's engine gets the page, but Rows and the totals keep their previous texts.
  if (engine == nullptr) Fill();
}

void PageSumView::Fill() {
  Rows.clear();
  TotalWeightText.clear();
  ProductsText.clear();
  WeightSumRecord rec;
  // Groups beyond kShownRows stay in the engine but are not shown.
  for (bool more = Engine.FirstGroup(rec); more && static_cast<int>(Rows.size()) < kShownRows;
       more = Engine.NextGroup(rec)) {
    const std::string& grade = Engine.CurGrade;
    const std::string& dim = Engine.CurDim;
    Rows.push_back({grade, PadLeft(dim, 3),
                    PadLeft(Engine.SumText(kSumLength, grade, dim), FigureWidth),
                    PadLeft(Engine.SumText(kSumWeight, grade, dim), FigureWidth),
                    PadLeft(Engine.SumText(kSumCutWeight, grade, dim), FigureWidth),
                    PadLeft(Engine.SumText(kSumBentWeight, grade, dim), FigureWidth)});
  }
  // The page total is filled only when at least one group was shown; the products text is always
  // read.
  if (!Rows.empty()) TotalWeightText = Engine.SumText(kSumPageWeight, "", "");
  ProductsText = Engine.SumText(kSumProducts, "", "");
}

}  // namespace koltra
