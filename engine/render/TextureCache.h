#pragma once
// Textures loaded from image files, one per file name.

#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/base/Object.h"

namespace kelp {

class FileUtils;
class Texture2D;
class WorkerPool;

/// Loads each image file once and hands out the same texture for the same name.
class TextureCache {
 public:
  /// Decodes the bytes of the file `path`.
  using Decoder = std::function<ImageResult(const std::string& path, ByteView bytes)>;

  /// Prefetched files are read and decoded on `workers` (none: prefetching does nothing).
  TextureCache(const FileUtils& files, Decoder decoder, WorkerPool* workers = nullptr);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The texture of the image file `path`, loaded on first use. Null (with a message on stderr
  /// naming the file) when the file is missing or does not decode.
  Texture2D* addImage(const std::string& path);
  /// Starts reading and decoding these image files on the workers, so that the addImage calls that
  /// follow only wait for what is not decoded yet, then upload. The textures, their order and the
  /// messages about bad files are the same as without it; the decoders must not change meanwhile.
  void prefetch(const std::vector<std::string>& paths);
  /// Lets every prefetch in flight finish and forgets them; what they decoded is read again on demand.
  void waitForPrefetches();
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
  /// The names the textures are filed under, in name order.
  std::vector<std::string> keys() const;

 private:
  /// A decoded image, or the message that says why there is none.
  struct Loaded {
    std::optional<Image> image;
    std::string problem;
  };
  static Loaded load(const FileUtils& files, const Decoder& decoder, const std::string& path);
  Loaded takeOrLoad(const std::string& path);

  const FileUtils& files_;
  Decoder decoder_;
  WorkerPool* workers_;
  std::map<std::string, Ref<Texture2D>> textures_;
  std::map<std::string, std::future<Loaded>> prefetched_;
};

}  // namespace kelp
