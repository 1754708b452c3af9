// The picture box of the mesh editor and the fast-mesh dialog: a white panel showing
// the scaled picture of one mesh (wires in their group colours, sizes and chains),
// drawn through the printed forms' canvas whenever it is painted.
#pragma once

#include <QWidget>
#include <memory>

#include "mesh/MeshRecord.h"

namespace koltra {

class MeshDiagram;

class MeshPicture : public QWidget {
 public:
  explicit MeshPicture(QWidget* parent = nullptr);
  ~MeshPicture() override;

  // The wires of `mesh` (none when they cannot be computed), repainted.
  void SetMesh(const MeshRecord& mesh);
  void SetCoordinates(const MeshCoordinates& coords);
  // No wires: the box shows white.
  void ClearPicture();

  const MeshDiagram& Graph() const { return *graph_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<MeshDiagram> graph_;
};

}  // namespace koltra
