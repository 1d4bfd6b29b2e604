#include "tools/lint/NumberText.h"

#include <charconv>

namespace {

bool hasDigit(std::string_view text) {
  return text.find_first_of("0123456789") != std::string_view::npos;
}

// from_chars takes "-" but not "+".
std::string_view withoutPlus(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> parseExactly(std::string_view text) {
  text = withoutPlus(text);
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> wholeNumberOf(std::string_view text) {
  return parseExactly<int>(text);
}

std::optional<float> decimalOf(std::string_view text) {
  // "inf" and "nan" parse, but nobody writes them for a path or a price on purpose.
  if (!hasDigit(text)) return std::nullopt;
  return parseExactly<float>(text);
}
