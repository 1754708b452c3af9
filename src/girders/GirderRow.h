// A lattice girder and its schedule row (Type "SB" for a double girder, "SBE"
// for a single one): reading the girder's inputs from a row and writing the
// computed girder back.
#pragma once

#include "core/ScheduleRecords.h"
#include "girders/GirderModel.h"

namespace koltra {

// The girder's inputs from `row`; the computed values are left to
// ComputeGirder. An empty row gives the defaults.
bool RowToGirder(const ScheduleRow& row, Girder& girder);
// Writes the girder into `row` (texts cut to the field widths) and makes it a
// girder row, valid when the girder weighs something and has its desired length.
bool GirderToRow(const Girder& girder, ScheduleRow& row);

}  // namespace koltra
