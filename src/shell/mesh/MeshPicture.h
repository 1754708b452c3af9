// The picture box of the mesh editor and the fast-mesh dialog: a white panel showing
// the scaled picture of one mesh (wires in their group colours, sizes and chains),
// drawn through the printed forms' canvas whenever it is painted.
#pragma once

#include <QWidget>
#include <memory>

#include "mesh/MeshFormat.h"

namespace koltra {

class TFrame2DGraph_Mesh;

class TMeshPicture : public QWidget {
 public:
  explicit TMeshPicture(QWidget* parent = nullptr);
  ~TMeshPicture() override;

  // The wires of `mesh` (none when they cannot be computed), repainted.
  void SetMesh(const TMeshFormat_B2A& mesh);
  void SetCoordinates(const TMeshCoordinates& coords);
  // No wires: the box shows white.
  void ClearPicture();

  const TFrame2DGraph_Mesh& Graph() const { return *graph_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<TFrame2DGraph_Mesh> graph_;
};

}  // namespace koltra
