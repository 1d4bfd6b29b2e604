#pragma once
// Base64 decoding (standard alphabet), used to size the scrambled image's header from its key.

#include <string>
#include <string_view>

/// The bytes that `text` encodes. Decoding stops at the first "=" or other character outside the
/// alphabet. Each group of four characters gives three bytes; a final group of 2 or 3 characters gives
/// one or two bytes, and a lone final character gives none.
std::string base64_decode_gl(std::string_view text);
