// The 2D barcode of a bar tag: a QR code holding a text, as libzint encodes it, kept as
// its matrix of dark and light modules, and drawn as filled rectangles on a canvas so
// that a printed tag stays sharp at any resolution.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koltra {

class Canvas;

class BarcodeMatrix {
 public:
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  bool IsEmpty() const { return rows_ == 0 || columns_ == 0; }
  bool IsDark(int row, int column) const {
    return dark_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                 static_cast<std::size_t>(column)];
  }

  // Encodes `utf8` as a QR code (error correction level M) whose bytes are ISO-8859-1,
  // declared as such. False, with libzint's reason in `error`, when the text does not fit
  // a QR code or holds a character ISO-8859-1 lacks.
  bool EncodeQr(std::string_view utf8, std::string* error = nullptr);

  // Draws the dark modules into the square with top-left (left, top) and side `side`
  // (units, y up), each run of dark modules in a row as one rectangle; the quiet zone
  // of four modules around the symbol lies inside the square.
  void Draw(Canvas& canvas, int left, int top, int side) const;

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<bool> dark_;
};

}  // namespace koltra
