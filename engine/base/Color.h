#pragma once
// Colours: 8-bit RGB for node tints, RGBA for layers and clears.

#include <cstdint>

namespace kelp {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

constexpr Color3B kWhite3B{255, 255, 255};
constexpr Color4B kWhite4B{255, 255, 255, 255};
constexpr Color3B kBlack3B{0, 0, 0};

}  // namespace kelp
