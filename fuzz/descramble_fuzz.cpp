// Arbitrary bytes as a scrambled image file, and as an image that the scrambling tool turns into one.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ImageDescrambler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelp::Bytes bytes(data, data + size);
  std::string error;
  std::optional<kelp::Bytes> image = descrambleFile(bytes, error, "fuzz.data");
  if (image.has_value() == !error.empty()) __builtin_trap();
  if (image && image->size() + 2 * scrambleHeaderLength(scrambleKey()) != size) __builtin_trap();

  const std::string& key = scrambleKey();
  std::size_t k = scrambleHeaderLength(key);
  if (size >= 2 * scrambleSwapCount() + 1) {
    kelp::Bytes filler(k, size > 0 ? data[0] : 0);
    kelp::Bytes file = encodeImageData(bytes, key, kelp::Bytes(k, 0x5a), filler);
    std::optional<kelp::Bytes> back = descrambleFile(file, error);
    if (!back || *back != bytes) __builtin_trap();
  }
  return 0;
}
