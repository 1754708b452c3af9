// The threaded-bar strip "Gängad stång".
#include "shell/documentwindow/ThreadedBarStrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ScheduleRecords.h"
#include "core/SwedishLetters.h"
#include "core/TextPadding.h"
#include "shapes/StdProducts.h"
#include "shell/common/QtText.h"

namespace koltra {
namespace {

const QColor kStripColour(Qt::yellow);
constexpr std::string_view kThreadedEnd = "G";

// An end counts as threaded only when its text, trimmed and upper-cased, is exactly "G": " g "
// becomes "G" and is threaded, while "GX" or an empty end is not.
bool IsThreadedEnd(std::string_view end) {
  return UpperSwedish(TrimView(end)) == kThreadedEnd;
}

// Keeps the whole strip on the screen that holds `topLeft`, so that a row near the
// bottom of the grid does not push it out of sight.
QPoint OnScreen(QPoint topLeft, QSize size) {
  const QScreen* screen = QGuiApplication::screenAt(topLeft);
  // A point that lies on no screen leaves the position as asked.
  if (!screen) return topLeft;
  const QRect area = screen->availableGeometry();
  // The right edge is pulled back inside the screen, but the left edge never goes past the
  // screen's left side, so a strip wider than the screen sits at that side. For example, with an
  // area from 0 to 1919, a width of 300 and an asked x of 1800, x becomes min(1800, 1620) = 1620.
  const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
  const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
  return {x, y};
}

}  // namespace

ThreadedBarStrip::ThreadedBarStrip(UserMessages& messages, QWidget* parent)
    : ThreadedBarStrip(messages, StdProducts(), parent) {}

ThreadedBarStrip::ThreadedBarStrip(UserMessages& messages, const StdProductCatalogue& products,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setModal(true);
  setWindowTitle(QStringLiteral("Gängad stång"));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kStripColour);
  setPalette(colours);
  setAutoFillBackground(true);

  std::string error;
  // A failed load is reported through `messages`. The strip is still built, with whatever list
  // CouplerChoices left in couplers_.
  if (!CouplerChoices(products, couplers_, error)) messages.Show(error);

  leftThreaded_ = new QCheckBox(QStringLiteral("Vänster ände gängad"), this);
  rightThreaded_ = new QCheckBox(QStringLiteral("Höger ände gängad"), this);
  // The lists are filled from couplers_, so they must be made after it has been loaded.
  leftCouplers_ = AddCouplerList();
  rightCouplers_ = AddCouplerList();
  // A coupler only counts for a threaded end.
  connect(leftThreaded_, &QCheckBox::toggled, leftCouplers_, &QWidget::setEnabled);
  connect(rightThreaded_, &QCheckBox::toggled, rightCouplers_, &QWidget::setEnabled);

  // The buttons take no focus, so Enter always accepts whatever has the focus.
  accept_ = new QPushButton(QStringLiteral("[Enter] = Acceptera"), this);
  cancel_ = new QPushButton(QStringLiteral("[Esc] = Avbryt"), this);
  for (QPushButton* button : {accept_, cancel_}) {
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
  }
  connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* title = new QLabel(QStringLiteral("Gängad stång"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);

  auto* ends = new QGridLayout;
  ends->addWidget(leftThreaded_, 0, 0);
  ends->addWidget(new QLabel(QStringLiteral("Montage"), this), 0, 1);
  ends->addWidget(leftCouplers_, 0, 2);
  ends->addWidget(rightThreaded_, 1, 0);
  ends->addWidget(new QLabel(QStringLiteral("Montage"), this), 1, 1);
  ends->addWidget(rightCouplers_, 1, 2);
  ends->addWidget(accept_, 0, 3);
  ends->addWidget(cancel_, 1, 3);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(title);
  layout->addLayout(ends);
  // An empty row leaves both ends unchecked and both lists disabled at their first entry, so the
  // strip is consistent before the first Ask.
  Prepare(ScheduleRow{});
}

QComboBox* ThreadedBarStrip::AddCouplerList() {
  auto* list = new QComboBox(this);
  for (const CouplerChoice& coupler : couplers_) list->addItem(FromCp1252(coupler.Name));
  return list;
}

int ThreadedBarStrip::CouplerIndex(std::string_view code) const {
  const std::string wanted = UpperSwedish(TrimView(code));
  // An empty code picks entry 0. The search starts at entry 1, so entry 0 is reached only as the
  // fallback. Both sides are upper-cased, so the match ignores case.
  if (wanted.empty()) return 0;
  for (std::size_t i = 1; i < couplers_.size(); ++i) {
    if (UpperSwedish(couplers_[i].Code) == wanted) return static_cast<int>(i);
  }
  return 0;
}

const CouplerChoice& ThreadedBarStrip::ChosenCoupler(const QComboBox& list) const {
  const int index = list.currentIndex();
  // An index outside couplers_, such as -1 when the list has no current item, falls back to entry
  // 0.
  const bool valid = index >= 0 && static_cast<std::size_t>(index) < couplers_.size();
  return couplers_[valid ? static_cast<std::size_t>(index) : 0];
}

void ThreadedBarStrip::Prepare(const ScheduleRow& current) {
  const bool left = IsThreadedEnd(current.End1.view());
  const bool right = IsThreadedEnd(current.End2.view());
  leftThreaded_->setChecked(left);
  rightThreaded_->setChecked(right);
  // setChecked emits toggled only when the state changes, so the lists are enabled here directly.
  // This keeps them in step even when a box keeps its state.
  leftCouplers_->setEnabled(left);
  rightCouplers_->setEnabled(right);
  // An end that is not threaded goes back to entry 0, so a coupler from an earlier row does not
  // stay shown.
  leftCouplers_->setCurrentIndex(left ? CouplerIndex(current.F.view()) : 0);
  rightCouplers_->setCurrentIndex(right ? CouplerIndex(current.G.view()) : 0);
}

void ThreadedBarStrip::Answer(ThreadedEnds& ends) const {
  // Each end's chosen coupler is passed even when its box is unchecked. What an unchecked end
  // makes of it is left to AcceptThreadedEnds.
  ends = AcceptThreadedEnds(leftThreaded_->isChecked(), ChosenCoupler(*leftCouplers_),
                            rightThreaded_->isChecked(), ChosenCoupler(*rightCouplers_));
}

bool ThreadedBarStrip::Ask(QPoint topLeft, const ScheduleRow& current, ThreadedEnds& ends) {
  Prepare(current);
  // The size must be final before OnScreen uses it to keep the strip on screen.
  adjustSize();
  move(OnScreen(topLeft, size()));
  // Each time the strip is shown, the focus starts on the left check box.
  leftThreaded_->setFocus();
  // When the strip is cancelled, `ends` is left as it was.
  if (exec() != QDialog::Accepted) return false;
  Answer(ends);
  return true;
}

void ThreadedBarStrip::keyPressEvent(QKeyEvent* event) {
  // Return and Enter both accept at once, whatever has the focus, because no button is the
  // default.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  // Escape cancels (QDialog rejects on it).
  QDialog::keyPressEvent(event);
}

}  // namespace koltra
