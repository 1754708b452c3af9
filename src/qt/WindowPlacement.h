// Where a window stood when it was closed, in the form the settings store keeps
// it: seven little-endian 32-bit integers Left, Top, Width, Height, 0, 0 and the
// window state, and the rules that keep a restored window on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace koltra {

struct WindowPlacement {
  enum State : std::int32_t { Normal = 0, Minimised = 1, Maximised = 2 };

  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t WindowState = Normal;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

inline constexpr std::size_t kPlacementBytes = 28;

std::array<std::uint8_t, kPlacementBytes> EncodePlacement(const WindowPlacement& placement);
// Anything but exactly 28 bytes is no placement.
std::optional<WindowPlacement> DecodePlacement(std::string_view bytes);

// The placement a window takes from a stored one on a screen of the given size: the
// stored position, moved to the middle of the screen along an axis where it lies
// beyond the screen; unless `positionOnly`, also the stored size, cut to the
// screen, and the window state. Otherwise the window keeps `designed`.
WindowPlacement RestoredPlacement(const WindowPlacement& stored, const WindowPlacement& designed,
                                  int screenWidth, int screenHeight, bool positionOnly);

}  // namespace koltra
