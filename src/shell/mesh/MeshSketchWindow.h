// The window "Armeringsnät" of the mesh editor's "Skiss": where the end dimensions
// f11 ... f42 of a mesh lie and how a hook turns to side 1 or 2, the same sketch the
// printed mesh form carries, scaled to the window. Shown beside the editor, not
// modally, so the sketch stays in sight while the dimensions are typed; "Stäng" or
// Esc closes it.
#pragma once

#include <QDialog>

class QPushButton;
class QWidget;

namespace koltra {

class MeshSketchWindow : public QDialog {
  Q_OBJECT

 public:
  explicit MeshSketchWindow(QWidget* parent = nullptr);

  // Shows the window in front.
  void ShowSketch();

  QWidget* Picture() const { return picture_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  QWidget* picture_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace koltra
