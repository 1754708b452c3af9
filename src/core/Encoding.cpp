/*
 * Converts between Windows-1252 and UTF-8 one character at a time. Each byte is mapped to a code
 * point (through kHighControls for 0x80..0x9F) and written as one to three UTF-8 bytes. The way
 * back decodes each UTF-8 sequence, validating its continuation bytes, and searches the same table
 * for a byte, writing "?" where none exists.
 */
#include "Encoding.h"

#include <array>
#include <cstdint>

namespace koltra {
namespace {

// Code points of the bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined,
// which are carried through as the C1 control of the same number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
  // Below 0x80 and from 0xA0 up, the byte value is the code point.
  if (byte < 0x80 || byte >= 0xA0) return byte;
  char32_t mapped = kHighControls[byte - 0x80];
  // A zero entry passes the byte through as the code point of the same number.
  return mapped != 0 ? mapped : byte;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Three lengths suffice because a Windows-1252 code point stays below 0x10000. For example 0xE9
  // becomes 0xC3 0xA9.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char ByteOf(char32_t cp) {
  // The code points shared with Windows-1252 map to the same byte.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (unsigned i = 0; i < kHighControls.size(); ++i) {
    // A reverse search of the table; undefined bytes match their own code point, just as
    // CodePointOf produced them.
    if (kHighControls[i] == cp || (kHighControls[i] == 0 && cp == 0x80 + i)) {
      return static_cast<char>(0x80 + i);
    }
  }
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // Room for the text plus one eighth, as bytes from 0x80 up grow to two or three.
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

// Length of the sequence that starts with `lead`, 0 for a byte that cannot start one.
static int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // The lead's top bits give the length, for example 0xC3 >> 5 is 6, so 2 bytes.
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int length = SequenceLength(lead);
    if (length == 1) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text is invalid.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    // The mask keeps the lead's payload bits (0x1F for 2 bytes, 0x0F for 3). For C3 A9: 0x03, then
    // (0x03 << 6) | 0x29 = 0xE9, and ByteOf returns 0xE9.
    char32_t cp = lead & (0x7F >> length);
    for (int k = 1; valid && k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!valid) {
      out += '?';
      // Moves on by one byte only, so the bytes after a bad lead are read again as leads of their
      // own.
      ++i;
      continue;
    }
    out += ByteOf(cp);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace koltra
