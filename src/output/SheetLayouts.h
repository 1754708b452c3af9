// What the printed sheets share: the font sizes of the paper sheets (a PDF target maps
// them), the heights of the summary and title block and of its lines, the company rows
// and head values of the title block and the upright "SAMMANDRAG" label.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra::sheet {

inline constexpr int kHeadingFont = 26;
inline constexpr int kValueFont = 38;
inline constexpr int kLabelFont = 20;
inline constexpr int kSummaryLabelFont = 60;
inline constexpr int kTitleFont = 65;

inline constexpr int kBlockHeight = 490;  // summary and title block, 49 mm
inline constexpr int kLineHeight = 70;    // a summary row or a head line, 7 mm

inline constexpr std::string_view kCompanyLayout =
    "UX%d UY%d H%d PDL* W30 h0 v0 *&S* UX%d UY%d W30 *&S* UX%d UY%d W30 *&S* UX%d UY%d W30 *&S*";

// The values of the title block's head cells, in the schedule sheet's order.
inline constexpr std::string_view kHeadValueLayout =
    "UX%d UY%d H%d PDL* W30 h0 v0 *&S* W10 *&S* W10 *&S* UX%d UY%d W30 *&S* W20 *&S* UX%d UY%d "
    "W30 *&S* W20 *&S* UX%d UY%d W30 *&S* W20 *&S* UX%d UY%d W13 *&S* W12 *&S* W20 *&S* "
    "W10 *&S* W15 *&S* W5 *&S*";

// The values of a page head (a schedule page or a mesh page's head) in the order of
// kHeadValueLayout.
template <typename Head>
std::vector<std::string> HeadValues(const Head& head) {
  return {head.ObjectRow1.str(), head.Date.str(),       head.DateRev.str(),
          head.ObjectRow2.str(), head.ProjectNo.str(),  head.ObjectRow3.str(),
          head.Colour1.str(),    head.ObjectRow4.str(), head.Colour2.str(),
          head.DesignedBy.str(), head.CheckedBy.str(),  head.Drawing.str(),
          head.TypePage.str(),   head.FortNo.str(),     head.PageRevision.str()};
}

inline constexpr std::string_view kSummaryLabelLayout =
    "UX4 UY%d H%d h4 v4 W3 PMC* *\\SAMMANDRAG* ";

}  // namespace koltra::sheet
