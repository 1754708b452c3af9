// libFuzzer: the XML reader, given any bytes as a file to open with every store the
// editor passes (schedule pages, mesh pages, user shapes).
#include <cstddef>
#include <cstdint>

#include "InputFile.h"
#include "ReusedStores.h"
#include "document/XmlFile.h"
#include "shapes/OwnTypeList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static koltra::fuzz::InputFile file(".XML");
  koltra::OwnTypeList ownTypes;
  koltra::xml::LoadXml(koltra::fuzz::EmptiedDocument(), &koltra::fuzz::EmptiedMeshPages(),
                       &ownTypes, file.Write(data, size));
  // The shape engine keeps the list read last: it must not outlive this run.
  koltra::RefreshRequirements(nullptr);
  return 0;
}
