// libFuzzer: tab-separated clipboard text pasted into a schedule page. The first bytes
// choose the cell the paste starts at (out-of-page cells included) and the columns that
// take pasted text; the rest is the clipboard text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ScheduleRecords.h"
#include "document/ColumnDefaults.h"

namespace {

constexpr std::size_t kSetupBytes = 2 + 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSetupBytes) return 0;
  // The built-in defaults, read once; every run sets all of its paste flags again.
  static koltra::ColumnDefaults defaults;
  koltra::PasteOptions flags{};
  for (std::size_t column = 0; column < flags.size(); ++column)
    flags[column] = (data[2 + column / 8] >> (column % 8)) & 1;
  defaults.SetPasteFlags(flags);

  koltra::SchedulePage page;
  page.SelFirstRow = data[0] % (koltra::kRowsPerPage + 2);
  page.SelFirstCol = data[1] % (koltra::kRowFieldCount + 2);
  const std::string_view text(reinterpret_cast<const char*>(data + kSetupBytes),
                              size - kSetupBytes);
  koltra::PasteLeftOut leftOut;
  defaults.PasteFromClipboard(page, text, &leftOut);
  return 0;
}
