// libFuzzer: a whole schedule page pasted from a spreadsheet in the VBB layout.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/FortRecords.h"
#include "document/ColHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const koltra::TColHandler defaults;
  koltra::TFortRec page;
  defaults.PasteVBBPage(page, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
