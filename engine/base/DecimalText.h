#pragma once
// Reads decimal numbers out of text the same way on every toolchain and in every locale.

namespace kelp {

/// Reads the decimal number that starts at `first` ("-12", "0.5", ".5", "3e-2"; no sign '+', no
/// leading space, no "inf", "nan" or hex) into `value`, rounded to the nearest float. Returns where
/// the number ends, or `first` when none starts there or it lies beyond the range of float; `value`
/// is then left alone. The decimal point is always '.', whatever locale the process runs in.
const char* readDecimal(const char* first, const char* last, float& value);

}  // namespace kelp
