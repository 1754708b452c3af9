// The schedule sheet's layout lines and the order in which they are printed.
#include "output/ScheduleSheet.h"
#include "output/SheetLayouts.h"

#include <string_view>
#include <utility>

#include "core/FreeTextFields.h"
#include "core/RowKinds.h"
#include "core/ScheduleRecords.h"
#include "output/Canvas.h"
#include "output/WeightSummary.h"

namespace koltra {
using namespace sheet;

namespace {

// The layout lines, in Windows-1252: \xC5 Å, \xC4 Ä, \xD6 Ö, \xD8 Ø, \xA3 £ (line break).
// They are the format of the sheet and must not be reflowed.
constexpr std::string_view kHeadingLayout =
    "UX2 UY%d PMC* H%d h0 v0 W2 * * h4 v4 W3 *TYP* W6 *NUMMER* W7 *ST\xC5L\xA3SORT* W12 H%d "
    "*ANTAL* H%d W2 *\xD8\xA3mm* W5 *KLIPP\xA3L\xC4NGD* H%d W61 *DELM\xC5TT:mm, VINKLAR:grader* "
    "H%d W3 *R* W15 *KONSTRUKTIONSDEL\xA3"
    "ANM\xC4RKNINGAR* W2 *\\\xC4NDR.* UX2 UY%d H%d h0 v0 W2 * * W16 * *  h4 v4 W3 *GRP* "
    "W4 *ST/GR* W5 *TOTALT* h0 v0 W7 * * h4 v4 W2 *\xC4* W5 *a* W5 *b* W5 *c* W5 *d* W5 *e* "
    "W5 *f* W5 *g* W2 *\xC4* W5 *x* W5 *y* W3 *v* W3 *s* W3 *t* W3 *u* ";

constexpr std::string_view kRowLayout =
    "UX2 UY%d H%d PMR* h0 v0 W2 *%d* h2 v2 PML* W3 *&S* PMR* W6 *&S* PML* W7 *&S* PMR* W3 *&S* "
    "W4 *&S* W5 *&S*  W2 *&S*  W5 *&S*  W2 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* W5 *&S* "
    "W5 *&S* W5 *&S* W2 *&S* W5 *&S* W5 *&S* W3 *&S* W3 *&S* W3 *&S* W3 *&S* W3 *&S* PML* "
    "W15 *&S* W2 *&S* ";

constexpr std::string_view kTextRowLayout =
    "UX2 UY%d H%d PMR* h0 v0 W2 *%d* h2 v2 PML* W3 *&S* PMR* W6 *&S* PML* W7 *&S* PMR* W3 *&S* "
    "W4 *&S* W5 *&S*  W2 *&S*  W5 *&S*  W2 *&S* PML* W62 *&S* W15 *&S* W2 *&S* ";

constexpr std::string_view kGroupLineLayout = "UX2 H0 W2 h0 v0 ** h4 W%d ** ";

constexpr std::string_view kSummaryHeadLayout =
    "UX7 UY%d H%d PDL* h4 v4 W%d * * UX7 UY%d H%d h2 v2 W7 PMC* *ST\xC5LSORT* W2 *\xD8* "
    "W6 *TOT m* W6 *TOT kg* W6 *KLIPPT kg* W6 *BOCKAT kg* UX7 UY%d H%d h2 v2 W15 PMC* "
    "*STANDARDPRODUKTER* ";

constexpr std::string_view kSummaryRowLayout =
    "UX7 UY%d H%d h2 v2 W7 PML* *&S* PMR* W2 *&S* W6 *&S* W6 *&S* W6 *&S* W6 *&S* ";

constexpr std::string_view kSummaryTotalLayout = "UX22 UY%d H%d h2 v2 W6 PMR* *&S* h4 v4 W12 *&S* ";

constexpr std::string_view kTitleLayout =
    "UX%d UY%d H%d h4 v4 W%d PMC* * * H%d *ARMERINGSF\xD6RTECKNING*";

constexpr std::string_view kBendListTitleLayout =
    "UX%d UY%d H%d h4 v4 W%d PMC* * * H%d *BOCKNINGSLISTA*";

constexpr std::string_view kHeadLabelLayout =
    "UX%d UY%d H%d W25 h2 v2 * * W30 PUL* *PROJEKT* H%d W10 *DATUM* W10 *\xC4NDRINGSDATUM* "
    "UX%d UY%d W20 *UPPDRAG NR* UX%d UY%d W20 *F\xC4RG 1* UX%d UY%d W20 *F\xC4RG 2* UX%d UY%d "
    "W13 *UTF\xD6RD AV* W12 *GRANSKAD AV* W20 *TILLH\xD6R RITNING* W10 *TYPBLAD* W15 *F\xD6RT.NR* "
    "W5 *\xC4NDRING*";

constexpr int kSummaryColumns = 38;

// Rows printed as one text across the measure columns.
bool PrintsAsTextRow(const ScheduleRow& row) {
  return row.RowKind == kKindFreeText || row.RowKind == kKindStdProduct ||
         row.RowKind == kKindElementHeading;
}

// The texts of a row's "&S" holes: every field as stored, or for a text row fields
// 1..9, a..R joined into one, and fields 25 and 26.
std::vector<std::string> RowValues(const ScheduleRow& row, bool textRow) {
  std::vector<std::string> values;
  const int lastSingle = textRow ? kFieldEnd1 : kRowFieldCount;
  for (int no = 1; no <= lastSingle; ++no) values.emplace_back(RowFieldText(row, no));
  if (textRow) {
    values.push_back(JoinFreeText(row, FreeTextRowMask(), false));
    values.emplace_back(row.Remarks.view());
    values.emplace_back(row.Revision.view());
  }
  return values;
}

}  // namespace

ScheduleSheet::ScheduleSheet(PrintTarget target) : LayoutSheet(std::move(target)) {
  ColumnShift = Target().PageColumnShift;
}

void ScheduleSheet::SetPage(const SchedulePage& page, WeightSummary& weights, bool bendListTitle) {
  Page = page;
  Weights = &weights;
  HasData = true;
  BendListTitle = bendListTitle;
}

void ScheduleSheet::PrintPage() {
  if (GetCanvas() == nullptr) return;
  UseSheetFont();
  PrintHeading();
  PrintRows();
  PrintSummary();
  PrintTitleBlock();
  DrawFrames();
}

void ScheduleSheet::PrintFilled(int fontSize, const std::string& layout,
                                const std::vector<std::string>& values) {
  // A row has more holes than FillFields takes.
  PrintLine(fontSize, HasData ? FillValues(layout, values) : layout, false);
}

void ScheduleSheet::PrintHeading() {
  PrintLine(kHeadingFont, FillNumbers(kHeadingLayout, {TopY, 100, 40, 100, 40, 100, TopY - 40, 60}),
            false);
}

void ScheduleSheet::PrintRows() {
  for (int i = 1; i <= kRowsPerPage; ++i) {
    const ScheduleRow& row = Page.Row(i);
    const bool textRow = HasData && PrintsAsTextRow(row);
    const int y = RowsY - kRowHeight * (i - 1);
    PrintFilled(kValueFont, FillNumbers(textRow ? kTextRowLayout : kRowLayout, {y, kRowHeight, i}),
                RowValues(row, textRow));
    // A thick line over rows 1, 5, 9, 13 and 17 groups the rows by four; it takes
    // the row's top from the cell just printed.
    if (i % 4 == 1)
      PrintLine(kHeadingFont, FillNumbers(kGroupLineLayout, {PageColumns - 2}), false);
  }
}

void ScheduleSheet::PrintSummary() {
  PrintLine(kSummaryLabelFont, FillNumbers(kSummaryLabelLayout, {SummaryY, kBlockHeight}), false);
  PrintLine(kLabelFont,
            FillNumbers(kSummaryHeadLayout, {SummaryY, kBlockHeight, kSummaryColumns, SummaryY,
                                             kLineHeight, SummaryY - 420, kLineHeight}),
            false);

  // The first groups of the page, each grade and diameter with its four figures.
  std::vector<std::vector<std::string>> groups;
  if (HasData && Weights != nullptr) {
    WeightSummary& sums = *Weights;
    WeightSumRecord rec;
    for (bool more = sums.FirstGroup(rec); more && static_cast<int>(groups.size()) < kSummaryRows;
         more = sums.NextGroup(rec)) {
      const std::string grade = sums.CurGrade;
      const std::string dim = sums.CurDim;
      groups.push_back(
          {grade, dim, sums.SumText(kSumLength, grade, dim), sums.SumText(kSumWeight, grade, dim),
           sums.SumText(kSumCutWeight, grade, dim), sums.SumText(kSumBentWeight, grade, dim)});
    }
  }
  for (int k = 1; k <= kSummaryRows; ++k) {
    const std::string layout =
        FillNumbers(kSummaryRowLayout, {SummaryY - kLineHeight * k, kLineHeight});
    // A row without a group keeps its holes and prints only its frames.
    PrintFilled(kValueFont, layout,
                k <= static_cast<int>(groups.size()) ? groups[static_cast<std::size_t>(k - 1)]
                                                     : std::vector<std::string>{});
  }

  std::vector<std::string> totals;
  if (Weights != nullptr) {
    totals = {Weights->SumText(kSumProducts, "", ""), Weights->SumText(kSumPageWeight, "", "")};
  }
  PrintFilled(kValueFont, FillNumbers(kSummaryTotalLayout, {SummaryY - 420, kLineHeight}), totals);
}

void ScheduleSheet::PrintTitleBlock() {
  PrintLine(kTitleFont,
            FillNumbers(BendListTitle ? kBendListTitleLayout : kTitleLayout,
                        {45, SummaryY, kBlockHeight, PageColumns - 43, 140}),
            false);
  PrintLine(kLabelFont,
            FillNumbers(kHeadLabelLayout,
                        {45, SummaryY - 140, 280, kLineHeight, PageColumns - 18, SummaryY - 210,
                         100, SummaryY - 280, 100, SummaryY - 350, 45, SummaryY - 420}),
            false);

  // The values sit one column into their cells on paper; the PDF sheet drops that
  // indentation, so they move one column less than the rest of the sheet.
  ColumnShift = Target().IndentedColumnShift;
  PrintFilled(
      kValueFont,
      FillNumbers(kHeadValueLayout, {71, SummaryY - 140, kLineHeight, 71, SummaryY - 210, 71,
                                     SummaryY - 280, 71, SummaryY - 350, 46, SummaryY - 420}),
      HeadValues(Page));
  ColumnShift = Target().PageColumnShift;
  std::vector<std::string> companyRows;
  if (HasData) {
    companyRows = {Page.HeadText1.str(), Page.HeadText2.str(), Page.HeadText3.str(),
                   Page.HeadText4.str()};
  }
  PrintCompanyRows(PrintRect{995, SummaryY - 145, 1535, SummaryY - 415}, 46, SummaryY - 140,
                   companyRows, true);
}

}  // namespace koltra
