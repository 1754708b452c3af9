// The schedule page of a batch of identical beams, made from a template page: the
// page head of the template, a heading row for the batch, and the template's rows of
// the beam's length band with their lengths, marks and counts set from the beam.
#pragma once

#include <string>

#include "core/ScheduleRecords.h"
#include "shapes/InputRange.h"

namespace koltra {

// What the window takes: "Antal balkar" and "Balklängd (mm)".
inline constexpr InputRange kBeamCountRange{1, 500, 1};
inline constexpr InputRange kBeamLengthRange{0, 100000, 100};

// What the user orders: the values of "Automat-specning", with its start values.
struct BeamBatch {
  int TemplateNumber = 1;
  int Beams = 4;                       // "Antal balkar"
  int Length = 6000;                   // "Balklängd (mm)", L
  std::string FortNo = "000-001-020";  // "Nytt förteckningsnr", Windows-1252
  std::string Mark = "B1002";          // "Littera", Windows-1252
};

// The text of the page's first row: "[B1002] [.SV] [4st] [0kg/st] ".
std::string BeamHeadingText(const BeamBatch& batch);

// Makes `page` from `templatePage` (the page of the template's name): the template's
// head under the batch's number; row 1 the heading as free text; from row 2 on the
// template rows of the length band, each through its rule and, for two beams or more,
// counted per beam; the band's label with the length in the object lines that hold
// just "*" in the template. False, with `page` untouched, for an unknown template or a
// beam too short for any band. Values are cut to their fields.
bool FillBeamPage(const SchedulePage& templatePage, const BeamBatch& batch, SchedulePage& page);

}  // namespace koltra
