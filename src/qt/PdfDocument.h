// One PDF file being written, as every PDF print run uses it: A4 landscape pages (or
// the paper a run asks for, such as the sheets of labels of bar tags) in units of 0.1 mm (the
// writer at 254 dots an inch), a title, the author "Koltra", pages added one after the other, and
// an end that completes the file. The pages go to a temporary file beside the named one, which
// takes its place only when the end is written: a run that fails keeps an older PDF of that name
// intact.
#pragma once

#include <memory>
#include <string>

#include "core/UserMessages.h"
#include "output/Canvas.h"

class QIODevice;
class QPainter;
class QPdfWriter;

namespace koltra {

class FileReplacement;
class QPainterCanvas;

// The paper of a document's pages, in mm: A4 landscape for the printed forms.
struct PdfPaper {
  int WidthMm = 297;
  int HeightMm = 210;
};

class PdfDocument {
 public:
  explicit PdfDocument(UserMessages& messages = NoMessages());
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
  // Ends a document still open, so the file holds the pages written so far.
  ~PdfDocument();

  // Starts the file and its first page; a file of the same name is replaced at the
  // end. A file that cannot be created (a read-only file among them) is reported
  // with the reason and answers false; nothing is open then.
  bool Begin(const std::string& fileName, const std::string& title, PdfPaper paper = {});
  // Starts the next page; false with "Document not opened" when none is open.
  bool NewPage();
  // Completes the file and puts it in place; false with "Document not opened" when
  // none is open, and false with the reason when it cannot be written (the older
  // file of that name then stays).
  bool End();

  bool IsOpen() const { return canvas_ != nullptr; }
  // The canvas of the current page; nullptr while no document is open.
  Canvas* Page();

 private:
  void NotOpened();

  UserMessages& messages_;
  std::string fileName_;
  std::unique_ptr<FileReplacement> file_;
  std::unique_ptr<QIODevice> device_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QPainterCanvas> canvas_;
};

}  // namespace koltra
