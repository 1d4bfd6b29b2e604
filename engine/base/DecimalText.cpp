#include "engine/base/DecimalText.h"

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kelp {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

const char* skipDigits(const char* at, const char* last) {
  while (at < last && isDigit(*at)) ++at;
  return at;
}

// The end of the longest decimal text at `first`, or `first` when there is none. Scanning it here
// keeps strtof from reading hex, "inf" or the locale's own spelling into a table's cell.
const char* decimalEnd(const char* first, const char* last) {
  const char* at = first < last && *first == '-' ? first + 1 : first;
  const char* integer = skipDigits(at, last);
  bool hasDigits = integer > at;
  at = integer;
  if (at < last && *at == '.') {
    const char* fraction = skipDigits(at + 1, last);
    hasDigits = hasDigits || fraction > at + 1;
    at = fraction;
  }
  if (!hasDigits) return first;
  if (at < last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
    const char* exponentEnd = skipDigits(exponent, last);
    if (exponentEnd > exponent) at = exponentEnd;
  }
  return at;
}

// strtof alone would follow the process's locale, where the decimal point may be a comma.
locale_t cLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

const char* readDecimal(const char* first, const char* last, float& value) {
  const char* end = decimalEnd(first, last);
  if (end == first) return first;
  // strtof needs a terminated text, and the caller's may run on into more digits past `last`.
  std::string text(first, end);
  errno = 0;
  locale_t locale = cLocale();
  // Without a C locale of its own the process's is still "C": the game never sets another.
  float read = locale ? strtof_l(text.c_str(), nullptr, locale) : std::strtof(text.c_str(), nullptr);
  bool outOfRange = errno == ERANGE && (read == 0.0f || read == HUGE_VALF || read == -HUGE_VALF);
  if (outOfRange) return first;
  value = read;
  return end;
}

}  // namespace kelp
