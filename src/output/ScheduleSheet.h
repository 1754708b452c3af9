// The printed schedule sheet: one A4 landscape sheet per schedule page with the column
// heading, the 20 rows grouped by four, the page's weight summary "SAMMANDRAG" and the
// title block with the page head and the company rows (or the company logo). The
// same class draws the sheet on paper and into a PDF file; the target profile holds
// the differences (font sizes, margins, the sheet five columns further right).
#pragma once

#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "output/LayoutSheet.h"
#include "output/PrintTarget.h"

namespace koltra {

class WeightSummary;

class ScheduleSheet : public LayoutSheet {
 public:
  // Rows shown in the summary block; further (grade, diameter) groups count only
  // in the total below it.
  static constexpr int kSummaryRows = 5;
  static constexpr int kRowHeight = 60;

  // A sheet for the paper printer (PrintTarget::Paper) or a PDF page
  // (PrintTarget::Pdf).
  explicit ScheduleSheet(PrintTarget target);

  // The page to print and the engine that already holds its records (kept, not
  // owned); with `bendListTitle` the title reads "BOCKNINGSLISTA". Until this is
  // called the sheet prints as an empty form.
  void SetPage(const SchedulePage& page, WeightSummary& weights, bool bendListTitle);

  // Draws the sheet on the canvas given to SetupCanvas, frame lines last.
  void PrintPage();

  SchedulePage Page;
  bool HasData = false;
  WeightSummary* Weights = nullptr;
  bool BendListTitle = false;

 private:
  void PrintHeading();
  void PrintRows();
  void PrintSummary();
  void PrintTitleBlock();
  // Prints `layout` with its "&S" holes filled from `values`, or unfilled while the
  // form has no data.
  void PrintFilled(int fontSize, const std::string& layout, const std::vector<std::string>& values);
};

// The PDF twin of the sheet: the same layout through the PDF writer's profile.
class ScheduleSheetPdf : public ScheduleSheet {
 public:
  explicit ScheduleSheetPdf(const SettingValues& settings)
      : ScheduleSheet(PrintTarget::Pdf(settings)) {}
};

}  // namespace koltra
