// The two built-in beam templates behind "Automat-specning": which rows of a template
// page serve which beam lengths, what each row's rule makes of the beam length, and
// the description lines the window shows for them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleRecords.h"

namespace koltra {

// Beams of this length or shorter have no band: no page is made for them.
inline constexpr int kLongestRefusedBeam = 1100;

// What a template row's rule sets from the beam length L.
enum class BeamRowRule {
  None,
  PartA,            // "delmått a = L - value": A := L - value, the mark Dim-A
  CountFromLength,  // "antal = value + (((L-1000) div 100) - 1) (+1 ...)"
  FixedCount,       // "antal = value"
};

struct BeamRow {
  BeamRowRule Rule = BeamRowRule::None;
  int Value = 0;
  std::string_view Description;  // UTF-8, as the window shows it after the range
};

// The rows of a template page for one band of beam lengths: rows FirstRow..LastRow are
// copied, row LabelRow holds the band's label in its Remarks.
struct LengthBand {
  int Shortest;  // the band runs from here to the next longer band (the longest has no end)
  std::string_view Range;  // as the description lines write it
  int FirstRow;
  int LastRow;
  int LabelRow;
};

struct BeamTemplate {
  int Number;
  std::string_view Name;            // the schedule number of the template page
  std::array<LengthBand, 3> Bands;  // longest beams first
  std::array<BeamRow, kRowsPerPage> Rows;

  // Template rows are numbered 1..20 as the page's rows are.
  const BeamRow& Row(int index) const { return Rows[static_cast<std::size_t>(index - 1)]; }
};

// Template 1 ("PGS_BALK1") and template 2 ("PGS_BALK2"), in that order.
const std::array<BeamTemplate, 2>& BeamTemplates();
// The template of that number; null for any number but 1 and 2.
const BeamTemplate* FindBeamTemplate(int number);
// The band whose rows serve a beam of `length` mm; null when the beam is too short.
const LengthBand* BandOf(const BeamTemplate& beamTemplate, int length);

// The count a CountFromLength rule of `base` gives for a beam of `length` mm: one more
// for every 100 mm started beyond 1000, where a start of less than 10 mm does not count.
int CountForLength(int base, int length);

// The description of template row `row` (1..20): "(range) rule" on a band's first row,
// a ditto mark in place of the range on its later rows, empty on every other row.
std::string DescriptionLine(const BeamTemplate& beamTemplate, int row);
// What the window shows of a template: "Malldokument: Förteckningsnr: " and its name,
// then "Rad  1: " .. "Rad 20: " with the description of each row. UTF-8.
std::vector<std::string> TemplateInfoLines(const BeamTemplate& beamTemplate);

}  // namespace koltra
