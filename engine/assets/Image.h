#pragma once
// A decoded picture in memory, and the outcome of decoding one.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelp {

/// Encoded file bytes handed to a decoder.
using ByteView = std::span<const unsigned char>;

/// Largest width or height any decoder accepts; bigger images are refused before their pixels are allocated.
inline constexpr int kMaxImageSide = 4096;

/// RGBA8 pixels with straight (not premultiplied) alpha, rows from top to bottom, no padding.
class Image {
 public:
  struct Pixel {
    unsigned char r, g, b, a;
    bool operator==(const Pixel&) const = default;
  };

  /// `rgba` must hold exactly width * height * 4 bytes.
  Image(int width, int height, std::vector<unsigned char> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<unsigned char>& pixels() const& { return pixels_; }
  /// Hands the pixels over without a copy when the image is going anyway.
  std::vector<unsigned char> pixels() && { return std::move(pixels_); }
  Pixel pixelAt(int x, int y) const;

 private:
  int width_;
  int height_;
  std::vector<unsigned char> pixels_;
};

/// Either an image or a message that says why there is none.
class ImageResult {
 public:
  static ImageResult success(Image image);
  static ImageResult failure(std::string error);

  bool ok() const { return image_.has_value(); }
  explicit operator bool() const { return ok(); }
  /// Only valid when ok().
  const Image& image() const { return *image_; }
  Image& image() { return *image_; }
  /// Empty when ok().
  const std::string& error() const { return error_; }

 private:
  std::optional<Image> image_;
  std::string error_;
};

}  // namespace kelp
