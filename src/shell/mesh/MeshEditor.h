// The mesh editor "Armeringsnät": the mesh pages of a document, one at a time in a
// form of three wire-group rows, remark rows and a page head, with the computed
// quantities, the weight sums, the verdict of the manufacturability check, fast mesh
// and the link to a carrier page, the picture of the mesh, and the printed form and
// drawing of the page. It works on the store it is given; the caller passes
// a copy and takes it back only when the editor answers true.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ScheduleRecords.h"
#include "core/UserMessages.h"
#include "document/MeshPageHandler.h"
#include "mesh/MeshRules.h"
#include "shell/printing/PrintTargets.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QTableWidget;
class QWidget;

namespace koltra {

class SettingsStore;
class ColumnDefaults;
class FastMeshDialog;
class MessageWindow;
class GradeListWindow;
class MeshGroupRow;
class MeshHeadFields;
class MeshPicture;
class MeshSketchWindow;

class MeshEditor : public QDialog, public AsksForPrintTargets {
  Q_OBJECT

 public:
  static constexpr const char* kPlacementName = "Netfortform";

  explicit MeshEditor(UserMessages& messages, SettingsStore* store = nullptr,
                      QWidget* parent = nullptr);
  ~MeshEditor() override;

  // Shows the editor modally on `meshPages`, starting with page `index` (0-based in
  // store order; outside the store the first). `scheduleNumbers` are the document's
  // schedule page numbers, `defaultHead` the head a first mesh page takes its head
  // items from, `defaults` says which head items a new page carries over. True when
  // closed with "OK" (the page on screen is then stored); false on "Avbryt", when the
  // page cannot be loaded, or on any failure.
  bool Edit(MeshPageHandler& meshPages, const std::vector<std::string>& scheduleNumbers,
            const SchedulePage& defaultHead, const ColumnDefaults& defaults, int index = 0);
  // Fills the editor as Edit does, without showing it. False when the page cannot be
  // loaded ("Fel vid inläsning av nät!").
  bool Prepare(MeshPageHandler& meshPages, const std::vector<std::string>& scheduleNumbers,
               const SchedulePage& defaultHead, const ColumnDefaults& defaults, int index = 0);

  // --- the commands, as their buttons run them ---
  // After a field has been edited: read the form, link, compute, sum and check.
  void PostEdit();
  // "&Nytt Nät" with the number already asked for.
  bool NewMesh(const std::string& number);
  // "&Radera Nät".
  void DeleteMesh();
  // A page chosen in the page list (0-based).
  void SelectPage(int row);
  // "Nollställ Nät" and "Nollställ Blankett".
  void ResetMesh();
  void ResetForm();
  // "..." beside "Förteckn nr" with the number already asked for.
  bool ChangeFortNo(const std::string& number);
  // "Snabbnät": offers the mesh to the fast-mesh dialog and takes what it builds.
  void FastMesh();
  // A fast mesh built by the dialog replaces the mesh; the page keeps its count and mark.
  void TakeFastMesh(const MeshRecord& built);
  // The visible "Kroksida" button clicked: the other hook side.
  void SwapHookSide();
  // "OK": the page on screen is read and stored, and the dialog accepted.
  void OKBtnClick();
  // "Skriv ut blankett": asks for a printer and prints the page's mesh form with the
  // picture in the sheet's middle. "Skriv ut ritning": the picture alone on a framed
  // sheet. False without a page, when the printer dialog is cancelled or the printing
  // fails.
  bool PrintFormClick();
  bool PrintDrawingClick();
  // "Förhandsgranska" → "Blankett" or "Ritning": what those prints would print, in the
  // preview; printing from it runs that print. False unless printed from the preview.
  bool PreviewFormClick();
  bool PreviewDrawingClick();
  // "Skiss": the window with the sketch of where the end dimensions lie.
  void ShowSketch();

