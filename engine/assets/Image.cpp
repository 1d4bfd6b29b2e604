/*
 * Holds RGBA pixels with their dimensions, and wraps a decode's outcome as either an image or a
 * message.
 */
#include "engine/assets/Image.h"

#include <cassert>

namespace kelp {

Image::Image(int width, int height, std::vector<unsigned char> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
  assert(width >= 0 && height >= 0);
  assert(pixels_.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

Image::Pixel Image::pixelAt(int x, int y) const {
  assert(x >= 0 && x < width_ && y >= 0 && y < height_);
  // In an image 4 pixels wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const unsigned char* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

ImageResult ImageResult::success(Image image) {
  ImageResult result;
  result.image_.emplace(std::move(image));
  return result;
}

ImageResult ImageResult::failure(std::string error) {
  ImageResult result;
  // An empty message is replaced so that every failure has something to show.
  result.error_ = error.empty() ? "image decoding failed" : std::move(error);
  return result;
}

}  // namespace kelp
