// The shape sheet's layout lines, its picture places and the order of printing.
#include "output/TypeSheet.h"
#include "output/SheetLayouts.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "output/BoxCanvas.h"
#include "output/Canvas.h"
#include "output/MeasuringPrinciple.h"
#include "output/TypeSheetPicture.h"

namespace koltra {
namespace {

using sheet::kLabelFont;
using sheet::kTitleFont;
using sheet::kValueFont;

// The layout lines, in Windows-1252: \xC4 Ä, \xC5 Å, \xD6 Ö. They are the format of
// the sheet and must not be reflowed.
constexpr std::string_view kTitleLayout =
    "UX4 UY%d H%d h4 v4 PDC* W40 *!80PRINCIP F\xD6R M\xC5TTS\xC4TTNING* W25 * * PMC* W48 * * "
    "H%d *TYPBLAD 2A*";

// The one number is the top margin, so the frame around the pictures starts at the page's top
// margin.
constexpr std::string_view kPictureFrameLayout = "UX4 UY%d H1725 h4 v4 W113 ** ";

constexpr std::string_view kLabelLayout =
    "UX%d UY%d H%d h0 v0 PUL* W10 *OBJEKT* UX%d UY%d H%d h2 v2 W20 *UTF\xD6RD AV* W20 *GRANSKAD "
    "AV* "
    "W15 *DATUM* W15 *SENASTE REV DATUM* W20 *UPPDRAG NR* W13 *SIDA (AV)* W10 *\xC4NDRING*";

// Its eight text fields match the eight label columns of kLabelLayout, and FillFields fills them
// in order.
constexpr std::string_view kValueLayout =
    "UX%d UY%d H%d h0 v0 PML* W40 *&S* UX%d UY%d H%d h0 v0 W20 *&S* W20 *&S* W15 *&S* W15 *&S* "
    "W20 *&S* W13 *&S* W10 *&S*";

constexpr int kFrameFont = 100;

// The sheet's places must match the pictures' own pixel sizes, so each BoxCanvas maps the whole
// picture canvas onto its place.
static_assert(TypeSheet::kDescriptionsWidth == TypeSheetPicture::kWidth &&
              TypeSheet::kDescriptionsHeight == TypeSheetPicture::kHeight);
static_assert(TypeSheet::kPrincipleWidth == MeasuringPrinciple::kWidth &&
              TypeSheet::kPrincipleHeight == MeasuringPrinciple::kHeight);

// A picture's size in pixels at 300 dots per inch, in units of 0.1 mm.
int PixelsToUnits(int pixels) {
  // For example, 1500 px gives 1270 units, 797 px gives 675 (674.79 rounded), 504 px gives 427 and
  // 120 px gives 102.
  return static_cast<int>(std::nearbyint(pixels * 254.0 / 300.0));
}

}  // namespace

TypeSheet::TypeSheet(PrintTarget target) : LayoutSheet(std::move(target)) {
  // Shifted reads this column count to move both pictures sideways.
  ColumnShift = Target().PageColumnShift;
}

PrintRect TypeSheet::DescriptionsRect() const {
  const int top = Target().PrintTopMargin;
  const int width = PixelsToUnits(kDescriptionsWidth);
  const int height = PixelsToUnits(kDescriptionsHeight);
  // The y axis points up, so the bottom is below the top: with the sizes above, this is {85, top,
  // 1362, top - 667}.
  return {85, top, width + 92, top - height + 8};
}

PrintRect TypeSheet::PrincipleRect() const {
  // The principle's top sits 665 units below the top margin, which is 2 units above the
  // descriptions' bottom at top - 667.
  const int top = Target().PrintTopMargin - PixelsToUnits(kDescriptionsHeight) + 10;
  return {85, top, PixelsToUnits(kPrincipleWidth) + 85, top - PixelsToUnits(kPrincipleHeight)};
}

void TypeSheet::PrintPage() {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr) return;
  const int topMargin = Target().PrintTopMargin;
  // Setting this on every page keeps the title block 1340 units below the top margin, replacing
  // the default of -1500.
  TypeBlockY = topMargin - 1340;
  UseSheetFont();

  // The pictures are drawn first, so the layout lines and frames land on top of them.
  PrintPictures();
  PrintLine(kTitleFont, FillNumbers(kTitleLayout, {TypeBlockY, 280, 105}), false);
  PrintLine(kFrameFont, FillNumbers(kPictureFrameLayout, {topMargin}), false);
  PrintLine(kLabelFont,
            FillNumbers(kLabelLayout, {69, TypeBlockY - 105, 70, 4, TypeBlockY - 280, 105}), false);
  std::string values =
      FillNumbers(kValueLayout, {70, TypeBlockY - 105, 70, 5, TypeBlockY - 280, 105});
  // In column order these are OBJEKT, UTFÖRD AV, GRANSKAD AV, DATUM, SENASTE REV DATUM, UPPDRAG
  // NR, SIDA (AV) and ÄNDRING; the empty ones print blank.
  const std::vector<std::string> texts = {
      Header.Object, Header.Responsible, "", Header.Date, "", "", Header.PageText, ""};
  FillFields(values, texts);
  PrintLine(kValueFont, values, false);
  DrawFrames();
  // These rows keep their place on the page whatever the top margin.
  PrintCompanyRows(PrintRect{OriginX + 973, TypeBlockY - OriginY - 5, OriginX + 1513,
                             TypeBlockY - OriginY - 275},
                   45, -1480,
                   std::vector<std::string>(Header.CompanyRows.begin(), Header.CompanyRows.end()),
                   false);
}

PrintRect TypeSheet::Shifted(const PrintRect& rect) const {
  // Only x moves: both edges shift by the same amount, so the width is kept.
  const int shift = ColumnUnits * ColumnShift;
  return {rect.Left + shift, rect.Top, rect.Right + shift, rect.Bottom};
}

void TypeSheet::PrintPictures() {
  std::optional<TypeSheetPicture> own;
  const TypeSheetPicture* descriptions = descriptions_;
  // A default picture is built only when SetPicture gave none, and the optional keeps it alive for
  // the draw.
  if (descriptions == nullptr) descriptions = &own.emplace();
  {
    BoxCanvas box(*GetCanvas(), Shifted(DescriptionsRect()), kDescriptionsWidth,
                  kDescriptionsHeight);
    descriptions->Draw(box);
  }
  BoxCanvas box(*GetCanvas(), Shifted(PrincipleRect()), kPrincipleWidth, kPrincipleHeight);
  MeasuringPrinciple::Draw(box);
}

void PrintTypeSheet(const ContentsHeader& header, Canvas& canvas, const PrintTarget& target) {
  TypeSheet form(target);
  // The header is set before PrintPage, which reads it for the value fields and the company rows.
  form.SetupCanvas(0, 0, 0, 0, true, canvas);
  form.SetHeader(header);
  form.PrintPage();
}

}  // namespace koltra
