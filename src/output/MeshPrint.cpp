// Preparing mesh pages for print and running the sheets of a print or PDF run.
#include "output/MeshPrint.h"

#include <cmath>
#include <memory>

#include "core/Settings.h"
#include "mesh/MeshRules.h"
#include "output/Canvas.h"
#include "output/MeshDiagram.h"
#include "output/MeshSheet.h"
#include "output/PrintTarget.h"
#include "output/SchedulePrint.h"

namespace koltra {
namespace {

// The picture's place on a sheet, as fractions of the page: the top margin setting
// moves it down with the form above it.
struct PictureMargins {
  double Right, Left, Bottom, Top;
};

PictureMargins SheetPictureMargins(const PrintTarget& target) {
  const double m = std::abs(target.PrintTopMargin) / 2100.0;
  if (target.Kind == PrintTargetKind::Pdf) return {0.20, 0.15, 0.37 - m, 0.21 + m};
  return {0.15, 0.15, 0.34 - m, 0.23 + m};
}

}  // namespace

void PutMeshCompanyRows(MeshPageHead& head, const SettingValues& settings) {
  PutCompanyRows(head, settings);
}

bool PrepareMeshPage(const MeshPageHandler& meshPages, std::string_view name,
                     const SettingValues& settings, MeshPage& page, std::string& linkedPage) {
  linkedPage.clear();
  if (!meshPages.GetMeshPage(name, page)) return false;
  const std::string carrier = MeshPageHandler::LinkedName(page);
  // A carrier that is missing is not looked for: a print run asks nothing in its midst,
  // and the page prints with its own wires.
  const bool carrierMissing = !carrier.empty() && meshPages.IndexOf(carrier) < 0;
  if (!carrierMissing && meshPages.ResolveLink(page)) linkedPage = carrier;
  TheMeshRules().Calculate(page.Mesh);
  PutMeshCompanyRows(page.Head, settings);
  return true;
}

void PrintMeshSheet(const MeshPage& page, std::string_view linkedPage, Canvas& canvas,
                    const PrintTarget& target) {
  {
    MeshSheet form(target);
    form.SetupCanvas(0, 0, 0, 0, true, canvas);
    form.SetPage(page, linkedPage);
    form.PrintPage();
  }
  const bool pdf = target.Kind == PrintTargetKind::Pdf;
  const PictureMargins margins = SheetPictureMargins(target);
  MeshDiagram picture;
  picture.SetMesh(page.Mesh);
  picture.SetTarget(true, true);
  picture.SetMargins(canvas, pdf, margins.Right, margins.Left, margins.Bottom, margins.Top);
  picture.Draw(canvas);
}

void PrintMeshDrawing(const MeshRecord& mesh, Canvas& canvas, const PrintTarget&) {
  MeshDiagram picture;
  picture.SetMesh(mesh);
  picture.SetTarget(true, true);
  picture.SetMargins(canvas, true, 0, 0, 0, 0);
  picture.Draw(canvas);
}

bool PrintMeshPages(const MeshPageHandler& meshPages, const std::vector<std::string>& names,
                    Canvas& canvas, const PrintTarget& target, PrintProgress* progress) {
  std::vector<std::string> chosen;
  for (const std::string& name : names) {
    if (meshPages.IndexOf(name) > 0) chosen.push_back(name);
  }
  const SettingValues& settings = Settings();
  auto page = std::make_unique<MeshPage>();
  return RunSheets(static_cast<int>(chosen.size()), canvas, progress, [&](int sheet) {
    std::string linkedPage;
    if (!PrepareMeshPage(meshPages, chosen[static_cast<std::size_t>(sheet - 1)], settings, *page,
                         linkedPage))
      return false;
    PrintMeshSheet(*page, linkedPage, canvas, target);
    return true;
  });
}

}  // namespace koltra
