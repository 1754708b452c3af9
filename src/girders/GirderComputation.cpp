// The steps of the girder computation.
#include "girders/GirderComputation.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <numbers>
#include <string>

#include "girders/DiameterCode.h"
#include "girders/GirderWeights.h"

namespace koltra {
namespace {

constexpr int kShortestGirder = 300;
constexpr int kHalfStepWave = 200;
constexpr int kShortestWave = 195;
constexpr int kLongestWave = 205;
constexpr double kLegAllowance = 23.0;  // mm added to each leg of the diagonal
constexpr double kWaveInset = 20.0;     // mm of each half wave that does not slope

// Rounds half to even and keeps the result within int, whatever the input.
int RoundToInt(double value) {
  // NaN has no integer, so it reads as 0; infinities fall into the clamps below.
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}

int ClampToInt(std::int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// With a half step the girder is an odd number of 100 mm half waves: the odd
// count whose length is nearest to the desired one, the longer on a tie.
void FitHalfSteps(Girder& girder) {
  const std::int64_t length = girder.DesiredLength;
  // Worked: 5050 gives 50.5, rounded to the even 50; 4900 and 5100 lie 150 and 50 away, so 51 half
  // waves make 5100. For 5000, 4900 and 5100 tie at 100, so it also becomes 51.
  std::int64_t halves = RoundToInt(static_cast<double>(length) / 100.0);
  if (halves % 2 == 0) {
    const std::int64_t below = std::llabs((halves - 1) * 100 - length);
    const std::int64_t above = std::llabs((halves + 1) * 100 - length);
    halves = above <= below ? halves + 1 : halves - 1;
  }
  girder.DiagonalBar.WaveLength = kHalfStepWave;
  // Integer division: 51 half waves are 25 whole waves, and CalcDiagonalLength adds the odd half
  // as one more leg.
  girder.DiagonalBar.NrWaveLengthes = ClampToInt(halves / 2);
  girder.ActualLength = ClampToInt(halves * 100);
}

// Without a half step: as few waves as keep each within 205 mm; when they come
// out shorter than 195 mm, the nearer of whole 195 and whole 205 mm waves.
void FitWholeWaves(Girder& girder) {
  const int length = girder.DesiredLength;
  GirderDiagonal& diagonal = girder.DiagonalBar;
  // A whole number of 200 mm waves is met exactly, e.g. 5000 as 25 waves.
  if (length % kHalfStepWave == 0) {
    diagonal.WaveLength = kHalfStepWave;
    diagonal.NrWaveLengthes = length / kHalfStepWave;
    girder.ActualLength = length;
    return;
  }
  // The ceiling of length / 205, taken in 64 bits so that adding 204 cannot overflow. For 5100
  // that is 25 waves of 204 mm, which give back 5100.
  const std::int64_t waves = (static_cast<std::int64_t>(length) + kLongestWave - 1) / kLongestWave;
  const double wave = static_cast<double>(length) / static_cast<double>(waves);
  if (wave >= kShortestWave) {
    diagonal.WaveLength = wave;
    diagonal.NrWaveLengthes = RoundToInt(length / wave);
    girder.ActualLength = RoundToInt(diagonal.NrWaveLengthes * wave);
    return;
  }
  // Worked: 300 gives 2 waves of 150 mm, too short. Rounding 300 gives 390 by 195 and 205 by 205,
  // 90 and 95 away, so it becomes 390 in two 195 mm waves. CheckGirder then rejects that.
  const int by195 = RoundToMultiple(length, kShortestWave);
  const int by205 = RoundToMultiple(length, kLongestWave);
  const bool take205 = std::llabs(static_cast<std::int64_t>(by195) - length) >=
                       std::llabs(static_cast<std::int64_t>(by205) - length);
  const int waveLength = take205 ? kLongestWave : kShortestWave;
  girder.ActualLength = take205 ? by205 : by195;
  diagonal.WaveLength = waveLength;
  diagonal.NrWaveLengthes = RoundToInt(static_cast<double>(girder.ActualLength) / waveLength);
}

// Each bar's share of the girder's weight, kg.
double BarWeight(int length, const std::string& grade, int code) {
  // The length in mm is divided by 1000, so the unit weight is taken per metre.
  return length * GirderUnitWeight(grade, code) / 1000.0;
}

}  // namespace

bool ComputeGirder(Girder& girder) {
  try {
    // Each step stands before `&& ok`, so it still runs after an earlier one failed. A failed
    // FitWaveLength leaves the wave fields as they were for the later steps.
    bool ok = FitWaveLength(girder);
    ok = CalcElevationMiddle(girder) && ok;
    ok = CalcDiagonalLength(girder) && ok;
    ok = CalcGirderWeights(girder) && ok;
    ok = MakeGirderLabel(girder) && ok;
    return CheckGirder(girder) && ok;
  } catch (const std::exception&) {
    return false;
  }
}

bool FitWaveLength(Girder& girder) {
  if (girder.DesiredLength < kShortestGirder) return false;
  if (girder.HalfStep) {
    FitHalfSteps(girder);
  } else {
    FitWholeWaves(girder);
  }
  return true;
}

int RoundToMultiple(int a, int b) {
  if (b <= 0) return a;
  // With floor, negative values round down too: -10 by 195 lies between -195 and 0 and goes to 0.
  const std::int64_t below = static_cast<std::int64_t>(std::floor(static_cast<double>(a) / b)) * b;
  const std::int64_t above = below + b;
  // The upper multiple wins a tie: 300 by 200 gives 400.
  return ClampToInt(above - a <= a - below ? above : below);
}

bool CalcElevationMiddle(Girder& girder) {
  const double radius = girder.Radius;
  const double length = girder.ActualLength;
  if (radius < 1 || length < 1) {
    girder.ElevationMiddle = 0;
  } else if (std::numbers::pi * radius > length) {
    // The arc spans length / radius radians, and its middle rises radius × (1 − cos of half that).
    // Radius 10000 and length 5000 give 10000 × (1 − cos 0.25) ≈ 310.9, so 311.
    girder.ElevationMiddle = RoundToInt(radius * (1.0 - std::cos(length / radius / 2.0)));
  } else {
    girder.ElevationMiddle = -1;  // the girder would bend more than half a circle
  }
  return true;
}

bool CalcDiagonalLength(Girder& girder) {
  GirderDiagonal& diagonal = girder.DiagonalBar;
  // The run is half a wave less the flat inset. Defaults: run 80 and height 150 give a leg of 170,
  // plus 23 is 193, times 50 legs is 9650 mm.
  const double run = diagonal.WaveLength / 2.0 - kWaveInset;
  const double height = girder.Height;
  const double leg = std::sqrt(run * run + height * height);
  const double legs = 2.0 * diagonal.NrWaveLengthes + (girder.HalfStep ? 1.0 : 0.0);
  diagonal.Length = RoundToInt((leg + kLegAllowance) * legs);
  return true;
}

bool CalcGirderWeights(Girder& girder) {
  GirderBar& top = girder.TopBar;
  GirderBar& bottom = girder.BottomBar;
  GirderDiagonal& diagonal = girder.DiagonalBar;
  top.Length = girder.ActualLength;
  top.Weight = BarWeight(top.Length, top.SteelGrade, top.Dimension);
  bottom.Length = girder.ActualLength;
  bottom.Weight = BarWeight(bottom.Length, bottom.SteelGrade, bottom.Dimension);
  diagonal.Weight = BarWeight(diagonal.Length, diagonal.SteelGrade, diagonal.Dimension);
  // If any bar lacks weight, the girder gets none, and ReadoutOf then shows "***.**".
  if (top.Weight > 0.001 && bottom.Weight > 0.01 && diagonal.Weight > 0.01) {
    // A double girder doubles its bottom and diagonal bars but keeps one top bar.
    const double twin = girder.IsSingle() ? 1.0 : 2.0;
    girder.GirderWeight = top.Weight + twin * (bottom.Weight + diagonal.Weight);
  } else {
    girder.GirderWeight = 0.0;
  }
  return true;
}

bool MakeGirderLabel(Girder& girder) {
  // The defaults give "SB 5000 868-150". Code 45 adds "4+", and option letters follow the height
  // in the order V, S, T, U.
  std::string label = girder.IsSingle() ? "SBE " : "SB ";
  label += std::to_string(girder.ActualLength) + " ";
  label += DiameterCodeLabelText(girder.TopBar.Dimension);
  label += DiameterCodeLabelText(girder.DiagonalBar.Dimension);
  label += DiameterCodeLabelText(girder.BottomBar.Dimension);
  label += '-';
  label += std::to_string(girder.Height);
  if (girder.HeatTreat) label += "V";
  if (girder.Paint) label += "S";
  if (girder.HalfStep) label += "T";
  if (girder.EvenTop) label += "U";
  girder.Designation = label;
  return true;
}

bool CheckGirder(const Girder& girder) {
  if (girder.NrGirders <= 0) return false;
  if (girder.GirderType != kGirderSingle && girder.GirderType != kGirderDouble) return false;
  if (girder.Height < 60 || girder.Height > 300) return false;
  if (girder.DesiredLength < kShortestGirder) return false;
  // A 5050 girder with a half step fits 5100, so it fails here.
  if (girder.DesiredLength != girder.ActualLength) return false;
  // A radius of at most length / π would bend the girder half a circle or more, the limit
  // CalcElevationMiddle marks with -1.
  if (girder.Radius != 0 && girder.Radius <= girder.DesiredLength / std::numbers::pi) return false;
  const GirderDiagonal& diagonal = girder.DiagonalBar;
  // Each bar's grade and diameter must give a unit weight above 0.001.
  if (GirderUnitWeight(diagonal.SteelGrade, diagonal.Dimension) <= 0.001) return false;
  if (GirderUnitWeight(girder.TopBar.SteelGrade, girder.TopBar.Dimension) <= 0.001) return false;
  return GirderUnitWeight(girder.BottomBar.SteelGrade, girder.BottomBar.Dimension) > 0.001;
}

}  // namespace koltra
