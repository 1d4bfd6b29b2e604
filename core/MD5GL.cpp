/*
 * Computes an MD5 digest entirely inside the constructor: whole 64-byte blocks are read straight
 * from the text, then a padded copy of the remainder. Each transform call folds one block into
 * state_, so the blocks must go in text order. Only after the last one is state_ written out to
 * digest_, which hexdigest reads.
 */
#include "core/MD5GL.h"

#include <cstring>
#include <vector>

namespace {

// Per-round shift amounts and the sine-derived constants of the four rounds.
constexpr std::array<std::uint32_t, 64> kShift = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::array<std::uint32_t, 64> kSine = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::size_t kBlockSize = 64;

// n must be 1 to 31, since shifting a 32-bit value by 32 is undefined; the entries of kShift stay
// within 4 to 23.
std::uint32_t rotateLeft(std::uint32_t x, std::uint32_t n) {
  return (x << n) | (x >> (32 - n));
}

// Assembled from single bytes, so neither the host's byte order nor the pointer's alignment
// matters. The casts come before the shifts to keep a large p[3] out of an int's sign bit.
std::uint32_t loadLittleEndian(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

void storeLittleEndian(std::uint64_t value, unsigned char* p, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) p[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

MD5GL::MD5GL(std::string_view text) : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {
  std::size_t whole = text.size() / kBlockSize * kBlockSize;
  for (std::size_t offset = 0; offset < whole; offset += kBlockSize) {
    transform(reinterpret_cast<const unsigned char*>(text.data()) + offset);
  }
  // The tail: the remaining bytes, a 0x80 marker, zeros, and the message length in bits, filling one or
  // two blocks.
  std::size_t rest = text.size() - whole;
  // The marker and the length need 9 bytes after the rest. A rest of 55 fills one block exactly
  // (55 + 1 + 8 = 64), while 56 needs 65 and so takes two. A text whose size is a multiple of 64,
  // the empty one included, still gets a tail block.
  std::size_t tailSize = rest < kBlockSize - 8 ? kBlockSize : 2 * kBlockSize;
  std::vector<unsigned char> tail(tailSize, 0);
  // An empty string_view may hold a null pointer, which memcpy must not be given even for zero
  // bytes.
  if (rest > 0) std::memcpy(tail.data(), text.data() + whole, rest);
  tail[rest] = 0x80;
  storeLittleEndian(std::uint64_t(text.size()) * 8, tail.data() + tailSize - 8, 8);
  for (std::size_t offset = 0; offset < tailSize; offset += kBlockSize) transform(tail.data() + offset);
  for (std::size_t i = 0; i < state_.size(); ++i) storeLittleEndian(state_[i], digest_.data() + 4 * i, 4);
}

void MD5GL::transform(const unsigned char* block) {
  Block words;
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = loadLittleEndian(block + 4 * i);
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (std::uint32_t i = 0; i < 64; ++i) {
    std::uint32_t f;
    std::uint32_t g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // The unsigned sum wraps modulo 2^32, which MD5 relies on. It needs the old a, and c must take
    // b before b changes, so the order of these five statements matters.
    std::uint32_t rotated = rotateLeft(a + f + kSine[i] + words[g], kShift[i]);
    a = d;
    d = c;
    c = b;
    b += rotated;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

std::string MD5GL::hexdigest() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest_.size());
  for (unsigned char byte : digest_) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0x0f];
  }
  return hex;
}

std::string md5GL(std::string_view text) {
  return MD5GL(text).hexdigest();
}
