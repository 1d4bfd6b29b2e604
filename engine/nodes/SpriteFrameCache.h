#pragma once
// Sprite frames by name, loaded from sprite sheets.

#include <map>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace kelp {

class SpriteFrame;
class Texture2D;

/// Every frame of every loaded sheet, found by its name ("3_01.png").
class SpriteFrameCache {
 public:
  SpriteFrameCache();
  ~SpriteFrameCache();
  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

  /// Loads the frame list `plist` (read through the engine's files) over the texture file
  /// `textureFile` (through the texture cache). A later frame of the same name replaces an earlier
  /// one. False, with a message on stderr naming the file, when either cannot be loaded or the list
  /// is damaged (a frame reaching outside the texture counts as damage); nothing is added then, and
  /// `failedFile` (when given) receives the name of the file at fault.
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile,
                               std::string* failedFile = nullptr);
  /// The same from frame-list bytes over a texture already made. A list that is loaded already over
  /// the same texture, every frame still in place, is left as it is: screens load their sheets each
  /// time they are built, and the sprites made from the first load keep sharing its frames.
  bool addSpriteFramesWithData(const std::string& plistName, const char* data, size_t size,
                               Texture2D* texture);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);

  /// The frame called `name`, or null.
  SpriteFrame* spriteFrameByName(const std::string& name) const;

  /// Removes the frames that the list `plist` added.
  void removeSpriteFramesFromFile(const std::string& plist);
  /// Removes the frames that nothing but the cache holds.
  void removeUnusedSpriteFrames();
  void removeSpriteFrameByName(const std::string& name);
  void removeAllSpriteFrames();
  size_t count() const { return frames_.size(); }

 private:
  /// True when every frame `plist` added is still here and drawn from `texture`.
  bool isLoaded(const std::string& plist, const Texture2D* texture) const;

  std::map<std::string, Ref<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> namesByFile_;
};

}  // namespace kelp
