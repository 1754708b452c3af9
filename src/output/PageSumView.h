// What the page-sum window "SIDSUMMA" and the page-sum frame of the document window
// show: their headings, and the figures of one page as texts (at most five rows of
// grade, diameter, metres, kg, cut kg and bent kg, and the two totals below).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"
#include "document/RowClassifier.h"
#include "output/WeightSummary.h"

namespace koltra {

// Captions, headings and labels (UTF-8).
inline constexpr std::string_view kPageSumCaption = "SIDSUMMA";
inline constexpr int kPageSumHelpContext = 26;
inline constexpr std::string_view kPageSumGridFont = "Courier New";

struct PageSumSection {
  std::string_view Text;
  int Width;  // pixels
};
// The window's header sections; its grid columns are one pixel narrower.
inline constexpr std::array<PageSumSection, 6> kPageSumWindowSections = {{{"Stålsort", 65},
                                                                          {"ø", 30},
                                                                          {"Längd m", 60},
                                                                          {"Totalt kg", 60},
                                                                          {"Klippt kg", 60},
                                                                          {"Bockat kg", 60}}};
inline constexpr std::array<std::string_view, 6> kPageSumFrameHeadings = {
    "Stålsort", "Dim", "TOT m", "TOT kg", "KLIPPT kg", "BOCKAT kg"};
inline constexpr std::string_view kPageSumProductsLabel = "Std prd kg";
inline constexpr std::string_view kPageSumTotalLabel = "Tot vikt";

class PageSumView {
 public:
  static constexpr int kShownRows = 5;
  static constexpr int kWindowFigureWidth = 6;
  static constexpr int kFrameFigureWidth = 8;

  // The window pads its figures to 6 characters, the frame to 8.
  enum class Display { Window, Frame };
  explicit PageSumView(Display display);

  // Classifies a copy of `page`, clears the engine and adds the page. Without an
  // engine of the caller the view's own one is used and the texts below are filled;
  // a caller's engine is left for the caller to read.
  void ShowPage(const SchedulePage& page, WeightSummary* engine = nullptr);
  // The page total of the view's own engine.
  double TotalWeight() const { return Engine.TotalWeight(); }

  // The grid: one row per (grade, diameter) group, at most five, each of six texts
  // in Windows-1252 as the rows hold them.
  std::vector<std::array<std::string, 6>> Rows;
  std::string TotalWeightText;  // beside "Tot vikt"; empty when the page has no bars
  std::string ProductsText;     // beside "Std prd kg"

 private:
  void Fill();

  int FigureWidth;
  WeightSummary Engine;
  RowClassifier Classifier;
};

}  // namespace koltra
