// The order of a bundle's print run, its sheet numbers, progress and cancelling.
#include "output/BundlePrint.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "core/Encoding.h"
#include "document/MeshPageHandler.h"
#include "document/PageHandler.h"
#include "output/Canvas.h"
#include "output/ContentsSheet.h"
#include "output/PrintTarget.h"
#include "output/SchedulePrint.h"
#include "output/TypeSheet.h"

namespace koltra {
namespace {

constexpr std::string_view kTitlePrefix = "Koltra - ";

// std::nearbyint rounds in the current rounding mode, to nearest even by default. Example:
// Fraction(0.15, 2000) gives 300.
int Fraction(double fraction, int size) {
  return static_cast<int>(std::nearbyint(fraction * size));
}

}  // namespace

// Lets a run of schedule or bend-list sheets go on counting from the bundle's sheets
// and stop when the bundle's progress asks it to.
class BundlePrint::PartProgress : public PrintProgress {
 public:
  // The offset is the run's count when the part begins, so the part's sheet 1 is the bundle's
  // sheet offset + 1.
  explicit PartProgress(BundlePrint& run) : run_(run), offset_(run.sheetsStarted_) {}

  // The part's own count is ignored: progress always hears the whole run's count.
  void SheetStarting(int sheet, int /*sheetCount*/) override {
    run_.sheetsStarted_ = offset_ + sheet;
    if (run_.progress_ != nullptr)
      run_.progress_->SheetStarting(run_.sheetsStarted_, run_.sheetCount_);
  }
  bool CancelRequested() override {
    return run_.progress_ != nullptr && run_.progress_->CancelRequested();
  }

