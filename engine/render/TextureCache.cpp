/*
 * Keeps one texture per name: addImage looks in textures_, then takes a prefetched decode or reads
 * and decodes the file itself, and creates the texture from the pixels. Worker jobs run only load;
 * the maps and the texture creation stay with the calling thread. A name leaves prefetched_ when
 * addImage takes it or when waitForPrefetches clears the map.
 */
#include "engine/render/TextureCache.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "engine/assets/FileUtils.h"
#include "engine/base/WorkerPool.h"
#include "engine/render/Texture2D.h"

namespace kelp {

// Uses no cache members, so it can run on a worker; a failure comes back as text for the caller to
// print.
TextureCache::Loaded TextureCache::load(const FileUtils& files, const Decoder& decoder,
                                        const std::string& path) {
  std::optional<Bytes> bytes = files.getFileData(path);
  if (!bytes) return {std::nullopt, "kelp: the image " + path + " cannot be read"};
  ImageResult result = decoder(path, ByteView(bytes->data(), bytes->size()));
  if (!result) return {std::nullopt, "kelp: the image " + path + " does not decode: " + result.error()};
  return {std::move(result.image()), {}};
}

TextureCache::TextureCache(const FileUtils& files, Decoder decoder, WorkerPool* workers)
    : files_(files), decoder_(std::move(decoder)), workers_(workers) {}

TextureCache::~TextureCache() {
  // The jobs read through files_ and decoder_.
  waitForPrefetches();
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
  if (!workers_) return;
  for (const std::string& path : paths) {
    // A name already queued is skipped too, so listing a file twice submits one job.
    if (textures_.count(path) || prefetched_.count(path)) continue;
    // The job owns copies of the decoder and the path, while files is a reference that must stay
    // valid until the job ends.
    prefetched_[path] =
        workers_->submit([&files = files_, decoder = decoder_, path] { return load(files, decoder, path); });
  }
}

TextureCache::Loaded TextureCache::takeOrLoad(const std::string& path) {
  auto it = prefetched_.find(path);
  if (it == prefetched_.end()) return load(files_, decoder_, path);
  // Blocks until the job is done. The entry goes even if decoding failed, so a later addImage
  // reads the file afresh.
  Loaded loaded = it->second.get();
  prefetched_.erase(it);
  return loaded;
}

void TextureCache::waitForPrefetches() {
  // Dropping a future need not wait for its job, so each one is waited for before the map is
  // cleared.
  for (auto& [path, pending] : prefetched_) pending.wait();
  prefetched_.clear();
}

Texture2D* TextureCache::addImage(const std::string& path) {
  if (Texture2D* existing = textureForKey(path)) return existing;
  Loaded loaded = takeOrLoad(path);
  if (!loaded.image) {
    std::fprintf(stderr, "%s\n", loaded.problem.c_str());
    return nullptr;
  }
  Image& image = *loaded.image;
  // The pixels leave memory once uploaded; a lost context reads and decodes the file again.
  Texture2D::Reloader reload = [&files = files_, decoder = decoder_, path]() {
    Loaded again = load(files, decoder, path);
    if (!again.image) std::fprintf(stderr, "%s\n", again.problem.c_str());
    return again.image ? again.image->pixels() : std::vector<unsigned char>{};
  };
  Texture2D* texture =
      Texture2D::createWithReloader(image.width(), image.height(), std::move(image).pixels(), std::move(reload));
  textures_[path] = texture;
  return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
  textures_[key] = texture;
}

void TextureCache::removeTexture(Texture2D* texture) {
  // Walks the whole map because one texture may be filed under several keys.
  for (auto it = textures_.begin(); it != textures_.end();) {
    it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
  // Decoded images nobody asked for are unused too.
  waitForPrefetches();
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the reference held by textures_ itself.
    it = it->second->refCount() == 1 ? textures_.erase(it) : std::next(it);
  }
}

void TextureCache::removeAllTextures() {
  waitForPrefetches();
  textures_.clear();
}

std::vector<std::string> TextureCache::keys() const {
  std::vector<std::string> names;
  for (const auto& [key, texture] : textures_) names.push_back(key);
  return names;
}

Texture2D* TextureCache::whiteTexture() {
  constexpr const char* kKey = "kelp.white";
  if (Texture2D* white = textureForKey(kKey)) return white;
  // 2 x 2 pixels of 4 bytes make 16 bytes, all 255: opaque white.
  Texture2D* white = Texture2D::createWithPixels(2, 2, std::vector<unsigned char>(16, 255));
  textures_[kKey] = white;
  return white;
}

}  // namespace kelp
