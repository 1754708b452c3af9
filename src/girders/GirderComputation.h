// The computation of a lattice girder, step by step: the wave length of the
// diagonal fitted to the desired length, the rise of a curved girder, the length
// of the diagonal, the weights, the label and the check of producibility.
#pragma once

#include "girders/GirderModel.h"

namespace koltra {

// Every step below in order. True when each step succeeded and the girder can be
// made (CheckGirder).
bool ComputeGirder(Girder& girder);

// Fits whole waves of 195..205 mm (200 with a half step) to DesiredLength and
// sets WaveLength, NrWaveLengthes and ActualLength. A desired length below 300
// fails and changes nothing.
bool FitWaveLength(Girder& girder);
// Of the multiples of `b` on either side of `a` the nearer, the upper one on a
// tie. `b` must be above 0; otherwise `a` comes back.
int RoundToMultiple(int a, int b);
// ElevationMiddle from Radius and ActualLength.
bool CalcElevationMiddle(Girder& girder);
// The cut length of the diagonal: one leg per half wave, each the slope over the
// height plus 23 mm.
bool CalcDiagonalLength(Girder& girder);
// The bars' lengths and weights and GirderWeight; 0 when a bar has no weight.
bool CalcGirderWeights(Girder& girder);
// Designation, e.g. "SB 5000 868-150" or "SBE 5100 84+8-200VT".
bool MakeGirderLabel(Girder& girder);
// Whether the girder can be made as it stands.
bool CheckGirder(const Girder& girder);

}  // namespace koltra
