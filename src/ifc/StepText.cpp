// STEP strings, reals and GlobalIds.
#include "ifc/StepText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace koltra {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHex(std::string& out, unsigned value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xFu];
}

// The code point at `at`, moving `at` past it; U+FFFD for a malformed sequence, which
// is then passed by one byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = 0;
  char32_t point = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    point = lead & 0x07u;
  } else {
    ++at;
    return 0xFFFD;
  }
  if (at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next & 0xC0u) != 0x80u) {
      ++at;
      return 0xFFFD;
    }
    point = (point << 6) | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and points beyond Unicode are not characters.
  const bool overlong = (extra == 2 && point < 0x800) || (extra == 3 && point < 0x10000);
  if (overlong || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
    ++at;
    return 0xFFFD;
  }
  at += static_cast<std::size_t>(extra) + 1;
  return point;
}

bool IsPlain(char32_t point) {
  return point >= 0x20 && point <= 0x7E;
}

}  // namespace

std::string StepString(std::string_view utf8) {
  std::string out = "'";
  std::size_t at = 0;
  while (at < utf8.size()) {
    char32_t point = NextCodePoint(utf8, at);
    if (IsPlain(point)) {
      if (point == '\'')
        out += "''";
      else if (point == '\\')
        out += "\\\\";
      else
        out += static_cast<char>(point);
      continue;
    }
    // A run of characters in one escape: the basic plane as UTF-16, beyond it as
    // 32-bit code points.
    const bool wide = point > 0xFFFF;
    out += wide ? "\\X4\\" : "\\X2\\";
    while (true) {
      AppendHex(out, static_cast<unsigned>(point), wide ? 8 : 4);
      if (at >= utf8.size()) break;
      std::size_t ahead = at;
      const char32_t next = NextCodePoint(utf8, ahead);
      if (IsPlain(next) || (next > 0xFFFF) != wide) break;
      point = next;
      at = ahead;
    }
    out += "\\X0\\";
  }
  out += '\'';
  return out;
}

std::string StepReal(double value) {
  if (!std::isfinite(value) || value == 0.0) return "0.";
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string text(buffer.data(), result.ptr);
  const std::size_t exponent = text.find('e');
  std::string mantissa = text.substr(0, exponent);
  if (mantissa.find('.') == std::string::npos) mantissa += '.';
  if (exponent == std::string::npos) return mantissa;
  return mantissa + "E" + text.substr(exponent + 1);
}

std::string CompressGlobalId(unsigned long long high, unsigned long long low) {
  static constexpr char kDigits[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  // 128 bits = 2 + 21 * 6: the first character takes the two highest bits.
  std::string id(22, '0');
  for (int i = 21; i >= 0; --i) {
    const unsigned digit = static_cast<unsigned>(low & 0x3Fu);
    id[static_cast<std::size_t>(i)] = kDigits[digit];
    low = (low >> 6) | ((high & 0x3Fu) << 58);
    high >>= 6;
  }
  return id;
}

std::string IfcGlobalId(std::string_view key) {
  // FNV-1a over 128 bits with the published offset basis and prime 2^88 + 0x13B, the
  // product taken in two 64-bit halves.
  unsigned long long high = 0x6C62272E07BB0142ULL;
  unsigned long long low = 0x62B821756295C58DULL;
  constexpr unsigned long long kSmall = 0x13B;
  for (char c : key) {
    low ^= static_cast<unsigned char>(c);
    const unsigned long long carry =
        ((low >> 32) * kSmall + (((low & 0xFFFFFFFFULL) * kSmall) >> 32)) >> 32;
    high = high * kSmall + carry + (low << 24);
    low *= kSmall;
  }
  return CompressGlobalId(high, low);
}

}  // namespace koltra
