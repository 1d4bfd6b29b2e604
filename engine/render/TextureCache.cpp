#include "engine/render/TextureCache.h"

#include <cstdio>
#include <optional>

#include "engine/assets/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace kelp {

namespace {
std::optional<Image> load(const FileUtils& files, const TextureCache::Decoder& decoder,
                          const std::string& path) {
  std::optional<Bytes> bytes = files.getFileData(path);
  if (!bytes) {
    std::fprintf(stderr, "kelp: the image %s cannot be read\n", path.c_str());
    return std::nullopt;
  }
  ImageResult result = decoder(path, ByteView(bytes->data(), bytes->size()));
  if (!result) {
    std::fprintf(stderr, "kelp: the image %s does not decode: %s\n", path.c_str(), result.error().c_str());
    return std::nullopt;
  }
  return std::move(result.image());
}
}  // namespace

TextureCache::TextureCache(const FileUtils& files, Decoder decoder)
    : files_(files), decoder_(std::move(decoder)) {}

TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& path) {
  if (Texture2D* existing = textureForKey(path)) return existing;
  std::optional<Image> image = load(files_, decoder_, path);
  if (!image) return nullptr;
  // The pixels leave memory once uploaded; a lost context reads and decodes the file again.
  Texture2D::Reloader reload = [&files = files_, decoder = decoder_, path]() {
    std::optional<Image> again = load(files, decoder, path);
    return again ? again->pixels() : std::vector<unsigned char>{};
  };
  Texture2D* texture =
      Texture2D::createWithReloader(image->width(), image->height(), image->pixels(), reload);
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
  for (auto it = textures_.begin(); it != textures_.end();) {
    it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  textures_.erase(key);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    it = it->second->refCount() == 1 ? textures_.erase(it) : std::next(it);
  }
}

void TextureCache::removeAllTextures() {
  textures_.clear();
}

Texture2D* TextureCache::whiteTexture() {
  constexpr const char* kKey = "kelp.white";
  if (Texture2D* white = textureForKey(kKey)) return white;
  Texture2D* white = Texture2D::createWithPixels(2, 2, std::vector<unsigned char>(16, 255));
  textures_[kKey] = white;
  return white;
}

}  // namespace kelp
