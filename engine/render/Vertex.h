#pragma once
// The vertex layouts the renderer streams to the GPU.

#include <cstdint>

namespace kelp {

/// An RGBA colour as four bytes in memory order, the layout of the "a_color" attribute.
struct VertexColor {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const VertexColor&) const = default;
};

/// One corner of a 2-D quad: position in design units, colour, texture coordinate.
struct Vertex {
  float x, y;
  VertexColor color;
  float u, v;
};
static_assert(sizeof(Vertex) == 20, "the vertex layout is shared with the shaders");

/// A vertex of a 3-D mesh (grid effects): the same with a depth.
struct MeshVertex {
  float x, y, z;
  VertexColor color;
  float u, v;
};
static_assert(sizeof(MeshVertex) == 24, "the vertex layout is shared with the shaders");

}  // namespace kelp
