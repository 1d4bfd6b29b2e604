// Arbitrary bytes through the PNG and JPEG decoders and the signature fallback: no crash, no leak,
// and a decoded image always holds exactly its pixels.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/assets/ImageKindRegistry.h"
#include "engine/assets/JpegDecoder.h"
#include "engine/assets/PngDecoder.h"

namespace {

void checkConsistent(const kelp::ImageResult& result) {
  if (!result.ok()) {
    if (result.error().empty()) std::abort();
    return;
  }
  const kelp::Image& image = result.image();
  if (image.width() <= 0 || image.height() <= 0 || image.width() > kelp::kMaxImageSide ||
      image.height() > kelp::kMaxImageSide ||
      image.pixels().size() != static_cast<size_t>(image.width()) * image.height() * 4) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kelp::ByteView bytes(data, size);
  checkConsistent(kelp::PngDecoder::decode(bytes));
  checkConsistent(kelp::JpegDecoder::decode(bytes));
  kelp::ImageKindRegistry registry;
  checkConsistent(registry.decode("noext", bytes));
  return 0;
}
