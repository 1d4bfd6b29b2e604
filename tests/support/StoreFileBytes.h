#pragma once
// Settings-store files written by hand, for the store's tests and its fuzzer: the header is built
// here independently of the store's own writer, so a change to the layout shows up as a failure.

#include <cstddef>
#include <cstdint>
#include <string>

namespace test_support {

/// A CRC-32 written out bit by bit, independent of the store's table-driven one.
inline std::uint32_t referenceCrc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

/// `value` as little-endian bytes.
template <typename T>
std::string littleEndian(T value) {
  std::string out;
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  return out;
}

/// A store file around `payload` with a correct header, so the entries themselves get judged.
inline std::string storeFileWithHeader(const std::string& payload) {
  return "KLKV" + littleEndian<std::uint32_t>(1) + littleEndian<std::uint64_t>(payload.size()) +
         littleEndian(referenceCrc32(payload)) + payload;
}

}  // namespace test_support
