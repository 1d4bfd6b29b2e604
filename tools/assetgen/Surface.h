#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// An owned ARGB32 (premultiplied) Cairo image; every picture the tool makes lives in one.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height);
  ~Surface();
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  cairo_surface_t* raw() const { return surface_; }
  bool empty() const { return surface_ == nullptr; }

  // Alpha of one pixel, 0 to 255; reads the flushed pixel data.
  unsigned alphaAt(int x, int y) const;
  void writePng(const std::string& path) const;

 private:
  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// A Cairo drawing context on a surface, destroyed with the scope that draws.
class Canvas {
 public:
  explicit Canvas(Surface& target);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  operator cairo_t*() const { return cr_; }

 private:
  cairo_t* cr_;
};

}  // namespace assetgen
