/*
 * Owns one GPU texture and whatever is needed to make it again after a lost context. Pixels wait
 * in pending_ until handle() first uploads them, or stay in kept_ as a permanent copy, or are
 * fetched anew through reload_. The constructor only records the size and registers the object;
 * the create functions decide which of these sources is filled. A blank texture starts with none
 * of them.
 */
#include "engine/render/Texture2D.h"

#include <cassert>
#include <cstdio>

#include "engine/assets/Image.h"
#include "engine/platform/Context.h"
#include "engine/render/ReloadRegistry.h"

namespace kelp {

namespace {
Renderer& renderer() {
  return Context::current().renderer();
}
// Converts to size_t before multiplying, so the product is not formed in int. A 64 by 32 texture
// takes 8192 bytes.
size_t byteCount(int width, int height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}
}  // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
  return createWithPixels(image.width(), image.height(), image.pixels());
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<unsigned char> rgba) {
  assert(rgba.size() == byteCount(width, height));
  Texture2D* texture = makeAutoreleased<Texture2D>(width, height);
  texture->kept_ = std::move(rgba);
  // The pixels must be read from kept_, as rgba has just been moved from.
  texture->upload(renderer(), texture->kept_.data());
  return texture;
}

Texture2D* Texture2D::createWithReloader(int width, int height, std::vector<unsigned char> rgba,
                                         Reloader reload) {
  assert(rgba.size() == byteCount(width, height));
  Texture2D* texture = makeAutoreleased<Texture2D>(width, height);
  texture->reload_ = std::move(reload);
  texture->pending_ = std::move(rgba);
  return texture;
}

Texture2D* Texture2D::createBlank(int width, int height) {
  Texture2D* texture = makeAutoreleased<Texture2D>(width, height);
  texture->upload(renderer(), nullptr);
  return texture;
}

Texture2D::Texture2D(int width, int height) : width_(width), height_(height) {
  Context::current().gpuObjects().add(this);
}

Texture2D::~Texture2D() {
  Context::current().gpuObjects().remove(this);
  if (handle_) renderer().deleteTexture(handle_);
}

GpuHandle Texture2D::handle() {
  if (!pending_.empty()) {
    upload(renderer(), pending_.data());
    // A fresh vector, so the memory goes too: assigning {} empties it and keeps its capacity.
    pending_ = std::vector<unsigned char>();
  }
  return handle_;
}

// Overwrites handle_ without deleting the old texture, so callers reach it only while handle_ is
// 0: at creation, at the first handle() call, or after forgetGpu.
void Texture2D::upload(Renderer& r, const unsigned char* rgba) {
  handle_ = r.createTexture(width_, height_, rgba, filter_ == TextureFilter::Smooth);
}

void Texture2D::setFilter(TextureFilter filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  // Before the upload there is nothing to change on the GPU; upload passes the remembered filter
  // on.
  if (handle_) renderer().setTextureSmooth(handle_, filter == TextureFilter::Smooth);
}

void Texture2D::updatePixels(const std::vector<unsigned char>& rgba) {
  assert(rgba.size() == byteCount(width_, height_));
  if (!kept_.empty()) kept_ = rgba;
  // Replaces pixels still waiting, so the first upload already shows the new ones.
  if (!pending_.empty()) pending_ = rgba;
  if (handle_) renderer().updateTexture(handle_, width_, height_, rgba.data());
}

void Texture2D::setRestorePixels(std::vector<unsigned char> rgba) {
  assert(rgba.empty() || rgba.size() == byteCount(width_, height_));
  // Changes nothing on the GPU now. An empty vector drops the kept copy, and a restore then turns
  // to reload_ or a blank texture.
  kept_ = std::move(rgba);
}

void Texture2D::restoreGpu(Renderer& r) {
  // Never uploaded: it goes to the new context when first drawn, like to the old one.
  if (!pending_.empty()) return;
  if (!kept_.empty()) {
    upload(r, kept_.data());
    return;
  }
  std::vector<unsigned char> fresh;
  if (reload_) fresh = reload_();
  // The upload reads width times height times 4 bytes from the pointer, so a result of another
  // size must not reach it: a 2 by 2 texture needs exactly 16. Without a reloader, fresh stays
  // empty and the texture comes back blank with no message.
  if (reload_ && fresh.size() != byteCount(width_, height_)) {
    std::fprintf(stderr, "kelp: a texture could not be reloaded; it stays blank\n");
    fresh.clear();
  }
  upload(r, fresh.empty() ? nullptr : fresh.data());
}

}  // namespace kelp
