// libFuzzer: lines of the print layout language drawn on a recording canvas as a sheet
// draws them. The first byte chooses paper or PDF, the frame mode, overlap avoidance and
// the font size; each following line is one layout line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Settings.h"
#include "output/LayoutSheet.h"
#include "output/PrintTarget.h"
#include "output/RecordingCanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t setup = data[0];
  const bool pdf = (setup & 1) != 0;
  const bool frameMode = (setup & 2) != 0;
  const bool avoidOverlap = (setup & 4) != 0;
  const int fontSize = 1 + (setup >> 3);  // 1..32

  koltra::SettingValues settings;
  settings.PrintCurrentDate = false;
  koltra::LayoutSheet form(pdf ? koltra::PrintTarget::Pdf(settings)
                               : koltra::PrintTarget::Paper(settings));
  koltra::RecordingCanvas canvas;
  form.SetupCanvas(0, 0, 0, 0, frameMode, canvas);

  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    form.PrintLine(fontSize, rest.substr(0, end), avoidOverlap);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  form.DrawFrames();
  return 0;
}
