// libFuzzer: a whole schedule page pasted from a spreadsheet in the VBB layout.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ScheduleRecords.h"
#include "document/ColumnDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const koltra::ColumnDefaults defaults;
  koltra::SchedulePage page;
  defaults.PasteVBBPage(page, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
