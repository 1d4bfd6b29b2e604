/*
 * Puts a de-scrambling step in front of the PNG and JPEG decoders, wrapping each in a function the
 * registry can hold.
 */
#include "core/ScrambledImageKinds.h"

#include "core/ImageDescrambler.h"
#include "engine/assets/ImageKindRegistry.h"
#include "engine/assets/JpegDecoder.h"
#include "engine/assets/PngDecoder.h"

namespace {

template <class Decoder>
kelp::ImageDecodeFn descramblingDecoder() {
  return [](kelp::ByteView bytes) {
    std::string error;
    // No file name is passed, so the reason given for a short file holds only the two lengths.
    std::optional<kelp::Bytes> plain = descrambleFile(kelp::Bytes(bytes.begin(), bytes.end()), error);
    if (!plain) return kelp::ImageResult::failure(error);
    return Decoder::decode(*plain);
  };
}

}  // namespace

void registerScrambledImageKinds(kelp::ImageKindRegistry& registry) {
  registry.addKind({".data"}, descramblingDecoder<kelp::PngDecoder>());
  registry.addKind({".d2"}, descramblingDecoder<kelp::JpegDecoder>());
}
