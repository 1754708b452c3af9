// The computed bars of chosen pages as a building model: an IFC4 (ADD2 TC1) file in the
// STEP physical file format. A project (named by the first page's project number and
// object lines, millimetres, kilograms and degrees) with a site, a building and a
// storey; one element assembly per page with bars, named by its schedule number; per
// exported bar a reinforcing bar type (shape code, the code's measures as bending
// parameters, diameter, cross-section area, cut length, steel grade as its material and
// a swept disk along the bar's centre line of straight legs and arcs) and one
// reinforcing bar of that type with the mark as its tag and the count, length and
// weight as quantities. The bars are those the bending-shop exports take, as the
// document holds them; nothing is computed again.
#pragma once

#include <string>
#include <vector>

#include "output/ExportRows.h"
#include "shapes/Vector3.h"

namespace koltra {

class PageHandler;

// A bar's centre line in its own coordinates (mm): points, and segments over them
// (1-based indexes as the file writes them), a straight line over two points or an
// arc through three.
struct CentreLine {
  struct Segment {
    bool Arc = false;
    std::vector<int> Points;  // two for a line, start, middle and end for an arc
  };
  std::vector<Vector3> Points;
  std::vector<Segment> Segments;
  double Length = 0.0;  // along the straight parts and arcs
};

// The centre line of the bar of `row`: the legs and bends of its BF2D record, its last
// leg taking up what the outline leaves of the cut length (a bar bent from its start),
// unless that is more than a tenth of it. False when the record gives no line that a
// solid can follow (no parts, values that are not finite).
bool BarCentreLine(const ExportRow& row, CentreLine& line);

// The bending parameters of a bar: the measures its shape code is made of (a..g, x, y,
// the angles v, s, t, u and the radius R, in that order), each a length in mm or an
// angle in degrees; for a code the catalogue does not know, every measure that is not 0.
struct BendingParameter {
  char Measure = 'a';
  bool Angle = false;
  double Value = 0.0;
};
std::vector<BendingParameter> BendingParametersOf(const ExportRow& row);

// What the file's head says: its name and the time it was written ("2026-01-31T12:00:00").
struct IfcFileHead {
  std::string Name;  // UTF-8
  std::string Timestamp;
};

// The head of a file written now to `path`: its name without folders, the time in UTC.
IfcFileHead FileHeadFor(const std::string& path);

struct IfcModel {
  std::string Data;  // the entities of the file's data section, one a line
  int Bars = 0;      // reinforcing bars in it; no file is written without any
  // The rows that were not written and why: those the bar collection left out and those
  // whose outline gives no centre line.
  std::vector<ExportProblem> Problems;
};

// The model of the bars of the pages at `positions` (in that order), as CollectBarRows
// takes them. The pages are not changed.
IfcModel BuildIfcModel(PageHandler& pages, const std::vector<int>& positions);

// The whole file of `model` under `head`.
std::string IfcFileText(const IfcModel& model, const IfcFileHead& head);

}  // namespace koltra
