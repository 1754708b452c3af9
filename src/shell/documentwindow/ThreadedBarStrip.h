// The threaded-bar strip "Gängad stång": a borderless yellow strip that asks which
// ends of a bar are threaded and which coupler ("Montage") is mounted on each. Enter
// accepts, Escape cancels.
#pragma once

#include <QDialog>
#include <QPoint>
#include <vector>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "shapes/ThreadedBar.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QPushButton;

namespace koltra {

class StdProductCatalogue;

class ThreadedBarStrip : public QDialog {
  Q_OBJECT

 public:
  // The coupler lists come from the process-wide product catalogue.
  explicit ThreadedBarStrip(UserMessages& messages, QWidget* parent = nullptr);
  // The same over a catalogue of the caller's; a catalogue that did not load leaves
  // only "Ej monterad hylsa" and says so.
  ThreadedBarStrip(UserMessages& messages, const StdProductCatalogue& products,
                   QWidget* parent = nullptr);

  // Shows the strip with its top left corner at `topLeft` (screen pixels), set up from
  // the row's present ends, and waits for the user: true, with `ends` filled, on Enter.
  bool Ask(QPoint topLeft, const ScheduleRow& current, ThreadedEnds& ends);

  // Sets the check boxes and coupler lists from the row's ends without showing the strip.
  void Prepare(const ScheduleRow& current);
  // What accepting answers for the check boxes and couplers as they stand.
  void Answer(ThreadedEnds& ends) const;

  const std::vector<CouplerChoice>& Couplers() const { return couplers_; }
  QCheckBox* LeftBox() const { return leftThreaded_; }
  QCheckBox* RightBox() const { return rightThreaded_; }
  QComboBox* LeftCouplers() const { return leftCouplers_; }
  QComboBox* RightCouplers() const { return rightCouplers_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QComboBox* AddCouplerList();
  // The list entry whose code is `code`; the first entry when none is.
  int CouplerIndex(std::string_view code) const;
  const CouplerChoice& ChosenCoupler(const QComboBox& list) const;

  std::vector<CouplerChoice> couplers_;
  QCheckBox* leftThreaded_ = nullptr;
  QCheckBox* rightThreaded_ = nullptr;
  QComboBox* leftCouplers_ = nullptr;
  QComboBox* rightCouplers_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace koltra
