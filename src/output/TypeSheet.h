// The shape sheet "TYPBLAD 2A" of a bundle: the framed picture area with the shape
// descriptions and the measuring principle above, and the title block with the
// bundle's marking and the company rows (or the logo) below. It also prints alone,
// as a document of its own. The target profile holds the PDF twin's differences.
// The two pictures are drawn as lines and texts into their places, by the same code
// that draws them in the shape sheet window.
#pragma once

#include <string_view>

#include "output/ContentsBundle.h"
#include "output/LayoutSheet.h"
#include "output/PrintTarget.h"

namespace koltra {

class Canvas;
class TypeSheetPicture;

// The title of the document when the shape sheet is printed alone.
inline constexpr std::string_view kTypeSheetTitle = "Koltra - typblad 2A";

class TypeSheet : public LayoutSheet {
 public:
  // Pixel sizes of the two pictures, printed at 300 dots per inch.
  static constexpr int kDescriptionsWidth = 1500;
  static constexpr int kDescriptionsHeight = 797;
  static constexpr int kPrincipleWidth = 504;
  static constexpr int kPrincipleHeight = 120;

  explicit TypeSheet(PrintTarget target);

  void SetHeader(const ContentsHeader& header) { Header = header; }
  // The shape descriptions to draw (kept, not owned); without them the sheet
  // computes its own.
  void SetPicture(const TypeSheetPicture* descriptions) { descriptions_ = descriptions; }

  // Draws the sheet on the canvas given to SetupCanvas, frame lines included.
  void PrintPage();

  // Where the pictures go, in units: a size in pixels at 300 dpi is
  // round(pixels × 254 / 300) units.
  PrintRect DescriptionsRect() const;
  PrintRect PrincipleRect() const;

  ContentsHeader Header;
  // The top of the title block, from the top margin at each sheet.
  int TypeBlockY = -1500;

 private:
  void PrintPictures();

  // A picture's place, moved with the sheet's columns.
  PrintRect Shifted(const PrintRect& rect) const;

  const TypeSheetPicture* descriptions_ = nullptr;
};

// The PDF twin: the same sheet through the PDF writer's profile.
class TypeSheetPdf : public TypeSheet {
 public:
  explicit TypeSheetPdf(const SettingValues& settings) : TypeSheet(PrintTarget::Pdf(settings)) {}
};

// Prints the shape sheet as one sheet on `canvas`, for a document of its own
// (titled kTypeSheetTitle) whose begin and end are the caller's.
void PrintTypeSheet(const ContentsHeader& header, Canvas& canvas, const PrintTarget& target);

}  // namespace koltra
