// libFuzzer: the KTX reader, given any bytes as a file to open.
#include <cstddef>
#include <cstdint>

#include "InputFile.h"
#include "ReusedStores.h"
#include "document/KtxFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static koltra::fuzz::InputFile file(".KTX");
  koltra::ktx::LoadText(koltra::fuzz::EmptiedDocument(), file.Write(data, size));
  return 0;
}
