#pragma once
// Decodes JPEG files held in memory into RGBA8 images.

#include "engine/assets/Image.h"

namespace kelp {

/// JPEG decoding over libjpeg-turbo: colour and greyscale files come out as RGBA8 with alpha 255.
class JpegDecoder {
 public:
  /// True when the bytes start with a start-of-image marker followed by another marker.
  static bool matchesSignature(ByteView bytes);

  /// The image, or an error naming what went wrong. A stream that is cut short or has damaged
  /// entropy-coded data is an error, not a grey-filled picture; CMYK files are refused.
  static ImageResult decode(ByteView bytes);
};

}  // namespace kelp
