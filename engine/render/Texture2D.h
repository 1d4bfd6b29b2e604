#pragma once
// A texture on the GPU made from RGBA8 pixels with straight alpha.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/GpuResource.h"
#include "engine/base/Object.h"
#include "engine/render/Renderer.h"

namespace kelp {

class Image;

enum class TextureFilter { Smooth, Nearest };

/// A 2-D texture. Row 0 of the pixels is texture coordinate v = 0 (the image's top for decoded
/// files). One texel is one design unit. After a lost context it is rebuilt from its source: the
/// pixels it keeps, or a reload function (files are read and decoded again).
class Texture2D : public Object, public GpuResource {
 public:
  /// Fresh pixels again, or empty when they cannot be had any more.
  using Reloader = std::function<std::vector<unsigned char>()>;

  /// A texture of a decoded image that keeps its pixels.
  static Texture2D* createWithImage(const Image& image);
  /// A texture that keeps its pixels in memory (small, generated pictures such as text).
  static Texture2D* createWithPixels(int width, int height, std::vector<unsigned char> rgba);
  /// A texture whose pixels go to the GPU when it is first drawn and leave memory then; after a lost
  /// context it asks `reload`. Images loaded with a scene but first shown later (a whole fish sheet)
  /// so cost nothing before the scene's first picture.
  static Texture2D* createWithReloader(int width, int height, std::vector<unsigned char> rgba, Reloader reload);
  /// A texture with undefined content, to be drawn into (render targets).
  static Texture2D* createBlank(int width, int height);

  Texture2D(int width, int height);
  ~Texture2D() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

  void setFilter(TextureFilter filter);
  TextureFilter getFilter() const { return filter_; }
  /// Smooth (bilinear) filtering.
  void setAntiAliasFilter() { setFilter(TextureFilter::Smooth); }
  /// Nearest-neighbour filtering.
  void setAliasFilter() { setFilter(TextureFilter::Nearest); }

  /// Replaces the pixels on the GPU (and the kept copy, when the texture keeps one).
  void updatePixels(const std::vector<unsigned char>& rgba);
  /// What a rebuilt texture starts from; render targets keep their last picture this way.
  void setRestorePixels(std::vector<unsigned char> rgba);

  /// The texture on the GPU, uploaded now if it has not been yet.
  GpuHandle handle();

  void forgetGpu() override { handle_ = 0; }
  void restoreGpu(Renderer& renderer) override;

 private:
  void upload(Renderer& renderer, const unsigned char* rgba);

  int width_;
  int height_;
  TextureFilter filter_ = TextureFilter::Smooth;
  GpuHandle handle_ = 0;
  std::vector<unsigned char> kept_;
  // Pixels not uploaded yet (see createWithReloader).
  std::vector<unsigned char> pending_;
  Reloader reload_;
};

}  // namespace kelp
