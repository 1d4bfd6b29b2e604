/*
 * Turns Base64 text back into bytes: characters become sextets, four sextets fill a group, and
 * each full group is appended as three bytes.
 */
#include "core/Base64GL.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char c) {
  std::size_t pos = kAlphabet.find(c);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Appends the `count` leading bytes of the 24-bit group made of four sextets.
void appendGroup(const std::array<std::uint32_t, 4>& sextets, std::size_t count, std::string& out) {
  std::uint32_t bits = sextets[0] << 18 | sextets[1] << 12 | sextets[2] << 6 | sextets[3];
  for (std::size_t i = 0; i < count; ++i) out += static_cast<char>((bits >> (16 - 8 * i)) & 0xff);
}

}  // namespace

std::string base64_decode_gl(std::string_view text) {
  std::string out;
  std::array<std::uint32_t, 4> group{};
  std::size_t filled = 0;
  for (char c : text) {
    int value = sextet(c);
    if (value < 0) break;
    group[filled++] = static_cast<std::uint32_t>(value);
    if (filled == group.size()) {
      appendGroup(group, 3, out);
      group = {};
      filled = 0;
    }
  }
  // Two leftover sextets carry 12 bits, enough for one byte, and three carry 18, enough for two.
  // The unfilled slots are still 0 because the group is cleared after every full one: "TWE" gives
  // "Ma".
  if (filled >= 2) appendGroup(group, filled - 1, out);
  return out;
}
