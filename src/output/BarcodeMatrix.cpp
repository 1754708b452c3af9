// QR codes through libzint: only its encoder is used; the modules are drawn here.
#include "output/BarcodeMatrix.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "output/Canvas.h"

namespace koltra {
namespace {

constexpr int kQrLevelM = 2;      // option_1 of a QR code: L = 1, M = 2, Q = 3, H = 4
constexpr int kQuietModules = 4;  // the light margin a QR reader needs
// The record's own bytes are Windows-1252, which is ISO-8859-1 for every letter a mark or
// grade holds: declared so, a reader neither guesses another code page nor sees UTF-8.
constexpr int kEciLatin1 = 3;

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// libzint keeps each row's modules as bits, the first module in the lowest bit.
bool ModuleIsSet(const zint_symbol& symbol, int row, int column) {
  return ((symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1) != 0;
}

}  // namespace

bool BarcodeMatrix::EncodeQr(std::string_view utf8, std::string* error) {
  rows_ = columns_ = 0;
  dark_.clear();
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) {
    if (error) *error = "libzint could not start";
    return false;
  }
  symbol->symbology = BARCODE_QRCODE;
  symbol->input_mode = UNICODE_MODE;
  symbol->option_1 = kQrLevelM;
  symbol->eci = kEciLatin1;
  const int status =
      ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(utf8.data()),
                      static_cast<int>(utf8.size()));
  if (status >= ZINT_ERROR) {
    if (error) *error = symbol->errtxt;
    return false;
  }
  rows_ = symbol->rows;
  columns_ = symbol->width;
  dark_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      dark_[static_cast<std::size_t>(r * columns_ + c)] = ModuleIsSet(*symbol, r, c);
  return true;
}

void BarcodeMatrix::Draw(Canvas& canvas, int left, int top, int side) const {
  if (IsEmpty() || side <= 0) return;
  const int modules = std::max(rows_, columns_) + 2 * kQuietModules;
  const double module = static_cast<double>(side) / modules;
  // Edges are rounded from the module grid, so neighbouring rectangles meet exactly.
  const auto x = [&](int column) {
    return left + static_cast<int>(std::lround((column + kQuietModules) * module));
  };
  const auto y = [&](int row) {
    return top - static_cast<int>(std::lround((row + kQuietModules) * module));
  };
  const CanvasPen pen = canvas.Pen();
  const CanvasBrush brush = canvas.Brush();
  canvas.SetPen({0, kCanvasBlack, CanvasPenStyle::Clear});
  canvas.SetBrush({CanvasBrushStyle::Solid, kCanvasBlack});
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_;) {
      if (!IsDark(r, c)) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns_ && IsDark(r, end)) ++end;
      canvas.Rectangle(x(c), y(r), x(end), y(r + 1));
      c = end;
    }
  }
  canvas.SetPen(pen);
  canvas.SetBrush(brush);
}

}  // namespace koltra
