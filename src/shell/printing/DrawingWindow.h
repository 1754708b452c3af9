// The drawing window "Ritning": one schedule row as a dimensioned drawing of its bent
// bar, which the user zooms, drags, turns, scales and annotates, and prints or saves
// as a PDF file. Screen, printer and PDF are drawn by the same steps through the
// drawing form; on paper the drawing stands on the row's sheet.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "shapes/EngineRow.h"
#include "shell/printing/PrintPreview.h"
#include "shell/printing/PrintTargets.h"

class QCheckBox;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QSpinBox;
class QToolButton;

namespace koltra {

class Canvas;
class SettingsStore;
class BarDrawing;
class DrawingSheet;
class UserMessages;
struct PrintTarget;
struct RowDrawingOptions;

class DrawingWindow : public QDialog, public AsksForPrintTargets {
  Q_OBJECT

 public:
  // The name the window's placement is kept under in the settings store.
  static constexpr const char* kPlacementName = "CompDrawingForm";

  static constexpr int kMinZoom = 8;
  static constexpr int kMaxZoom = 256;
  static constexpr int kStartZoom = 32;  // the paint area is the window's size
  // Where the bar stands on the sheet at the start (mm), and a click's move.
  static constexpr int kStartOffsetX = 25;
  static constexpr int kStartOffsetY = 40;
  static constexpr int kOffsetStep = 5;
  // The arrow keys move the drawing by these many pixels at zoom 32 (with Ctrl the
  // larger), in proportion at other zooms.
  static constexpr int kKeyStep = 50;
  static constexpr int kCtrlKeyStep = 200;
  // Ctrl with the print key prints, Ctrl with the reset key resets; the zoom keys
  // zoom, with or without Ctrl.
  static constexpr int kPrintKey = Qt::Key_P;
  static constexpr int kResetKey = Qt::Key_R;
  static constexpr int kZoomInKey = Qt::Key_Plus;
  static constexpr int kZoomOutKey = Qt::Key_Minus;
  // "TextStorlek": its start, step and bounds.
  static constexpr int kStartTextSize = 40;
  static constexpr int kTextSizeStep = 10;
  static constexpr int kMinTextSize = 10;
  static constexpr int kMaxTextSize = 500;
  // The bar's scale (sheet mm per bar mm) stays within these.
  static constexpr double kMinBarScale = 0.01;
  static constexpr double kMaxBarScale = 10.0;

  explicit DrawingWindow(UserMessages& messages, SettingsStore* store = nullptr,
                         QWidget* parent = nullptr);

  // The row to draw, as the engine computed it, and its number of bars (above 0 the
  // mark gets a label); the window repaints. The bar's scale starts from the
  // standard scale again.
  void SetRow(const EngineRow& row, int barCount = 0);
  // SetRow, then shows the window and brings it to the front.
  void ShowRow(const EngineRow& row, int barCount = 0);
  const EngineRow& Row() const { return row_; }

  // Dimensions named by their letters instead of their values.
  void SetUseLetters(bool on);
  bool UseLetters() const { return useLetters_; }
  // The paper of the drawing (DrawingSheet::PaperMode; 2 is the large paper).
  void SetPaperMode(int mode);
  int PaperMode() const { return paperMode_; }
  // The print colours (white paper) on the screen instead of the dark background.
  void SetPrintColours(bool on);
  bool PrintColours() const { return printColours_; }

  // --- commands ---
  void ZoomIn();   // "Zoom in": doubles the zoom while it is below 256
  void ZoomOut();  // "Zoom out": halves it while it is above 8
  // "Reset drawing": zoom, place, scale, rotation and offsets as at the start; the
  // free text, the developed length and the text size stay.
  void ResetDrawing();
  void ScaleUp();    // "Skala" up: to the next larger scale the sheet shows
  void ScaleDown();  // "Skala" down: 5 % smaller
  // "Lodrätt" and "Vågrätt": the bar moves kOffsetStep mm on the sheet.
  void MoveBarUp();
  void MoveBarDown();
  void MoveBarLeft();
  void MoveBarRight();
  // Moves the whole drawing on the paint area by (dx, dy) pixels.
  void MoveDrawing(int dx, int dy);
  // "Print drawing": the print dialog, then the sheet on the printer, landscape,
  // titled "Koltra ritning". False when cancelled or the printer failed.
  bool Print();
  // "Förhandsgranska": the sheet Print would print, in the preview; printing from it
  // runs Print. False unless printed from the preview.
  bool Preview();
  // "PDF": the save dialog, then the sheet into the file, titled "Koltra - Ritning".
  // False when cancelled or the file could not be written.
  bool SaveAsPdf();
  // What closing does: no free text, "Måttsätt utbredning" off, rotation 0, the
  // start offsets; the text size stays.
  void EndDrawing();

