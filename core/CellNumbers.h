#pragma once
// Numbers read from configuration cells. Tables are hand-written, so a cell may carry trailing text
// ("12px") or a word; these read what a decimal number at the cell's start says and 0 otherwise.

#include <string_view>

/// An optional sign followed by the leading digits; 0 when the text does not begin so. Values beyond
/// the range of int saturate at its limits.
int cellToInt(std::string_view text);

/// The decimal number at the start of the text as a single-precision float; 0 when there is none.
float cellToFloat(std::string_view text);
