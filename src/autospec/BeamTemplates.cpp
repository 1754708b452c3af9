// The two beam templates as data, and the description lines made from them.
#include "autospec/BeamTemplates.h"

#include "core/Concat.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"

namespace koltra {
namespace {

constexpr std::string_view kLengthLess130 = "delmått a = L - 130";
constexpr std::string_view kLengthLess330 = "delmått a = L - 330";

constexpr BeamRow LengthLess(int value, std::string_view description) {
  return {BeamRowRule::PartA, value, description};
}
constexpr BeamRow CountFrom(int base, std::string_view description) {
  return {BeamRowRule::CountFromLength, base, description};
}
constexpr BeamRow Fixed(int count, std::string_view description) {
  return {BeamRowRule::FixedCount, count, description};
}

constexpr std::string_view kLongRange = "5500 <= L <= 7500";
constexpr std::string_view kMiddleRange = "3500 <= L < 5500";
constexpr std::string_view kShortRange = "L < 3500";
// The longest band takes any longer beam too, although its range says 7500.
constexpr int kLongBand = 5500;
constexpr int kMiddleBand = 3500;
constexpr int kShortBand = kLongestRefusedBeam + 1;

// Where a later row of a band would repeat the range.
constexpr std::string_view kDitto = "-\"-";

constexpr BeamRow kNoRule{};

const std::array<BeamTemplate, 2> kTemplates = {{
    {1,
     "PGS_BALK1",
     {{{kLongBand, kLongRange, 1, 3, 4},
       {kMiddleBand, kMiddleRange, 5, 6, 7},
       {kShortBand, kShortRange, 8, 9, 10}}},
     {LengthLess(130, kLengthLess130), LengthLess(330, kLengthLess330),
      CountFrom(20, "antal = 20 + (((L-1000) div 100) - 1) (+1 om L Mod 100 > 10)"), kNoRule,
      LengthLess(130, kLengthLess130),
      CountFrom(12, "antal = 12 + (((L-1000) div 100) - 1) (+1 om L Mod 100 > 10)"), kNoRule,
      LengthLess(130, kLengthLess130),
      // The users know this line with its doubled start; it is shown as they know it.
      CountFrom(12, "antal = antal = 12 + (((L-1000) div 100) - 1) (+1 om L Mod 100 > 10)")}},
    {2,
     "PGS_BALK2",
     {{{kLongBand, kLongRange, 1, 6, 7},
       {kMiddleBand, kMiddleRange, 8, 12, 13},
       {kShortBand, kShortRange, 14, 18, 19}}},
     {LengthLess(130, kLengthLess130), LengthLess(330, kLengthLess330),
      LengthLess(130, kLengthLess130),
      CountFrom(4, "antal = 4 + (((L-1000) div 100) - 1) (+1 om L Mod 100 > 10)"),
      // The long beams take 14 of these, as the line the user reads says; the shorter
      // bands take 8.
      Fixed(14, "antal = 14"), Fixed(2, "antal = 2"), kNoRule, LengthLess(130, kLengthLess130),
      LengthLess(130, kLengthLess130),
      CountFrom(4, "antal = 4 + (((L-1000) div 100) - 1) (+1 om L Mod 100 > 10)"),
      Fixed(8, "antal = 8"), Fixed(2, "antal = 2"), kNoRule, LengthLess(130, kLengthLess130),
      LengthLess(130, kLengthLess130),
      CountFrom(4, "antal = 4 + (((L-1000) div 100) - 1) (+1 om L Mod 100 > 10)"),
      Fixed(8, "antal = 8"), Fixed(2, "antal = 2")}},
}};

}  // namespace

const std::array<BeamTemplate, 2>& BeamTemplates() {
  return kTemplates;
}

const BeamTemplate* FindBeamTemplate(int number) {
  for (const BeamTemplate& beamTemplate : kTemplates) {
    if (beamTemplate.Number == number) return &beamTemplate;
  }
  return nullptr;
}

const LengthBand* BandOf(const BeamTemplate& beamTemplate, int length) {
  for (const LengthBand& band : beamTemplate.Bands) {
    if (length >= band.Shortest) return &band;
  }
  return nullptr;
}

int CountForLength(int base, int length) {
  const int beyond = length - 1000;
  const int started = beyond / 100 + (beyond % 100 >= 10 ? 1 : 0);
  return base - 1 + started;
}

std::string DescriptionLine(const BeamTemplate& beamTemplate, int row) {
  const BeamRow& rule = beamTemplate.Row(row);
  if (rule.Description.empty()) return {};
  for (const LengthBand& band : beamTemplate.Bands) {
    if (row < band.FirstRow || row > band.LastRow) continue;
    const std::string range = row == band.FirstRow
                                  ? std::string(band.Range)
                                  : PadRightSpaces(kDitto, static_cast<int>(band.Range.size()));
    return Concat({"(", range, ") ", rule.Description});
  }
  return {};
}

std::vector<std::string> TemplateInfoLines(const BeamTemplate& beamTemplate) {
  std::vector<std::string> lines;
  lines.push_back(Concat({"Malldokument: Förteckningsnr: ", beamTemplate.Name}));
  for (int row = 1; row <= kRowsPerPage; ++row) {
    // The row numbers line up: one blank more before a single digit.
    const std::string_view gap = row < 10 ? "  " : " ";
    lines.push_back(
        Concat({"Rad", gap, std::to_string(row), ": ", DescriptionLine(beamTemplate, row)}));
  }
  return lines;
}

}  // namespace koltra