  // --- for tests ---
  const MeshPage& CurrentPage() const { return currentPage_; }
  const std::string& LinkedPage() const { return linkedPage_; }
  int HookSideSel() const { return hookSideSel_; }
  MeshVerdict Verdict() const { return verdict_; }
  QListWidget* ListBoxMeshPages() const { return pageList_; }
  QWidget* MeshPanel() const { return meshPanel_; }
  QWidget* TopBar() const { return topBar_; }
  QWidget* RowsPanel() const { return rowsPanel_; }
  QWidget* PicturePanel() const { return picture_; }
  MeshPicture* Picture() const { return meshPicture_; }
  QPushButton* PrintFormButton() const { return printForm_; }
  QPushButton* PrintDrawingButton() const { return printDrawing_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* SketchButton() const { return sketch_; }
  // Made the first time the sketch is asked for.
  MeshSketchWindow* SketchWindow() const { return sketchWindow_; }
  MeshGroupRow& Row(int group) const;  // 0 L1, 1 L2, 2 T
  MeshHeadFields& Head() const { return *head_; }
  QLineEdit* CountEdit() const { return count_; }
  QLineEdit* LittField() const { return meshNo_; }
  QComboBox* ToleranceClassBox() const { return tolClass_; }
  QLineEdit* NetWeightField() const { return netWeight_; }
  QLineEdit* TypeWeightField() const { return typeWeight_; }
  QPushButton* SpeedButtonHook1() const { return hookSide1_; }
  QPushButton* SpeedButtonHook2() const { return hookSide2_; }
  QLabel* ShapeLight() const { return light_; }
  QLabel* LabelInfo() const { return info_; }
  QPushButton* MoreInfoButton() const { return moreInfo_; }
  QPushButton* NewMeshButton() const { return newMesh_; }
  QPushButton* DeleteMeshButton() const { return deleteMesh_; }
  QPushButton* FastMeshButton() const { return fastMesh_; }
  QPushButton* OkButton() const { return ok_; }
  QTableWidget* SumGrid() const { return sumGrid_; }
  QLabel* TotWeightLabel() const { return sumTotal_; }
  std::array<QLabel*, 4> CompanyLabels() const { return company_; }
  QLabel* CompanyLogo() const { return logo_; }
  MessageWindow& MessageView() const { return *messageWindow_; }
  FastMeshDialog& FastMeshForm();

 protected:
  void done(int result) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static constexpr int kMeshNoLength = 4;  // characters of "Nät Nr"
  static constexpr int kSumRows = 5;       // lines of the weight sums

  QWidget* BuildPageColumn();
  // The form's natural size while the screen has room for it; on a smaller screen the
  // window fills the screen and the form scrolls.
  void GrowToContents();
  QWidget* BuildTopBar();
  QWidget* BuildWeights();
  QWidget* BuildSums();
  void ConnectEdits();

  // The company lines of the settings, or the logo when its file exists.
  void FillCompany();
  void FillPageList();
  void SelectListRow(const std::string& name);
  // The mesh panel with its three parts shown and enabled, or disabled and hidden.
  void SetPanels(bool on);
  bool HasPage() const;

  // Loads page `slot` (1-based) of the store into the current page.
  bool LoadPage(int slot);
  // The current page into the store under its number.
  void StoreCurrentPage();
  // Remembers the linked page when the store finds one and locks the cross row.
  void LinkStep();
  // Whether the page has got a link since the last try; applies it when so.
  bool FindNewLink();

  void ShowPage();
  void ShowComputed();
  // Whether any of the three "Krok" boxes is checked.
  bool AnyHook() const;
  void ShowHookSide();
  void ShowSums();
  void RunCheck();
  // The picture gets the wires of the page on screen.
  void ShowPicture();
  // Prints the page on screen as a form with its picture, or the picture alone.
  bool PrintPage(bool drawingOnly);
  bool PreviewPage(bool drawingOnly);
  void ReadPage();
  void ReadMesh();

  void NewMeshClick();
  void FortNoButtonClick();
  void MoreInfoClick();
  void ShowGradeList();
  // Asks for a new schedule number starting from `number`; false when cancelled.
  bool AskNumber(std::string& number);

  void RestorePlacement();
  void SavePlacement();

  UserMessages& messages_;
  SettingsStore* store_ = nullptr;

  MeshPageHandler* meshPages_ = nullptr;
  std::vector<std::string> scheduleNumbers_;
  SchedulePage defaultHead_;
  const ColumnDefaults* defaults_ = nullptr;

  MeshPage currentPage_;
  std::string linkedPage_;  // LinkedPage: the carrier page of the current page
  std::string triedLink_;   // the link name last tried, so a failing one is tried once
  int hookSideSel_ = 1;     // HookSideSel
  bool eventsOn_ = false;   // EventsOn
  MeshVerdict verdict_ = MeshVerdict::Ok;

  QListWidget* pageList_ = nullptr;
  QPushButton* newMesh_ = nullptr;
  QPushButton* deleteMesh_ = nullptr;
  std::array<QLabel*, 4> company_{};
  QLabel* logo_ = nullptr;
  QWidget* pageColumn_ = nullptr;
  QWidget* meshPanel_ = nullptr;
  QWidget* topBar_ = nullptr;
  QWidget* rowsPanel_ = nullptr;
  QWidget* picture_ = nullptr;
  MeshPicture* meshPicture_ = nullptr;
  std::array<std::unique_ptr<MeshGroupRow>, 3> rows_;
  std::unique_ptr<MeshHeadFields> head_;
  QLineEdit* count_ = nullptr;
  QLineEdit* meshNo_ = nullptr;
  QComboBox* tolClass_ = nullptr;
  QPushButton* hookSide1_ = nullptr;
  QPushButton* hookSide2_ = nullptr;
  QPushButton* fastMesh_ = nullptr;
  QPushButton* printForm_ = nullptr;
  QPushButton* printDrawing_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* sketch_ = nullptr;
  QLineEdit* netWeight_ = nullptr;
  QLineEdit* typeWeight_ = nullptr;
  QLabel* light_ = nullptr;
  QLabel* info_ = nullptr;
  QPushButton* moreInfo_ = nullptr;
  QTableWidget* sumGrid_ = nullptr;
  QLabel* sumTotal_ = nullptr;
  QPushButton* ok_ = nullptr;
  MessageWindow* messageWindow_ = nullptr;
  FastMeshDialog* fastMeshForm_ = nullptr;
  GradeListWindow* gradeList_ = nullptr;
  MeshSketchWindow* sketchWindow_ = nullptr;
};

}  // namespace koltra
