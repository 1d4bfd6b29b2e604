#pragma once
// Whether a cell or attribute says a number and nothing else. The game's readers take the number at
// the start of a text and ignore the rest ("12px" reads 12, "twelve" reads 0); the linter wants the
// text to mean what it reads.

#include <optional>
#include <string_view>

/// An optional sign and decimal digits, nothing more.
std::optional<int> wholeNumberOf(std::string_view text);

/// A decimal number (optional sign, digits, optional fraction and exponent), nothing more.
std::optional<float> decimalOf(std::string_view text);