  // --- state ---
  int Zoom() const { return zoom_; }
  QPoint Origin() const { return origin_; }
  // The bar's scale as the user set it; 0 while the standard scale is used.
  double ChosenScale() const { return barScale_; }
  // The scale of the last drawing painted (0 before any).
  double DrawnScale() const { return drawnScale_; }
  int OffsetX() const { return offsetX_; }
  int OffsetY() const { return offsetY_; }
  int Rotation() const;
  bool DevelopedLength() const;
  // The "Fritext" lines, trailing empty lines left out.
  QStringList FreeTextLines() const;
  // Units per pixel of the paint area at the current zoom.
  int UnitsPerPixel() const;

  // Draws what the paint area shows, all but the background, on a window `canvas`
  // of width × height pixels. False when the bar could not be drawn.
  bool PaintWindow(Canvas& canvas, int width, int height);
  // Draws the row's sheet with the bar on a printer or PDF page. False when the bar
  // could not be drawn (the sheet is drawn all the same).
  bool PaintSheet(Canvas& canvas, const PrintTarget& target);

  // --- controls ---
  QWidget* PaintArea() const { return paintArea_; }
  QToolButton* PrintButton() const { return print_; }
  QToolButton* PdfButton() const { return pdf_; }
  QToolButton* PreviewButton() const { return preview_; }
  QToolButton* ZoomInButton() const { return zoomIn_; }
  QToolButton* ZoomOutButton() const { return zoomOut_; }
  QToolButton* ResetButton() const { return reset_; }
  QSpinBox* RotationEdit() const { return rotation_; }
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }
  QToolButton* LeftButton() const { return left_; }
  QToolButton* RightButton() const { return right_; }
  QToolButton* ScaleUpButton() const { return scaleUp_; }
  QToolButton* ScaleDownButton() const { return scaleDown_; }
  QSpinBox* TextSizeEdit() const { return textSize_; }
  QCheckBox* DevelopedLengthBox() const { return developed_; }
  QPlainTextEdit* FreeTextEdit() const { return freeText_; }

  // Every way of closing ends here.
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void SetZoom(int zoom);
  int PaintSize(int width, int height) const;
  int PageExtent() const;
  RowDrawingOptions Options() const;
  // The drawing window's own additions to the bar: the developed length, the note of
  // an arc shape and, on the screen, the free text lines.
  void DrawAdditions(DrawingSheet& form, const BarDrawing& drawing, bool drawn,
                     bool onScreen) const;
  void PaintOnArea(QPainter& painter);
  bool PaintAreaEvent(QEvent* event);
  void Repaint();
  // The paper and title of the printed sheet.
  SheetSetup PrintSetup() const;

  UserMessages& messages_;
  SettingsStore* store_ = nullptr;
  EngineRow row_;
  int barCount_ = 0;
  int zoom_ = kStartZoom;
  QPoint origin_;     // the page's top-left corner on the paint area, pixels
  QPoint dragStart_;  // the last mouse position of a drag
  bool dragging_ = false;
  double barScale_ = 0.0;
  double drawnScale_ = 0.0;
  int offsetX_ = kStartOffsetX;
  int offsetY_ = kStartOffsetY;
  bool useLetters_ = false;
  int paperMode_ = 0;
  bool printColours_ = false;

  QWidget* paintArea_ = nullptr;
  QToolButton* print_ = nullptr;
  QToolButton* pdf_ = nullptr;
  QToolButton* preview_ = nullptr;
  QToolButton* zoomIn_ = nullptr;
  QToolButton* zoomOut_ = nullptr;
  QToolButton* reset_ = nullptr;
  QSpinBox* rotation_ = nullptr;
  QToolButton* up_ = nullptr;
  QToolButton* down_ = nullptr;
  QToolButton* left_ = nullptr;
  QToolButton* right_ = nullptr;
  QToolButton* scaleUp_ = nullptr;
  QToolButton* scaleDown_ = nullptr;
  QSpinBox* textSize_ = nullptr;
  QCheckBox* developed_ = nullptr;
  QPlainTextEdit* freeText_ = nullptr;
};

}  // namespace koltra
