// libFuzzer: the reader of carpet designer files, given any bytes as the file's text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "carpets/CarpetFile.h"
#include "core/UserMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  koltra::ReadCarpetText(text, "fuzz.cdf", koltra::NoMessages());
  return 0;
}
