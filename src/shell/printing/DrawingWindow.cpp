// The drawing window "Ritning".
#include "shell/printing/DrawingWindow.h"
#include "shell/printing/PrintDialogs.h"

#include <QCheckBox>
#include <QColor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/Encoding.h"
#include "core/Settings.h"
#include "core/UserMessages.h"
#include "output/BarDrawing.h"
#include "output/DrawingSheet.h"
#include "output/PrintTarget.h"
#include "qt/PdfDocument.h"
#include "qt/QPainterCanvas.h"
#include "shapes/OwnTypeList.h"
#include "shapes/ShapeCatalogue.h"
#include "shell/common/WidgetPlacement.h"

namespace koltra {
namespace {

// The page widths the paint area shows at zoom 32 (units): the large paper, the small.
constexpr int kWidePageExtent = 4200;
constexpr int kPageExtent = 3000;
// Scale buttons: down by 5 %; up in steps of 10 %, at most 20 of them, until the
// scale the sheet shows has grown by more than 5 %.
constexpr double kScaleDownFactor = 0.95;
// Worked example from a scale of 0.5: ×1.1 gives 0.55, 0.605 and 0.6655, and each is shown as 1:2,
// or 0.5, which is not above 0.525. The fourth step gives 0.732, which is shown as 1:1, so the
// loop stops there. Without the cap of 20 steps a scale that never rounds upward would loop
// forever.
constexpr double kScaleUpFactor = 1.1;
constexpr int kMaxScaleUpSteps = 20;
constexpr double kScaleUpGrowth = 1.05;
// Where the note of an arc shape stands on a sheet (units from the page's top-left).
constexpr int kArcNoteX = 1500;
constexpr int kArcNoteY = 500;
// On the screen the free text lines stand at the paper's top left, under the ruler,
// and the note of an arc shape near the paper's lower edge.
constexpr int kScreenTextX = 100;
constexpr int kScreenTextTop = 120;
constexpr int kScreenNoteBottomGap = 100;
constexpr const char* kArcShapeNote = "x= yttre radie, b= b\xE5gl\xE4ngd";  // Windows-1252

QColor ToQColor(const CanvasColor& colour) {
  return QColor(colour.R, colour.G, colour.B);
}

// The scale as the sheet shows it ("1:N" with N rounded).
double ShownScale(double scale) {
  // If 1/scale rounds to 0, the scale is returned unchanged, so magnifying scales are not rounded.
  // For example, 3 gives 1/3, which rounds to 0, so the result is 3. A scale of 0.3 gives 3.33,
  // which rounds to 3, so the result is 1/3.
  const double ratio = std::nearbyint(1.0 / scale);
  return ratio >= 1.0 ? 1.0 / ratio : scale;
}

bool IsUserArcShape(const EngineRow& row) {
  const OwnTypeList* ownTypes = ActiveOwnTypes();
  // Only the shape number modulo 100 is tested by IsUserShape. When no own-type list is active,
  // the row counts as no arc shape.
  if (ownTypes == nullptr || !IsUserShape(ShapeNo(row.Geometry.Code) % 100)) return false;
  const OwnType* type = ownTypes->FindType(row.Geometry.Code);
  return type != nullptr && type->IsArcShape();
}

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // With auto-repeat, holding the button down fires clicked again and again, so a move or a scale
  // step repeats.
  button->setAutoRepeat(true);
  return button;
}

QToolButton* SpeedButton(const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(text);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

DrawingWindow::DrawingWindow(UserMessages& messages, SettingsStore* store, QWidget* parent)
    : QDialog(parent), messages_(messages), store_(store) {
  // The window is non-modal, so the main window stays usable while the drawing is open.
  setModal(false);
  setWindowTitle(QStringLiteral("Ritning"));
  BuildControls();
  resize(900, 760);
  // The stored placement is applied after the default size is set, so a saved size and position
  // override 900 × 760.
  RestoreWidgetPlacement(*this, store_, kPlacementName, false);
}

void DrawingWindow::BuildControls() {
  paintArea_ = new QWidget(this);
  paintArea_->setCursor(Qt::OpenHandCursor);
  paintArea_->setFocusPolicy(Qt::StrongFocus);
  paintArea_->setMinimumSize(200, 150);
  // The paint area is a plain widget. Its paint, mouse and key events reach eventFilter and then
  // PaintAreaEvent, and all painting is done there by this dialog.
  paintArea_->installEventFilter(this);

  // The speed buttons.
  print_ = SpeedButton(QStringLiteral("Print drawing"), this);
  pdf_ = SpeedButton(QStringLiteral("PDF"), this);
  preview_ = SpeedButton(QStringLiteral("Förhandsgranska"), this);
  zoomIn_ = SpeedButton(QStringLiteral("Zoom in"), this);
  zoomOut_ = SpeedButton(QStringLiteral("Zoom out"), this);
  reset_ = SpeedButton(QStringLiteral("Reset drawing"), this);
  connect(print_, &QToolButton::clicked, this, [this] { Print(); });
  connect(pdf_, &QToolButton::clicked, this, [this] { SaveAsPdf(); });
  connect(preview_, &QToolButton::clicked, this, [this] { Preview(); });
  connect(zoomIn_, &QToolButton::clicked, this, &DrawingWindow::ZoomIn);
  connect(zoomOut_, &QToolButton::clicked, this, &DrawingWindow::ZoomOut);
  connect(reset_, &QToolButton::clicked, this, &DrawingWindow::ResetDrawing);
  auto* speedButtons = new QVBoxLayout;
  for (QToolButton* button : {print_, pdf_, preview_, zoomIn_, zoomOut_, reset_}) {
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    speedButtons->addWidget(button);
  }
  speedButtons->addStretch();

  // " Justera ritning ".
  auto* adjust = new QGroupBox(QStringLiteral(" Justera ritning "), this);
  rotation_ = new QSpinBox(adjust);
  rotation_->setRange(-180, 180);
  // The rotation is not copied into a member. Options reads the spin box value at each paint, so a
  // repaint is all a change needs.
  connect(rotation_, &QSpinBox::valueChanged, this, [this] { Repaint(); });
  up_ = ArrowButton(Qt::UpArrow, adjust);
  down_ = ArrowButton(Qt::DownArrow, adjust);
  left_ = ArrowButton(Qt::LeftArrow, adjust);
  right_ = ArrowButton(Qt::RightArrow, adjust);
  scaleUp_ = ArrowButton(Qt::UpArrow, adjust);
  scaleDown_ = ArrowButton(Qt::DownArrow, adjust);
  connect(up_, &QToolButton::clicked, this, &DrawingWindow::MoveBarUp);
  connect(down_, &QToolButton::clicked, this, &DrawingWindow::MoveBarDown);
  connect(left_, &QToolButton::clicked, this, &DrawingWindow::MoveBarLeft);
  connect(right_, &QToolButton::clicked, this, &DrawingWindow::MoveBarRight);
  connect(scaleUp_, &QToolButton::clicked, this, &DrawingWindow::ScaleUp);
  connect(scaleDown_, &QToolButton::clicked, this, &DrawingWindow::ScaleDown);
  textSize_ = new QSpinBox(adjust);
  textSize_->setRange(kMinTextSize, kMaxTextSize);
  textSize_->setSingleStep(kTextSizeStep);
  textSize_->setValue(kStartTextSize);
  connect(textSize_, &QSpinBox::valueChanged, this, [this](int size) {
    // The text height is kept in the shared DrawingTextSizes and not in a member. DrawAdditions
    // reads it back for the line step of the free text.
    DrawingTextSizes().SetTextHeight(size);
    Repaint();
  });
  developed_ = new QCheckBox(QStringLiteral("Måttsätt utbredning"), adjust);
  connect(developed_, &QCheckBox::toggled, this, [this] { Repaint(); });
  freeText_ = new QPlainTextEdit(adjust);
  freeText_->setTabChangesFocus(true);
  freeText_->setMaximumHeight(120);
  connect(freeText_, &QPlainTextEdit::textChanged, this, [this] { Repaint(); });

  // This puts two widgets side by side without margins. The trailing stretch keeps them at the
  // left of their grid cell.
  auto pair = [adjust](QWidget* first, QWidget* second) {
    auto* box = new QWidget(adjust);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    return box;
  };
  auto label = [adjust](const char* text) { return new QLabel(QString::fromUtf8(text), adjust); };
  auto* grid = new QGridLayout(adjust);
  grid->addWidget(label("Rotera järn"), 0, 0);
  grid->addWidget(pair(rotation_, label("(grader)")), 0, 1);
  grid->addWidget(label("Flytta järn"), 1, 0);
  grid->addWidget(label("Lodrätt"), 1, 1);
  grid->addWidget(pair(up_, down_), 1, 2);
  grid->addWidget(label("Vågrätt"), 2, 1);
  grid->addWidget(pair(left_, right_), 2, 2);
  grid->addWidget(label("Skala"), 3, 0);
  grid->addWidget(pair(scaleUp_, scaleDown_), 3, 1);
  grid->addWidget(label("TextStorlek"), 4, 0);
  grid->addWidget(textSize_, 4, 1);
  grid->addWidget(developed_, 5, 0, 1, 3);
  grid->addWidget(label("Fritext"), 0, 3);
  // The free text spans rows 1 to 5 of column 3. That column is the only stretched one, so it
  // takes the extra width.
  grid->addWidget(freeText_, 1, 3, 5, 1);
  grid->setColumnStretch(3, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addLayout(speedButtons);
  bottom->addWidget(adjust, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(paintArea_, 1);
  layout->addLayout(bottom);
}

// --- the row and the settings ---

void DrawingWindow::SetRow(const EngineRow& row, int barCount) {
  row_ = row;
  // A negative count becomes 0. The count goes unchanged into MarkTotal.
  barCount_ = std::max(0, barCount);
  // Both scales go back to 0. ScaleUp and ScaleDown then do nothing until the next paint records
  // drawnScale_, and the drawing uses the standard scale.
  barScale_ = 0.0;
  drawnScale_ = 0.0;
  Repaint();
}

void DrawingWindow::ShowRow(const EngineRow& row, int barCount) {
  SetRow(row, barCount);
  show();
  raise();
  activateWindow();
}

void DrawingWindow::SetUseLetters(bool on) {
  useLetters_ = on;
  Repaint();
}

void DrawingWindow::SetPaperMode(int mode) {
  // Out-of-range modes are clamped to 0 through 3.
  paperMode_ = std::clamp(mode, 0, 3);
  Repaint();
}

void DrawingWindow::SetPrintColours(bool on) {
  printColours_ = on;
  Repaint();
}

int DrawingWindow::Rotation() const {
  return rotation_->value();
}

bool DrawingWindow::DevelopedLength() const {
  return developed_->isChecked();
}

QStringList DrawingWindow::FreeTextLines() const {
  QStringList lines = freeText_->toPlainText().split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines;
}

// --- zoom and moves ---

void DrawingWindow::ZoomIn() {
  // From 32 the zoom doubles through 64 and 128 to 256. SetZoom also clamps the value.
  if (zoom_ < kMaxZoom) SetZoom(zoom_ * 2);
}

void DrawingWindow::ZoomOut() {
  if (zoom_ > kMinZoom) SetZoom(zoom_ / 2);
}

// The page point under the paint area's centre stays there.
void DrawingWindow::SetZoom(int zoom) {
  // The old units per pixel must be read before zoom_ changes, because UnitsPerPixel depends on
  // zoom_.
  const int oldUnits = UnitsPerPixel();
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  const int newUnits = UnitsPerPixel();
  const int centreX = paintArea_->width() / 2;
  const int centreY = paintArea_->height() / 2;
  const double pageX = static_cast<double>(centreX - origin_.x()) * oldUnits;
  // Page y grows upward while widget y grows downward, hence origin minus centre here and plus on
  // the way back.
  const double pageY = static_cast<double>(origin_.y() - centreY) * oldUnits;
  // Worked example for an 800 × 600 area at zoom 32 with origin (0,0): UnitsPerPixel is
  // ceil(3000/800) = 4, so the centre (400,300) is page point (1600,−1200). At zoom 64 the units
  // become ceil(3000/1600) = 2. The new origin is (400 − 800, 300 − 600) = (−400,−300).
  origin_ = QPoint(centreX - static_cast<int>(std::lround(pageX / newUnits)),
                   centreY + static_cast<int>(std::lround(pageY / newUnits)));
  Repaint();
}

void DrawingWindow::ResetDrawing() {
  zoom_ = kStartZoom;
  origin_ = QPoint();
  barScale_ = 0.0;
  offsetX_ = kStartOffsetX;
  offsetY_ = kStartOffsetY;
  // setValue also emits valueChanged, which triggers a second repaint request. Qt merges the two
  // requests into one paint.
  rotation_->setValue(0);
  Repaint();
}

void DrawingWindow::MoveDrawing(int dx, int dy) {
  origin_ += QPoint(dx, dy);
  Repaint();
}

void DrawingWindow::MoveBarUp() {
  offsetY_ -= kOffsetStep;
  Repaint();
}

void DrawingWindow::MoveBarDown() {
  offsetY_ += kOffsetStep;
  Repaint();
}

void DrawingWindow::MoveBarLeft() {
  offsetX_ -= kOffsetStep;
  Repaint();
}

void DrawingWindow::MoveBarRight() {
  offsetX_ += kOffsetStep;
  Repaint();
}

// --- the bar's scale ---

void DrawingWindow::ScaleUp() {
  // The user's chosen scale is preferred, with the last drawn scale as the fallback. The negated
  // test also stops on NaN.
  const double current = barScale_ > 0.0 ? barScale_ : drawnScale_;
  if (!(current > 0.0)) return;
  double scale = current;
  for (int step = 0; step < kMaxScaleUpSteps; ++step) {
    scale *= kScaleUpFactor;
    if (ShownScale(scale) > kScaleUpGrowth * current) break;
  }
  // The unrounded scale is stored, not the value the sheet shows.
  barScale_ = std::clamp(scale, kMinBarScale, kMaxBarScale);
  Repaint();
}

void DrawingWindow::ScaleDown() {
  const double current = barScale_ > 0.0 ? barScale_ : drawnScale_;
  if (!(current > 0.0)) return;
  // For example, 0.02 becomes 0.019. The result is then kept within kMinBarScale to kMaxBarScale.
  barScale_ = std::clamp(current * kScaleDownFactor, kMinBarScale, kMaxBarScale);
  Repaint();
}

// --- painting ---

// The paint area is as large as the window's larger side at zoom 32, and shows the
// page's width across it.
int DrawingWindow::PaintSize(int width, int height) const {
  // For example, an 800 × 600 area at zoom 64 gives 800 × 64 / 32 = 1600 pixels. The max with 1
  // keeps a zero-size area from giving 0, which would divide by zero in UnitsPerPixel.
  return std::max(1, std::max(width, height) * zoom_ / kStartZoom);
}

int DrawingWindow::PageExtent() const {
  return paperMode_ == DrawingSheet::LargePaperMode ? kWidePageExtent : kPageExtent;
}

int DrawingWindow::UnitsPerPixel() const {
  const int pixels = PaintSize(paintArea_->width(), paintArea_->height());
  // This is a ceiling division, so the page extent always fits in the pixels. For example, 3000
  // over 800 pixels gives 4, not 3.75.
  return std::max(1, (PageExtent() + pixels - 1) / pixels);
}

RowDrawingOptions DrawingWindow::Options() const {
  RowDrawingOptions options;
  options.View.Rotation = Rotation();
  // A barScale_ of 0 is passed through unchanged, which leaves the standard scale in use.
  options.View.Scale = barScale_;
  options.PaperMode = paperMode_;
  options.OffsetX = offsetX_;
  options.OffsetY = offsetY_;
  options.UseLetters = useLetters_;
  options.MarkTotal = barCount_;
  return options;
}

void DrawingWindow::DrawAdditions(DrawingSheet& form, const BarDrawing& drawing, bool drawn,
                                  bool onScreen) const {
  // The developed length: a line along the bar with its cut length.
  if (drawn && DevelopedLength()) form.DrawNumberedPolyline(drawing.CentreLine(), row_.CutLength);
  if (IsUserArcShape(row_)) {
    // Ten times the paper height in mm gives the lower edge in sheet units. For a 297 mm paper the
    // note stands at 2970 − 100 = 2870. On paper the note uses the fixed height kArcNoteY.
    const int noteY = onScreen ? 10 * form.PaperHeightMm() - kScreenNoteBottomGap : kArcNoteY;
    form.DrawText(kArcNoteX, noteY, kArcShapeNote);
  }
  if (!onScreen) return;  // on paper the free text stands in the sheet's info box
  const QStringList lines = FreeTextLines();
  // Integer arithmetic is used, so a text height of 40 gives 60 units between lines and a height
  // of 15 gives 22.
  const int step = DrawingTextSizes().TextHeight * 3 / 2;
  for (int k = 0; k < lines.size(); ++k)
    form.DrawText(kScreenTextX, kScreenTextTop + step * k, Utf8ToCp1252(lines[k].toStdString()));
}

bool DrawingWindow::PaintWindow(Canvas& canvas, int width, int height) {
  const int pixels = PaintSize(width, height);
  // This repeats UnitsPerPixel, but from the given width and height rather than the paint area's
  // size.
  const int unitsPerPixel = std::max(1, (PageExtent() + pixels - 1) / pixels);
  DrawingSheet form(PrintTarget::Paper(Settings()));
  if (!form.SetupCanvas(origin_.x(), origin_.y(), pixels, unitsPerPixel * pixels, true, canvas))
    return false;
  form.SetColours(printColours_ ? DrawingColours::Paper() : DrawingColours::Screen());
  const RowDrawingOptions options = Options();
  BarDrawing drawing;
  drawing.Build(row_, options.View);
  const bool drawn = DrawRowDrawing(form, drawing, row_, options);
  // The scale is recorded only after a successful drawing. ScaleUp and ScaleDown start from it
  // while no scale has been chosen.
  if (drawn) drawnScale_ = drawing.Scale();
  DrawAdditions(form, drawing, drawn, true);
  // The paper frame is drawn last, so it lies over the bar and the texts.
  form.DrawPaperFrame(-1, -1);
  return drawn;
}

bool DrawingWindow::PaintSheet(Canvas& canvas, const PrintTarget& target) {
  DrawingSheet form(target);
  form.SetupCanvas(0, 0, 0, 0, true, canvas);
  form.SetColours(DrawingColours::Paper());
  RowDrawingOptions options = Options();
  // The free-text lines are joined with commas into one UTF-8 string for the sheet's info box.
  // PrintRowSheet gets it converted to Windows-1252.
  options.InfoText = FreeTextLines().join(QLatin1Char(',')).toStdString();
  BarDrawing drawing;
  drawing.Build(row_, options.View);
  const bool drawn = DrawRowDrawing(form, drawing, row_, options);
  DrawAdditions(form, drawing, drawn, false);
  // The sheet comes last: it draws the frame lines of everything before it.
  form.PrintRowSheet(row_, Utf8ToCp1252(options.InfoText), options.NoValues);
  return drawn;
}

void DrawingWindow::PaintOnArea(QPainter& painter) {
  const DrawingColours colours = printColours_ ? DrawingColours::Paper() : DrawingColours::Screen();
  // PaintWindow leaves the background alone, so it is filled here in the same colour set that
  // PaintWindow picks.
  painter.fillRect(paintArea_->rect(), ToQColor(colours.Background));
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterCanvas canvas(painter, QPainterCanvas::Surface::Window);
  PaintWindow(canvas, paintArea_->width(), paintArea_->height());
}

void DrawingWindow::Repaint() {
  // update only schedules a paint event, which returns through eventFilter, so many changes in a
  // row cost one paint.
  paintArea_->update();
}

// --- print and PDF ---

SheetSetup DrawingWindow::PrintSetup() const {
  const bool large = paperMode_ == DrawingSheet::LargePaperMode;
  // The large paper mode prints on A3, and every other mode prints on A4.
  return {large ? QPageSize::A3 : QPageSize::A4, QString::fromUtf8(kDrawingPrintTitle)};
}

bool DrawingWindow::Preview() {
  const SheetDrawing draw = [this](Canvas& canvas, const PrintTarget& target) {
    // The result of PaintSheet is dropped, so the preview shows the sheet even when the bar could
    // not be drawn.
    PaintSheet(canvas, target);
    return true;
  };
  // Print runs only when the preview reports that the user asked to print. It opens the printer
  // dialog again.
  return AskPrintFromPreview(PrintSetup(), draw, this) && Print();
}

bool DrawingWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  SetUpSheetPrinter(printer, PrintSetup());
  // If the printer choice is cancelled, the method returns false before anything is drawn.
  if (!Targets().ChoosePrinter(printer, this)) return false;
  const SheetDrawing draw = [this](Canvas& canvas, const PrintTarget& target) {
    PaintSheet(canvas, target);
    return true;
  };
  return PrintOnPaper(printer, draw, &messages_);
}

bool DrawingWindow::SaveAsPdf() {
  const QString fileName = Targets().ChoosePdfFile(this, LastUsedFolder());
  // An empty file name means the save dialog was cancelled.
  if (fileName.isEmpty()) return false;
  PdfDocument pdf(messages_);
  if (!pdf.Begin(fileName.toStdString(), kDrawingPdfTitle)) return false;
  // The sheet is drawn with the PDF target's settings rather than the paper's.
  PaintSheet(*pdf.Page(), PrintTarget::Pdf(Settings()));
  return pdf.End();
}

// --- closing ---

void DrawingWindow::EndDrawing() {
  // Zoom, origin and the chosen scale are not touched here. Only ResetDrawing restores them.
  freeText_->clear();
  developed_->setChecked(false);
  rotation_->setValue(0);
  offsetX_ = kStartOffsetX;
  offsetY_ = kStartOffsetY;
  Repaint();
}

void DrawingWindow::done(int result) {
  // The drawing state is cleared and the placement saved before QDialog::done hides the window.
  EndDrawing();
  SaveWidgetPlacement(*this, store_, kPlacementName);
  QDialog::done(result);
}

// --- keys and the mouse ---

void DrawingWindow::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
  const int key = event->key();
  // The print and reset keys need Ctrl. The plus and minus keys zoom without it, and Ctrl with '='
  // also zooms in.
  if (ctrl && key == kPrintKey) {
    Print();
  } else if (ctrl && key == kResetKey) {
    ResetDrawing();
  } else if (key == kZoomInKey || (ctrl && key == Qt::Key_Equal)) {
    ZoomIn();
  } else if (key == kZoomOutKey) {
    ZoomOut();
  } else {
    // Unhandled keys go to QDialog, which keeps Escape closing the window through done.
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
}

bool DrawingWindow::eventFilter(QObject* watched, QEvent* event) {
  // Events that PaintAreaEvent does not handle go on to the paint area. A plain widget ignores key
  // events, so unhandled keys then reach keyPressEvent of this dialog.
  if (watched == paintArea_ && PaintAreaEvent(event)) return true;
  return QDialog::eventFilter(watched, event);
}

// Painting, dragging and the arrow keys of the paint area; true when handled.
bool DrawingWindow::PaintAreaEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::Paint: {
      // A painter may be opened on the paint area only inside its own paint event, which is why
      // painting happens here.
      QPainter painter(paintArea_);
      PaintOnArea(painter);
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // Focus moves to the paint area so that the arrow keys then reach this filter.
      paintArea_->setFocus(Qt::MouseFocusReason);
      dragging_ = true;
      dragStart_ = mouse->position().toPoint();
      paintArea_->setCursor(Qt::ClosedHandCursor);
      return true;
    }
    case QEvent::MouseMove: {
      if (!dragging_) return false;
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      MoveDrawing(at.x() - dragStart_.x(), at.y() - dragStart_.y());
      // The start point moves with each step, so every move event shifts the drawing only by the
      // distance since the last one.
      dragStart_ = at;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // A release of any other button during a left-button drag is passed on and does not end the
      // drag.
      if (!dragging_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      dragging_ = false;
      paintArea_->setCursor(Qt::OpenHandCursor);
      return true;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // For example, an arrow key moves 50 pixels at zoom 32, 100 at zoom 64 and 50 × 8 / 32 = 12
      // at zoom 8.
      const int step = (key->modifiers().testFlag(Qt::ControlModifier) ? kCtrlKeyStep : kKeyStep) *
                       zoom_ / kStartZoom;
      switch (key->key()) {
        case Qt::Key_Left:
          MoveDrawing(-step, 0);
          return true;
        case Qt::Key_Right:
          MoveDrawing(step, 0);
          return true;
        case Qt::Key_Up:
          MoveDrawing(0, -step);
          return true;
        case Qt::Key_Down:
          MoveDrawing(0, step);
          return true;
        default:
          return false;
      }
    }
    default:
      return false;
  }
}

}  // namespace koltra
