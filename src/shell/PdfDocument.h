// One PDF file being written, as every PDF print run uses it: A4 landscape pages
// in units of 0.1 mm (the writer at 254 dots an inch), a title, the author
// "Koltra", pages added one after the other, and an end that completes the file.
#pragma once

#include <memory>
#include <string>

#include "core/UserMessages.h"
#include "output/Canvas.h"

class QFile;
class QPainter;
class QPdfWriter;

namespace koltra {

class QPainterCanvas;

class PdfDocument {
 public:
  explicit PdfDocument(UserMessages& messages = NoMessages());
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
  // Ends a document still open, so the file holds the pages written so far.
  ~PdfDocument();

  // Creates the file (replacing one of the same name) and its first page. A file
  // that cannot be created is reported and answers false; nothing is open then.
  bool Begin(const std::string& fileName, const std::string& title);
  // Starts the next page; false with "Document not opened" when none is open.
  bool NewPage();
  // Completes and closes the file; false with "Document not opened" when none is open.
  bool End();

  bool IsOpen() const { return canvas_ != nullptr; }
  // The canvas of the current page; nullptr while no document is open.
  Canvas* Page();

 private:
  void NotOpened();

  UserMessages& messages_;
  std::unique_ptr<QFile> file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QPainterCanvas> canvas_;
};

}  // namespace koltra
