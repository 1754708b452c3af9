// The girder window's computed values as texts.
#include "girders/GirderReadout.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace koltra {
namespace {

const char* const kUnknown = "***";
const char* const kNone = "-";

// A weight or a length in kg or mm: its three decimals, or "-" when there is none.
ShownValue Amount(double value) {
  // Zero or negative means nothing was computed: "-", marked not fine.
  if (value > 0) return {ThreeDecimals(value), true};
  return {kNone, false};
}

ShownValue Count(int value) {
  if (value >= 1) return {std::to_string(value), true};
  return {kNone, false};
}

ShownValue Elevation(int rise) {
  if (rise > 0) return {std::to_string(rise), true};
  // A rise of 0 shows "-" and any negative rise shows "***"; both stay marked fine.
  return {rise == 0 ? kNone : kUnknown, true};
}

}  // namespace

std::string ThreeDecimals(double value) {
  if (!std::isfinite(value)) return kUnknown;
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  std::string shown(text);
  // "%.3f" always prints a point, so the stripping stops there at worst and leaves the integer
  // part whole: 204 gives "204.000", then "204.", then "204".
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  // A tiny negative such as -0.0001 prints "-0.000" and would otherwise end as "-0".
  if (shown == "-0") shown = "0";
  return shown;
}

GirderReadout ReadoutOf(const Girder& girder) {
  GirderReadout shown;
  if (girder.ActualLength < 1) {
    shown.ActualLength = {kUnknown, false};
  } else {
    // The length is fine only when fitting met the desired length, the same rule CheckGirder
    // applies.
    shown.ActualLength = {std::to_string(girder.ActualLength),
                          girder.ActualLength == girder.DesiredLength};
  }
  shown.ElevationMiddle = Elevation(girder.ElevationMiddle);
  shown.TopWeight = Amount(girder.TopBar.Weight);
  shown.DiagonalWeight = Amount(girder.DiagonalBar.Weight);
  shown.BottomWeight = Amount(girder.BottomBar.Weight);
  shown.DiagonalLength = Count(girder.DiagonalBar.Length);
  shown.WaveLength = Amount(girder.DiagonalBar.WaveLength);
  shown.NrWaves = Count(girder.DiagonalBar.NrWaveLengthes);
  if (girder.GirderWeight > 0) {
    shown.UnitWeight = {ThreeDecimals(girder.GirderWeight), true};
    // For example, 3 girders of 10.5 kg give "31.5".
    shown.TotalWeight = {ThreeDecimals(girder.NrGirders * girder.GirderWeight), true};
  } else {
    // Without a girder weight, both values show as not computed and not fine.
    shown.UnitWeight = {"***.**", false};
    shown.TotalWeight = {"***.**", false};
  }
  return shown;
}

}  // namespace koltra
