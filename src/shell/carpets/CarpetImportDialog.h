// The carpet import "Armeringsmattor": the deliveries of a carpet designer file, the
// carpets of the delivery chosen, whether all or only the marked carpets become pages,
// the machine and the prefix of the pages' numbers. It gathers the choice; the tables
// and the pages are the carpets room's.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "carpets/CarpetPage.h"
#include "carpets/CarpetProject.h"
#include "carpets/CarpetTables.h"
#include "core/UserMessages.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace koltra {

class CarpetImportDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CarpetImportDialog(UserMessages& messages, QWidget* parent = nullptr);

  // Asks for a carpet designer file, reads it and shows the window; true when a file
  // was read and the user chose OK.
  bool Execute();
  // Reads `path` and fills the tables, the first delivery chosen; false, after the
  // reader's message, when it is no carpet file.
  bool Load(const QString& path);
  // Lets go of the file read; the tables are emptied.
  void Release();

  // The file read; null before a file is read and after Release.
  const CarpetProject* Project() const { return project_ ? &*project_ : nullptr; }
  // The marks of the carpets to import, in the carpet table's order.
  std::vector<std::string> ChosenCarpets() const;
  // The prefix, the machine and today's date for the pages.
  CarpetPageChoices Choices() const;

  QTableWidget* Deliveries() const { return deliveries_; }
  QTableWidget* Carpets() const { return carpets_; }
  QRadioButton* AllButton() const { return all_; }
  QRadioButton* MarkedButton() const { return marked_; }
  QComboBox* MachineBox() const { return machine_; }
  QLineEdit* PrefixEdit() const { return prefix_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  QString ChooseFile();
  void FillDeliveries();
  // The carpets of the delivery in row `row` of the delivery table, and its machine.
  void DeliveryChosen(int row);
  void FillCarpets();
  void ShowMachine(const std::string& machine);

  UserMessages& messages_;
  std::optional<CarpetProject> project_;
  std::vector<DeliveryRow> deliveryRows_;
  std::vector<CarpetRow> carpetRows_;

  QTableWidget* deliveries_ = nullptr;
  QTableWidget* carpets_ = nullptr;
  QRadioButton* all_ = nullptr;
  QRadioButton* marked_ = nullptr;
  QComboBox* machine_ = nullptr;
  QLineEdit* prefix_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace koltra
