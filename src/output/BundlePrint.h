// The print run of a compiled bundle, on paper or into a PDF file: the contents
// sheets, the summary and product sheets, the shape sheet, the own shape definitions,
// the chosen schedule and mesh pages and the bend-list sheets, each part only when
// its box is checked. The caller owns the printer or PDF document (title, begin,
// end, also after a failure); the run draws the sheets and starts a new page before
// every sheet but the first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/ContentsBundle.h"
#include "output/LayoutSheet.h"

namespace koltra {

class Canvas;
class MeshPageHandler;
class PageHandler;
class PrintProgress;
struct PrintTarget;

// The parts of a run that other windows draw. A hook left empty leaves its sheets
// out of the run.
struct BundlePrintHooks {
  // Draws the definition sheet of own shape `index` (1..OwnTypeCount) under the
  // heading lines (Windows-1252) on the page the run has started. False ends the run.
  std::function<bool(int index, const std::vector<std::string>& headingLines, Canvas& canvas,
                     const PrintTarget& target)>
      PrintOwnType;
  // Draws the mesh schedule sheet of the mesh page named `name` (its schedule number,
  // Windows-1252) in `meshPages`, with the mesh picture in MeshPictureArea, on the
  // page the run has started. False ends the run.
  std::function<bool(const MeshPageHandler& meshPages, const std::string& name, Canvas& canvas,
                     const PrintTarget& target)>
      PrintMeshPage;
};

// Where the mesh picture goes on a mesh page of a bundle, in units (y up, the page
// top at 0): on paper from 15 % to 85 % of the page width and from (f + 0.23) to
// (0.66 + f) of its height below the top; in PDF to 80 % and from (f + 0.21) to
// (0.63 + f); f = |PrintTopMargin| / 2100.
PrintRect MeshPictureArea(const Canvas& canvas, const PrintTarget& target);

// The heading lines of the own shape definitions of a bundle (Windows-1252).
std::vector<std::string> OwnTypeHeadingLines(const ContentsHeader& header);

class BundlePrint {
 public:
  BundlePrint(const ContentsBundle& bundle, PageHandler& pages, const MeshPageHandler& meshPages);

  // The checked boxes, the marking (Object, Responsible, Date and the company rows;
  // PageText is set sheet by sheet) and the hooks for the parts drawn elsewhere.
  BundleChoice Choice;
  ContentsHeader Header;
  BundlePrintHooks Hooks;

  // "Koltra - " and the object (UTF-8), for the printer or PDF document.
  std::string DocumentTitle() const;
  // Every sheet of the run: the end of the progress bar.
  int SheetCount() const;

  // Prints the checked parts in order. Progress hears of every sheet (own shape
  // definitions one each) and is asked between sheets whether to stop. True when
  // every sheet was drawn; false when nothing was checked, when the run was
  // cancelled, or when a sheet failed (the sheets drawn before it stay).
  bool Run(Canvas& canvas, const PrintTarget& target, PrintProgress* progress = nullptr);

 private:
  class PartProgress;

  // Unless no sheet was started yet: asks whether to stop and starts a new page.
  // False when the run is to stop.
  bool NextPage();
  // NextPage, then counts the sheet and tells the progress.
  bool StartSheet();
  bool PrintCoverSheets();
  bool PrintOwnTypes();
  bool PrintChosenPages();
  bool PrintMeshPages();
  bool PrintBendList();

  const ContentsBundle& bundle_;
  PageHandler& pages_;
  const MeshPageHandler& meshPages_;

  // State of the run in progress.
  Canvas* canvas_ = nullptr;
  const PrintTarget* target_ = nullptr;
  PrintProgress* progress_ = nullptr;
  int sheetsStarted_ = 0;
  int sheetCount_ = 0;
};

}  // namespace koltra
