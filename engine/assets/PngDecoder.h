#pragma once
// Decodes PNG files held in memory into RGBA8 images.

#include "engine/assets/Image.h"

namespace kelp {

/// PNG decoding over libpng: every colour type, bit depth and interlacing comes out as RGBA8.
class PngDecoder {
 public:
  /// True when the bytes start with the eight-byte PNG signature.
  static bool matchesSignature(ByteView bytes);

  /// The image, or an error naming what libpng refused (bad signature, CRC, truncation, size limit...).
  static ImageResult decode(ByteView bytes);
};

}  // namespace kelp
