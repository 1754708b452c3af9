// The scaled picture of one welded mesh: its wires in their group colours (black on
// paper), hooks, the overall dimensions and the dimension chains of the cross wires,
// of the longitudinal spans and of the longitudinal wires, optionally in a frame with
// the mesh mark and its weight. It draws on any Canvas: the editor's picture box, a
// printer page or a PDF page.
//
// The drawing rectangle is in canvas units with y upwards (Top above Bottom); on the
// screen one unit is one pixel, on a sheet 0.1 mm.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mesh/MeshRecord.h"
#include "output/Canvas.h"
#include "output/LayoutSheet.h"

namespace koltra {

// Line lengths and pen widths of the picture, in canvas units.
struct MeshGraphMetrics {
  int TickLength = 15;    // end ticks of the overall dimension lines
  int TickHalfWidth = 3;  // half the slash drawn over each end
  int DimensionPen = 1;
  int WirePen = 2;  // doubled for groups of double wires
  int FramePen = 2;
};

// One label of a dimension chain: the text and the stretch (mm along the mesh) it
// stands on.
struct MeshChainLabel {
  std::string Text;
  int From = 0;
  int To = 0;
};

class MeshDiagram {
 public:
  // Scale meaning "nothing drawn yet": the picture stays empty until a usable scale.
  static constexpr double kNoScale = 1000.0;

  MeshDiagram();
  ~MeshDiagram();
  MeshDiagram(const MeshDiagram&) = delete;
  MeshDiagram& operator=(const MeshDiagram&) = delete;

  // Keeps a copy of the wire segments.
  void SetCoordinates(const MeshCoordinates& coords);
  // The wire segments of `mesh`; empty segments when they cannot be computed.
  void SetMesh(const MeshRecord& mesh);
  // No wires: the picture draws at most its frame.
  void ClearCoordinates();
  const MeshCoordinates& Coordinates() const { return *coords_; }

  // Screen or sheet metrics and colours. With reset: scale kNoScale and no rectangle.
  void SetTarget(bool reset, bool printing);
  // The drawing rectangle from fractions of the canvas page (its whole paint box on a
  // screen): left := left × width, right := (1 - right) × width, likewise from the top.
  void SetMargins(const Canvas& canvas, bool drawFrame, double right, double left, double bottom,
                  double top);
  // Draws the picture into the rectangle.
  void Draw(Canvas& canvas);

  // The chain labels as Draw places them, for the cross wires (along the length) and
  // the longitudinal wires (across the width).
  std::vector<MeshChainLabel> CrossChain() const;
  std::vector<MeshChainLabel> LongChain() const;
  // The distinct (start, end) stretches of the longitudinal groups, at most four.
  std::vector<MeshChainLabel> LongSpans() const;

  bool Printing = false;
  bool DrawFrame = false;
  PrintRect Rect;
  double Scale = kNoScale;  // canvas units per millimetre of the mesh
  int MeshWidth = 0;        // mm across (y)
  int MeshLength = 0;       // mm along (x)
  MeshGraphMetrics Metrics;

 private:
  // Canvas height of a font of `points` on this target.
  int FontHeight(int points) const;
  void SetFontSize(Canvas& canvas, int points, int angle = 0) const;
  int MapX(double x) const;
  int MapY(double y) const;
  bool ComputeScale();

  void DrawFrameAndTitle(Canvas& canvas, int textHeight);
  void DrawWires(Canvas& canvas);
  void DrawGroup(Canvas& canvas, const MeshBarCoordinates& group, CanvasColor colour, bool cross);
  void DrawOverallDimensions(Canvas& canvas, int textHeight);
  void DrawCrossChain(Canvas& canvas, int textHeight);
  void DrawSpanChains(Canvas& canvas, int textHeight);
  void DrawLongChain(Canvas& canvas, int textHeight);
  void DrawTick(Canvas& canvas, int x, int y, bool vertical);

  std::unique_ptr<MeshCoordinates> coords_;
  int titleBottom_ = 0;  // lower edge of the frame's title line, or the rectangle's top
};

}  // namespace koltra
