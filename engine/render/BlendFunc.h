#pragma once
// How a drawn pixel mixes with what is already in the target.

#include <cstdint>

namespace kelp {

/// Blend factors; the values are those of OpenGL ES so the backend passes them straight through.
enum class BlendFactor : uint32_t {
  Zero = 0,
  One = 1,
  SrcColor = 0x0300,
  OneMinusSrcColor = 0x0301,
  SrcAlpha = 0x0302,
  OneMinusSrcAlpha = 0x0303,
  DstAlpha = 0x0304,
  OneMinusDstAlpha = 0x0305,
  DstColor = 0x0306,
  OneMinusDstColor = 0x0307,
};

/// A source and a destination blend factor.
struct BlendFunc {
  BlendFactor src = BlendFactor::SrcAlpha;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

  constexpr bool operator==(const BlendFunc&) const = default;

  /// Straight (not premultiplied) alpha: what every texture of the engine holds.
  static constexpr BlendFunc alphaBlend() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
  static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
  static constexpr BlendFunc opaque() { return {BlendFactor::One, BlendFactor::Zero}; }
};

}  // namespace kelp
