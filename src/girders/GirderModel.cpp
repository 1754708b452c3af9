// The defaults of a new lattice girder.
#include "girders/GirderModel.h"

namespace koltra {

bool GirderDefaults(Girder& girder) {
  // Resetting first clears the weights, label, options and computed values a previous girder left,
  // so only the fields below differ from the struct's own defaults.
  girder = Girder{};
  girder.NrGirders = 1;
  girder.GirderType = kGirderDouble;
  girder.Height = 150;
  girder.DesiredLength = 5000;
  girder.DesiredWidth = 85;
  girder.DiagonalBar.SteelGrade = kDiagonalGrade;
  girder.DiagonalBar.Dimension = 6;
  girder.TopBar.SteelGrade = "Ps500";
  girder.TopBar.Dimension = 8;
  girder.BottomBar.SteelGrade = "Ps500";
  girder.BottomBar.Dimension = 8;
  return true;
}

}  // namespace koltra
