// Texts crossing between the windows (QString) and the records (Windows-1252 bytes).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/Encoding.h"

namespace koltra {

inline QString FromCp1252(std::string_view cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

inline std::string ToCp1252(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}

}  // namespace koltra
