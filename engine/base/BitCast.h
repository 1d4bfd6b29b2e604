#pragma once
// The bits of one trivially copyable value read as another of the same size. The browser's C++
// library has no std::bit_cast yet; a copy of the bytes compiles to the same single move.

#include <cstring>
#include <type_traits>

namespace kelp {

template <class To, class From>
To bitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "bitCast needs two types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace kelp
