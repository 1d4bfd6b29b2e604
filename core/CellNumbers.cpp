/*
 * Reads numbers leniently from the front of a cell: whatever follows the number is ignored, and
 * text without one reads 0.
 */
#include "core/CellNumbers.h"

#include <algorithm>
#include <climits>

#include "engine/base/DecimalText.h"

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int cellToInt(std::string_view text) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // The magnitude stops growing just past INT_MAX, which is enough to saturate either way.
  constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
  long long magnitude = 0;
  for (; pos < text.size() && isDigit(text[pos]); ++pos) {
    magnitude = std::min(magnitude * 10 + (text[pos] - '0'), kCap);
  }
  // The cap is one past INT_MAX, exactly the magnitude of INT_MIN, so "-9999999999" gives
  // -2147483648 without overflow. The positive branch needs one more clamp, to 2147483647.
  if (negative) return static_cast<int>(-magnitude);
  return static_cast<int>(std::min(magnitude, static_cast<long long>(INT_MAX)));
}

float cellToFloat(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && text[pos] == '+') ++pos;  // hand-written cells may say "+0.5"
  float value = 0.0f;
  kelp::readDecimal(text.data() + pos, text.data() + text.size(), value);
  return value;
}
