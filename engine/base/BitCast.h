#pragma once
// The bits of one trivially copyable value read as another of the same size. The browser's C++
// library has no std::bit_cast yet; both compilers we build with have the builtin it wraps, and
// unlike a byte copy it also accepts types with default member values.

#include <type_traits>

namespace kelp {

template <class To, class From>
constexpr To bitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "bitCast needs two types of one size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace kelp
