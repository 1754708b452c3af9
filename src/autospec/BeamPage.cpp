// Filling a beam page from its template page.
#include "autospec/BeamPage.h"

#include <array>
#include <cstdint>

#include "autospec/BeamTemplates.h"
#include "core/Concat.h"
#include "core/FreeTextFields.h"
#include "core/NumberReading.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "core/TextPadding.h"
#include "document/PageHandler.h"

namespace koltra {
namespace {

// Each piece ends in a blank, so joined pieces read "[B1002] [.SV] [4st] [0kg/st] ".
std::string Bracketed(std::string_view text) {
  return Concat({"[", text, "] "});
}

void PutHeading(const BeamBatch& batch, ScheduleRow& row) {
  ClearRow(row);
  SplitFreeText(row, BeamHeadingText(batch), FreeTextRowMask());
  row.RowKind = kKindFreeText;
}

void ApplyRule(const BeamRow& rule, int length, ScheduleRow& row) {
  switch (rule.Rule) {
    case BeamRowRule::PartA: {
      // PartA example: L = 6000 and value 130 give A "5870", and the mark becomes the trimmed Dim,
      // "-" and "5870".
      const std::string a = std::to_string(length - rule.Value);
      row.A = a;
      row.Litt = Concat({TrimView(row.Dim), "-", a});
      break;
    }
    case BeamRowRule::CountFromLength:
      // For base 20 and L = 6000: 5000 beyond 1000 gives 50 started, so 20 - 1 + 50 = 69.
      row.Total = std::to_string(CountForLength(rule.Value, length));
      break;
    case BeamRowRule::FixedCount:
      row.Total = std::to_string(rule.Value);
      break;
    case BeamRowRule::None:
      break;
  }
}

// The row's count becomes the count of each of `beams` groups.
void CountPerBeam(int beams, ScheduleRow& row) {
  row.NoGrps = std::to_string(beams);
  row.NoStpGrp = row.Total.view();
  // The product is taken from the fields as stored and in 64 bits, so two large counts cannot
  // overflow; a field that is not a number counts as 0. Example: 4 beams and Total "69" give 4 ×
  // 69 = 276.
  const std::int64_t total =
      std::int64_t{StrToIntDefault(row.NoGrps, 0)} * StrToIntDefault(row.NoStpGrp, 0);
  row.Total = std::to_string(total);
}

// The band's label and the length go where the template's object lines hold "*".
void PutLabel(const SchedulePage& templatePage, const LengthBand& band, int length,
              SchedulePage& page) {
  const std::string label = Trim(templatePage.Row(band.LabelRow).Remarks);
  // Without a label in the band's label row, the object lines keep what the template page held.
  if (label.empty()) return;
  const std::string text = Concat({label, " L= ", std::to_string(length)});
  constexpr std::array objectRows = {&SchedulePage::ObjectRow1, &SchedulePage::ObjectRow2,
                                     &SchedulePage::ObjectRow3, &SchedulePage::ObjectRow4};
  for (auto objectRow : objectRows) {
    // Only object lines holding just "*" after trimming take the text; the others keep the
    // template's value.
    if (TrimView(templatePage.*objectRow) == "*") page.*objectRow = text;
  }
}

}  // namespace

std::string BeamHeadingText(const BeamBatch& batch) {
  return Bracketed(batch.Mark) + Bracketed(".SV") +
         Bracketed(Concat({std::to_string(batch.Beams), "st"})) + Bracketed("0kg/st");
}

bool FillBeamPage(const SchedulePage& templatePage, const BeamBatch& batch, SchedulePage& page) {
  const BeamTemplate* beamTemplate = FindBeamTemplate(batch.TemplateNumber);
  if (beamTemplate == nullptr) return false;
  const LengthBand* band = BandOf(*beamTemplate, batch.Length);
  if (band == nullptr) return false;

  // The page is built on a copy so that `page` is written only once everything is done.
  SchedulePage made = templatePage;
  PageHandler::ClearPage(made);  // the template's concrete values stay
  for (int field = 0; field < kHeadFieldCount; ++field)
    SetHeadField(made, field, HeadFieldText(templatePage, field));
  made.FortNo = batch.FortNo;
  PutHeading(batch, made.Row(1));

  // Page row 1 holds the heading, so the band's rows start at row 2: rows 1..3 of template 1's
  // long band land on rows 2..4.
  int target = 2;
  for (int source = band->FirstRow; source <= band->LastRow; ++source, ++target) {
    ScheduleRow& row = made.Row(target);
    row = templatePage.Row(source);
    ApplyRule(beamTemplate->Row(source), batch.Length, row);
    // A single beam keeps the count its rule set.
    if (batch.Beams >= 2) CountPerBeam(batch.Beams, row);
  }
  PutLabel(templatePage, *band, batch.Length, made);
  page = made;
  return true;
}

}  // namespace koltra
