/*
 * Ties a Cairo ARGB32 image and a drawing context to objects whose destructors release them.
 * Moving a Surface hands over the Cairo pointer without copying pixels, and a Canvas draws on the
 * Surface it was made for.
 */
#include "tools/assetgen/Surface.h"

#include <stdexcept>
#include <utility>

namespace assetgen {

Surface::Surface(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      width_(width),
      height_(height) {
  // Cairo reports failure through an error surface, not a null pointer, so the status is what has
  // to be checked.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                             " image");
  }
}

Surface::~Surface() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

// The source is left null and 0 x 0, which its destructor then skips.
Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
  if (this != &other) {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    surface_ = std::exchange(other.surface_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

unsigned Surface::alphaAt(int x, int y) const {
  cairo_surface_flush(surface_);
  const unsigned char* row =
      cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  // Each pixel is one 32-bit word with alpha in the top byte; x and y must lie inside the image.
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return pixel >> 24;
}

void Surface::writePng(const std::string& path) const {
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

Canvas::Canvas(Surface& target) : cr_(cairo_create(target.raw())) {
  // A fine tolerance keeps the flattened, bent fish outlines smooth.
  cairo_set_tolerance(cr_, 0.05);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
}

}  // namespace assetgen
