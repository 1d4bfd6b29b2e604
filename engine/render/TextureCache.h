#pragma once
// Textures loaded from image files, one per file name.

#include <functional>
#include <map>
#include <string>

#include "engine/assets/Image.h"
#include "engine/base/Object.h"

namespace kelp {

class FileUtils;
class Texture2D;

/// Loads each image file once and hands out the same texture for the same name.
class TextureCache {
 public:
  /// Decodes the bytes of the file `path`.
  using Decoder = std::function<ImageResult(const std::string& path, ByteView bytes)>;

  TextureCache(const FileUtils& files, Decoder decoder);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of the image file `path`, loaded on first use. Null (with a message on stderr
  /// naming the file) when the file is missing or does not decode.
  Texture2D* addImage(const std::string& path);
  /// The texture already loaded under `key`, or null; never loads.
  Texture2D* textureForKey(const std::string& key) const;
  /// Files a texture made elsewhere under `key` (replacing any texture there).
  void addTexture(Texture2D* texture, const std::string& key);
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  /// Drops the textures that nothing but the cache holds.
  void removeUnusedTextures();
  void removeAllTextures();
  /// A small white texture: untextured shapes (colour layers) draw with it so they batch like sprites.
  Texture2D* whiteTexture();
  size_t count() const { return textures_.size(); }

 private:
  const FileUtils& files_;
  Decoder decoder_;
  std::map<std::string, Ref<Texture2D>> textures_;
};

}  // namespace kelp
