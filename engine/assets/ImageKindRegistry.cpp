/*
 * Chooses an image decoder by searching the lower-cased path for registered substrings, and falls
 * back to the leading bytes when none occurs. Refused formats are registered too, with a decoder
 * that only returns an error, so they get a message naming the format.
 */
#include "engine/assets/ImageKindRegistry.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/JpegDecoder.h"
#include "engine/assets/PngDecoder.h"

namespace kelp {

namespace {

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

ImageDecodeFn unsupported(std::string what) {
  return [what = std::move(what)](ByteView) {
    return ImageResult::failure(what + " images are not supported on this engine");
  };
}

ImageResult decodeBySignature(ByteView bytes) {
  if (PngDecoder::matchesSignature(bytes)) return PngDecoder::decode(bytes);
  if (JpegDecoder::matchesSignature(bytes)) return JpegDecoder::decode(bytes);
  return ImageResult::failure("unknown image format: neither a PNG nor a JPEG signature");
}

}  // namespace

ImageKindRegistry::ImageKindRegistry() {
  // Order decides when several substrings occur: "a.pvr.png" is refused as a compressed texture
  // because this kind comes before PNG.
  addKind({".pvr", ".pkm"}, unsupported("compressed texture (PVR, PKM)"));
  addKind({".png"}, PngDecoder::decode);
  addKind({".jpg", ".jpeg"}, JpegDecoder::decode);
  addKind({".tiff", ".tif"}, unsupported("TIFF"));
  addKind({".webp"}, unsupported("WebP"));
}

void ImageKindRegistry::addKind(std::vector<std::string> substrings, ImageDecodeFn decoder) {
  for (std::string& s : substrings) s = lowerCase(s);
  kinds_.push_back({std::move(substrings), std::move(decoder)});
}

const ImageKind* ImageKindRegistry::kindForPath(std::string_view path) const {
  std::string lower = lowerCase(path);
  for (const ImageKind& kind : kinds_) {
    for (const std::string& s : kind.substrings) {
      // The match may be anywhere, so "a.png.bak" selects PNG. The pointer refers into kinds_, and
      // a later addKind() may invalidate it.
      if (lower.find(s) != std::string::npos) return &kind;
    }
  }
  return nullptr;
}

ImageResult ImageKindRegistry::decode(std::string_view path, ByteView bytes) const {
  const ImageKind* kind = kindForPath(path);
  ImageResult result = kind ? kind->decode(bytes) : decodeBySignature(bytes);
  if (result) return result;
  return ImageResult::failure(std::string(path) + ": " + result.error());
}

}  // namespace kelp
