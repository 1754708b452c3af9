// Coupler list of the threaded-bar strip and the placement of its answer in a row.
#include "shapes/ThreadedBar.h"

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "shapes/StdProducts.h"

namespace koltra {
namespace {

// Always the first choice, with an empty code, so picking it leaves no coupler code in the row.
constexpr std::string_view kNoCoupler = "Ej monterad hylsa";
constexpr std::string_view kCouplerWord = "HYLSA";
// A character, not a text: GCC 12 reports a false overlap when a text is assigned here.
constexpr char kThreadedEnd = 'G';
constexpr std::size_t kCodeLength = 3;

// Takes the last three characters of the trimmed name, so "Hylsa R11" gives "R11"; names of three
// characters or fewer are kept whole.
std::string CouplerCode(std::string_view name) {
  const std::string_view trimmed = TrimView(name);
  return std::string(trimmed.size() > kCodeLength ? trimmed.substr(trimmed.size() - kCodeLength)
                                                  : trimmed);
}

}  // namespace

bool CouplerChoices(const StdProductCatalogue& products, std::vector<CouplerChoice>& choices,
                    std::string& error) {
  // The list is reset to the no-coupler entry before the load check, so it holds that entry even
  // when false is returned.
  choices.assign(1, CouplerChoice{std::string(kNoCoupler), std::string()});
  error.clear();
  if (!products.Loaded()) {
    error = "Lyckades ej ta fram lista över hylsor till montage!";
    return false;
  }
  for (const StdProduct& product : products.Products()) {
    // Products whose upper-cased name contains HYLSA are added in table order.
    if (UpperSwedish(product.Name).find(kCouplerWord) == std::string::npos) continue;
    choices.push_back({product.Name, CouplerCode(product.Name)});
  }
  return true;
}

ThreadedEnds AcceptThreadedEnds(bool leftThreaded, const CouplerChoice& leftCoupler,
                                bool rightThreaded, const CouplerChoice& rightCoupler) {
  // Only a threaded side takes the end 'G' and its coupler's code; the other side keeps what a
  // default ThreadedEnds holds.
  ThreadedEnds ends;
  if (leftThreaded) {
    ends.EndLeft = kThreadedEnd;
    ends.CouplerLeft = leftCoupler.Code;
  }
  if (rightThreaded) {
    ends.EndRight = kThreadedEnd;
    ends.CouplerRight = rightCoupler.Code;
  }
  return ends;
}

void ApplyThreadedEnds(ScheduleRow& row, const ThreadedEnds& ends) {
  // Both ends and the F and G columns are overwritten every time, so a side that is not threaded
  // replaces what the row held.
  row.End1 = ends.EndLeft;
  row.End2 = ends.EndRight;
  row.F = ends.CouplerLeft;
  row.G = ends.CouplerRight;
}

bool IsThreadedBarCode(std::string_view code) {
  const std::string upper = UpperSwedish(TrimView(code));
  // Exactly three characters after trimming, ending in G or L in any case, so "xyG" counts and
  // "xyGG" does not.
  return upper.size() == 3 && (upper.back() == 'G' || upper.back() == 'L');
}

}  // namespace koltra
