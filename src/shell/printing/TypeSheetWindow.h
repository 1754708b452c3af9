// The window "B2A typblad": the shape descriptions of every built-in code, drawn from
// sample rows, and the measuring principle under them, shown fitted to the window;
// "Skriv ut" prints the shape sheet "TYPBLAD 2A" as a document of its own and "PDF"
// writes it to a PDF file.
#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include "output/Canvas.h"
#include "output/ContentsBundle.h"
#include "output/TypeSheetPicture.h"
#include "shell/printing/PrintTargets.h"

class QPrinter;
class QPushButton;
class QWidget;

namespace koltra {

class SettingsStore;
class UserMessages;
struct PrintTarget;

class TypeSheetWindow : public QDialog, public AsksForPrintTargets {
  Q_OBJECT

 public:
  explicit TypeSheetWindow(UserMessages& messages, SettingsStore* store = nullptr,
                           QWidget* parent = nullptr);

  // Shows the window beside the editor (not modally) and brings it to the front.
  void ShowSheet();

  // The marking of a sheet printed from here: no object or responsible, today's date,
  // the company rows of the settings, sheet "1  (1)".
  static ContentsHeader DefaultHeader();

  // "Skriv ut": the print dialog, then the sheet on the printer, landscape, titled
  // "Koltra - typblad 2A". False when cancelled or when printing failed.
  bool PrintSheet();
  bool PrintSheet(const ContentsHeader& header);
  // "Förhandsgranska": the sheet PrintSheet would print, in the preview; printing
  // from it runs PrintSheet. False unless printed from the preview.
  bool Preview();
  // "PDF": the save dialog, then the sheet as a one-page PDF file. False when
  // cancelled (nothing is written) or when the file could not be written.
  bool SaveAsPdf();
  bool SaveAsPdf(const ContentsHeader& header);

  // Draws the sheet with both pictures on a printer or PDF page.
  void PaintSheet(Canvas& canvas, const PrintTarget& target, const ContentsHeader& header) const;

  // The shape descriptions as an image of 1500 × 797 pixels.
  static QImage RenderDescriptions(const TypeSheetPicture& picture);
  // The measuring principle as an image of 504 × 120 pixels.
  static QImage RenderPrinciple();

  const TypeSheetPicture& Picture() const { return picture_; }
  const QImage& Descriptions() const { return descriptions_; }
  const QImage& Principle() const { return principle_; }
  QWidget* PictureView() const { return view_; }
  QWidget* PrincipleView() const { return principleView_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* PdfButton() const { return pdf_; }
  QPushButton* CloseButton() const { return close_; }

 protected:
  void done(int result) override;

 private:
  UserMessages& messages_;
  SettingsStore* store_ = nullptr;
  TypeSheetPicture picture_;
  QImage descriptions_;
  QImage principle_;
  QWidget* view_ = nullptr;
  QWidget* principleView_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* pdf_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace koltra
