// libFuzzer: the reader of the defaults file (shortcut codes, open columns, copy and
// paste flags), given any bytes as the file to load.
#include <cstddef>
#include <cstdint>

#include "InputFile.h"
#include "document/ColumnDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static koltra::fuzz::InputFile file(".txt");
  // The built-in defaults are read once; each run starts from a copy, as loading a
  // file starts from what the editor had.
  static const koltra::ColumnDefaults builtIn;
  koltra::ColumnDefaults defaults = builtIn;
  defaults.LoadDefaults(file.Write(data, size));
  return 0;
}
