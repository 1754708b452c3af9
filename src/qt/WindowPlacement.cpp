// The 28-byte form of a window placement and the screen rules of restoring one.
#include "WindowPlacement.h"

#include <algorithm>

namespace koltra {

namespace {

// Stores the value lowest byte first through its unsigned bits, so a negative number is written in
// two's complement, e.g. -1 gives four 0xFF bytes.
void PutInt32(std::uint8_t* at, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// Reads four bytes lowest first. Each char goes through std::uint8_t first so that a byte of 0x80
// or more does not spread its sign over the higher bits.
std::int32_t GetInt32(std::string_view bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i)
    bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[offset + i])) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

std::array<std::uint8_t, kPlacementBytes> EncodePlacement(const WindowPlacement& placement) {
  // Value-initialised, so bytes 16 to 23 stay zero without being written.
  std::array<std::uint8_t, kPlacementBytes> bytes{};
  PutInt32(&bytes[0], placement.Left);
  PutInt32(&bytes[4], placement.Top);
  PutInt32(&bytes[8], placement.Width);
  PutInt32(&bytes[12], placement.Height);
  // bytes 16..23: two zero integers
  PutInt32(&bytes[24], placement.WindowState);
  return bytes;
}

std::optional<WindowPlacement> DecodePlacement(std::string_view bytes) {
  // The size check keeps every GetInt32 offset below, up to 24 plus 3, inside the bytes.
  if (bytes.size() != kPlacementBytes) return std::nullopt;
  WindowPlacement placement;
  placement.Left = GetInt32(bytes, 0);
  placement.Top = GetInt32(bytes, 4);
  placement.Width = GetInt32(bytes, 8);
  placement.Height = GetInt32(bytes, 12);
  // Bytes 16 to 23 are skipped on reading, whatever they hold.
  placement.WindowState = GetInt32(bytes, 24);
  return placement;
}

WindowPlacement RestoredPlacement(const WindowPlacement& stored, const WindowPlacement& designed,
                                  int screenWidth, int screenHeight, bool positionOnly) {
  WindowPlacement placement = designed;
  // Only a position past the right or bottom edge moves: Left 3000 on a screen 1920 wide gives
  // 960. A negative position is kept as stored.
  placement.Left = stored.Left > screenWidth ? screenWidth / 2 : stored.Left;
  placement.Top = stored.Top > screenHeight ? screenHeight / 2 : stored.Top;
  if (positionOnly) return placement;
  placement.Width = std::min(stored.Width, screenWidth);
  placement.Height = std::min(stored.Height, screenHeight);
  // Any state other than Minimised or Maximised, stored values included, restores as Normal.
  const bool known = stored.WindowState == WindowPlacement::Minimised ||
                     stored.WindowState == WindowPlacement::Maximised;
  placement.WindowState = known ? stored.WindowState : WindowPlacement::Normal;
  return placement;
}

}  // namespace koltra
