// Printing mesh pages: each chosen page is prepared (copied, linked to its carrier,
// calculated, the company rows put into its head) and drawn as one mesh form with the
// mesh picture in the sheet's middle, on paper or into a PDF file; or the picture alone
// as a drawing on a whole sheet. The caller owns the printer or PDF document (title,
// begin, end); these functions draw the sheets and start a new page between them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "document/MeshPageHandler.h"

namespace koltra {

class Canvas;
class PrintProgress;
class SettingValues;
struct PrintTarget;

// Titles of the printer or PDF documents (UTF-8): mesh forms, and a mesh drawing.
inline constexpr std::string_view kMeshFormPrintTitle = "Koltra - NÄTBLANKETT";
inline constexpr std::string_view kMeshDrawingPrintTitle = "Koltra - NÄTRITNING";

// The company name, street, postal address and telephone of `settings` as the head's
// four company lines.
void PutMeshCompanyRows(MeshPageHead& head, const SettingValues& settings);

// A copy of the page named `name` made ready for printing: its carrier's wires taken in
// (`linkedPage` then names the carrier, else it is empty), calculated, and the company
// rows of `settings` in its head. The store is not changed. False when no page has
// that name.
bool PrepareMeshPage(const MeshPageHandler& meshPages, std::string_view name,
                     const SettingValues& settings, MeshPage& page, std::string& linkedPage);

// One sheet: the mesh form of `page`, then its picture in the middle of the sheet (on
// paper without a frame, in a PDF file framed with the mark and the weight).
void PrintMeshSheet(const MeshPage& page, std::string_view linkedPage, Canvas& canvas,
                    const PrintTarget& target);

// The picture of `mesh` alone, framed, on the whole sheet.
void PrintMeshDrawing(const MeshRecord& mesh, Canvas& canvas, const PrintTarget& target);

// Prints one sheet per name (a mesh page's schedule number, Windows-1252), in the order
// given, with the process-wide company values; names of no page are skipped. True when
// every chosen sheet was drawn; false when none was chosen, when the run was cancelled
// or when a sheet failed (the sheets drawn before it stay).
bool PrintMeshPages(const MeshPageHandler& meshPages, const std::vector<std::string>& names,
                    Canvas& canvas, const PrintTarget& target, PrintProgress* progress = nullptr);

}  // namespace koltra
