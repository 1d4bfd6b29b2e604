#pragma once
// Picks the decoder for an image file from its path, falling back to the file's signature.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Image.h"

namespace kelp {

using ImageDecodeFn = std::function<ImageResult(ByteView)>;

/// One kind of image file: the path substrings that select it and how to decode its bytes.
struct ImageKind {
  std::vector<std::string> substrings;
  ImageDecodeFn decode;
};

/// An ordered list of image kinds. A path chooses the first kind, in registration order, one of
/// whose substrings occurs anywhere in the lower-cased path; a path matching none is decoded by
/// its file signature (PNG or JPEG).
class ImageKindRegistry {
 public:
  /// Starts with the built-in kinds, in this order: ".pvr"/".pkm" (compressed textures, refused),
  /// ".png", ".jpg"/".jpeg", ".tiff"/".tif" (refused), ".webp" (refused).
  ImageKindRegistry();

  /// Appends a kind after all the kinds already known. Substrings are matched case-insensitively.
  void addKind(std::vector<std::string> substrings, ImageDecodeFn decoder);

  /// The kind that `path` selects, or nullptr when none of the substrings occurs in it.
  const ImageKind* kindForPath(std::string_view path) const;

  /// Decodes `bytes` read from `path`; an error message names the path.
  ImageResult decode(std::string_view path, ByteView bytes) const;

 private:
  std::vector<ImageKind> kinds_;
};

}  // namespace kelp
