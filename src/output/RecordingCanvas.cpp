// The recording canvas for tests.
#include "output/RecordingCanvas.h"

namespace koltra {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; counting only the other bytes counts each code
// point once, so "Ø", which is two bytes, counts as 1.
long long CodePoints(std::string_view text) {
  long long count = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

int RecordingCanvas::TextWidth(std::string_view text) const {
  // The product is formed before the division, so truncation happens once over the whole text. For
  // example, 3 code points at height 25 give 3·25·6/10 = 45, not 3 × 15.
  return static_cast<int>(CodePoints(text) * Font().Height * 6 / 10);
}

int RecordingCanvas::TextHeight(std::string_view) const {
  return Font().Height;
}

// The font, pen and brush current at the time of the call are copied in, so a test can check the
// state each shape or text was drawn in.
RecordedCall RecordingCanvas::Record(RecordedKind kind, int x1, int y1, int x2, int y2) const {
  RecordedCall call;
  call.Kind = kind;
  call.X1 = x1;
  call.Y1 = y1;
  call.X2 = x2;
  call.Y2 = y2;
  call.Font = Font();
  call.Pen = Pen();
  call.Brush = Brush();
  return call;
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  RecordedCall call = Record(RecordedKind::Text, x, y, 0, 0);
  call.Text = text;
  calls_.push_back(std::move(call));
}

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) {
  calls_.push_back(Record(RecordedKind::Line, x1, y1, x2, y2));
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  calls_.push_back(Record(RecordedKind::Rectangle, x1, y1, x2, y2));
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  calls_.push_back(Record(RecordedKind::Ellipse, x1, y1, x2, y2));
}

void RecordingCanvas::DrawBitmap(int left, int top, int width, int height,
                                 const CanvasBitmap& bitmap) {
  RecordedCall call = Record(RecordedKind::Bitmap, left, top, width, height);
  call.BitmapWidth = bitmap.Width;
  call.BitmapHeight = bitmap.Height;
  calls_.push_back(std::move(call));
}

void RecordingCanvas::NewPage() {
  calls_.push_back(Record(RecordedKind::NewPage, 0, 0, 0, 0));
}

bool RecordingCanvas::SetUnitsPerPixel(int unitsPerPixel) {
  calls_.push_back(Record(RecordedKind::UnitsPerPixel, unitsPerPixel, 0, 0, 0));
  // The value is recorded even when it is not positive; the answer only reports whether it was.
  return unitsPerPixel > 0;
}

// The calls are returned as copies, in recorded order; an empty vector means no such call.
std::vector<RecordedCall> RecordingCanvas::CallsOf(RecordedKind kind) const {
  std::vector<RecordedCall> found;
  for (const RecordedCall& call : calls_) {
    if (call.Kind == kind) found.push_back(call);
  }
  return found;
}

// The pointer points into calls_ and can dangle once another call is recorded or Clear runs, since
// push_back may reallocate.
const RecordedCall* RecordingCanvas::FindText(std::string_view text) const {
  for (const RecordedCall& call : calls_) {
    if (call.Kind == RecordedKind::Text && call.Text == text) return &call;
  }
  return nullptr;
}

}  // namespace koltra
