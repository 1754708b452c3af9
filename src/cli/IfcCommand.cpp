// The IFC export of a headless run: the model is the ifc room's; here only the file and
// the messages.
#include "IfcCommand.h"

#include "StderrMessages.h"
#include "core/AtomicFile.h"
#include "ifc/IfcExport.h"

namespace koltra::cli {

int WriteIfc(PageHandler& pages, const std::vector<int>& positions, const std::string& output) {
  if (pages.PageCount() == 0) {
    PrintError("dokumentet har inga sidor; ingen fil skrevs");
    return 1;
  }
  const IfcModel model = BuildIfcModel(pages, positions);
  if (!model.Problems.empty())
    PrintError("de här raderna exporterades inte:\n" + ProblemLines(model.Problems));
  if (model.Bars == 0) {
    PrintError("de valda sidorna har inga beräknade stänger; ingen fil skrevs");
    return 1;
  }
  std::string error;
  if (WriteFileAtomically(output, IfcFileText(model, FileHeadFor(output)), &error)) return 0;
  PrintError("kan inte skriva " + output + ": " + error);
  return 1;
}

}  // namespace koltra::cli
