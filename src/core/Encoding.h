// Conversions between the Windows-1252 bytes of fields and files and the UTF-8
// of XML, JSON and the user interface.
#pragma once

#include <string>
#include <string_view>

namespace koltra {

std::string Cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 byte, and broken UTF-8 sequences, become "?".
std::string Utf8ToCp1252(std::string_view text);

}  // namespace koltra