 private:
  BundlePrint& run_;
  int offset_;
};

PrintRect MeshPictureArea(const Canvas& canvas, const PrintTarget& target) {
  // Example: a paper page 2000 by 2970 units with no top margin gives 300, -683, 1700 and -1960.
  const double f = std::abs(target.PrintTopMargin) / 2100.0;
  const bool pdf = target.Kind == PrintTargetKind::Pdf;
  const int width = canvas.PageWidth();
  const int height = canvas.PageHeight();
  return {Fraction(0.15, width), -Fraction(f + (pdf ? 0.21 : 0.23), height),
          Fraction(pdf ? 0.80 : 0.85, width), -Fraction((pdf ? 0.63 : 0.66) + f, height)};
}

std::vector<std::string> OwnTypeHeadingLines(const ContentsHeader& header) {
  return {"Egendefinierad Specialtyp", "Objekt:   " + header.Object,
          "Ansvarig: " + header.Responsible, "Datum:    " + header.Date};
}

BundlePrint::BundlePrint(const ContentsBundle& bundle, PageHandler& pages,
                         const MeshPageHandler& meshPages)
    : bundle_(bundle), pages_(pages), meshPages_(meshPages) {}

std::string BundlePrint::DocumentTitle() const {
  return std::string(kTitlePrefix) + Cp1252ToUtf8(Header.Object);
}

int BundlePrint::SheetCount() const {
  return bundle_.RunSheetCount(Choice);
}

// The canvas, target and progress are kept for the helpers only while the run lasts and are
// dropped before returning.
bool BundlePrint::Run(Canvas& canvas, const PrintTarget& target, PrintProgress* progress) {
  canvas_ = &canvas;
  target_ = &target;
  progress_ = progress;
  // Zero started sheets tells NextPage that the first sheet draws on the page the caller began.
  sheetsStarted_ = 0;
  sheetCount_ = SheetCount();
  bool ok = false;
  if (sheetCount_ > 0) {
    try {
      // The parts run in sheet order, and && stops at the first part that fails or is cancelled;
      // an exception from any part also ends the run with false.
      ok = PrintCoverSheets() && PrintOwnTypes() && PrintChosenPages() && PrintBendList();
    } catch (const std::exception&) {
      ok = false;
    }
  }
  canvas_ = nullptr;
  target_ = nullptr;
  progress_ = nullptr;
  return ok;
}

bool BundlePrint::NextPage() {
  // Cancelling is asked only between sheets, never before the first.
  if (sheetsStarted_ == 0) return true;
  if (progress_ != nullptr && progress_->CancelRequested()) return false;
  canvas_->NewPage();
  return true;
}

bool BundlePrint::StartSheet() {
  if (!NextPage()) return false;
  ++sheetsStarted_;
  if (progress_ != nullptr) progress_->SheetStarting(sheetsStarted_, sheetCount_);
  return true;
}

bool BundlePrint::PrintCoverSheets() {
  // Cover sheets keep their numbers among all cover sheets whichever are printed.
  const int coverSheets = bundle_.CoverSheetCount(Choice);
  const int contentsSheets = bundle_.ContentsSheetCount();
  const int productSheets = bundle_.ProductSheetCount();
  // One form serves every contents, summary and product sheet, and its grids are set only once.
  ContentsSheet form(*target_);
  form.SetGrids(bundle_);
  auto startCoverSheet = [&](int sheetNo) {
    if (!StartSheet()) return false;
    // The canvas is set up again on every started sheet, before the header with that sheet's page
    // text.
    form.SetupCanvas(0, 0, 0, 0, true, *canvas_);
    ContentsHeader header = Header;
    header.PageText = CoverPageText(sheetNo, coverSheets);
    form.SetHeader(header);
    return true;
  };

  if (Choice.Has(BundlePart::Contents)) {
    for (int k = 1; k <= contentsSheets; ++k) {
      if (!startCoverSheet(k)) return false;
      // The sheet's first contents line, counted from 1: sheet 2 starts at kContentsLinesPerSheet
      // + 1.
      form.PrintContentsSheet(ContentsBundle::kContentsLinesPerSheet * (k - 1) + 1);
    }
  }
  if (Choice.Has(BundlePart::Summary)) {
    if (!startCoverSheet(contentsSheets + 1)) return false;
    form.PrintSummarySheet();
    for (int k = 1; k <= productSheets; ++k) {
      if (!startCoverSheet(contentsSheets + 1 + k)) return false;
      form.SetPart(k, productSheets);
      form.PrintProductsSheet();
    }
  }
  if (Choice.Has(BundlePart::TypeSheet)) {
    if (!StartSheet()) return false;
    TypeSheet typeForm(*target_);
    typeForm.SetupCanvas(0, 0, 0, 0, true, *canvas_);
    ContentsHeader header = Header;
    header.PageText = CoverPageText(coverSheets, coverSheets);
    typeForm.SetHeader(header);
    typeForm.PrintPage();
  }
  return true;
}

bool BundlePrint::PrintOwnTypes() {
  if (!Choice.Has(BundlePart::OwnTypes) || !Hooks.PrintOwnType) return true;
  const std::vector<std::string> headingLines = OwnTypeHeadingLines(Header);
  for (int index = 1; index <= bundle_.OwnTypeCount; ++index) {
    // Each own shape gets its sheet started before its hook is called.
    if (!StartSheet()) return false;
    if (!Hooks.PrintOwnType(index, headingLines, *canvas_, *target_)) return false;
  }
  return true;
}

bool BundlePrint::PrintChosenPages() {
  if (!Choice.Has(BundlePart::ChosenPages)) return true;
  std::vector<int> positions;
  for (int position : bundle_.SchedulePositions) {
    // Positions outside the handler's pages are dropped before the schedule run sees them.
    if (position >= 1 && position <= pages_.PageCount()) positions.push_back(position);
  }
  if (!positions.empty()) {
    // The schedule run starts new pages between its own sheets; its first sheet
    // needs one after the sheets before it.
    if (!NextPage()) return false;
    PartProgress part(*this);
    if (!PrintSchedulePages(pages_, positions, *canvas_, *target_, &part)) return false;
  }
  // Mesh pages follow whether or not any schedule page was printed.
  return PrintMeshPages();
}

bool BundlePrint::PrintMeshPages() {
  if (!Hooks.PrintMeshPage) return true;
  for (int index : bundle_.MeshPositions) {
    // Indices outside 1..Count are skipped without a sheet; the rest index MeshPages directly.
    if (index < 1 || index > meshPages_.Count) continue;
    if (!StartSheet()) return false;
    const std::string name =
        meshPages_.MeshPages[static_cast<std::size_t>(index)].Head.FortNo.str();
    if (!Hooks.PrintMeshPage(meshPages_, name, *canvas_, *target_)) return false;
  }
  return true;
}

bool BundlePrint::PrintBendList() {
  // Nothing is printed when the bend list has no pages, and no new page is started.
  if (!Choice.Has(BundlePart::BendList) || bundle_.BendList.PageCount() == 0) return true;
  if (!NextPage()) return false;
  PartProgress part(*this);
  // The marking is converted from Windows-1252 to UTF-8 for the bend-list run.
  return PrintBendListPages(bundle_.BendList, Cp1252ToUtf8(Header.Object),
                            Cp1252ToUtf8(Header.Date), *canvas_, *target_, &part);
}

}  // namespace koltra
