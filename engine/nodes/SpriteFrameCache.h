#pragma once
// Sprite frames by name, loaded from sprite sheets.

#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FrameList.h"
#include "engine/base/Object.h"

namespace kelp {

class FileUtils;
class SpriteFrame;
class Texture2D;
class WorkerPool;

/// Every frame of every loaded sheet, found by its name ("3_01.png").
class SpriteFrameCache {
 public:
  /// Frame lists are read through `files`; prefetched ones are read and parsed on `workers` (none:
  /// prefetching does nothing).
  explicit SpriteFrameCache(const FileUtils& files, WorkerPool* workers = nullptr);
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
  /// Starts reading and parsing these frame lists on the workers, so that the addSpriteFramesWithFile
  /// calls that follow only wait for what is not parsed yet. The frames, their order and the messages
  /// about bad files are the same as without it.
  void prefetch(const std::vector<std::string>& plists);
  /// Lets every prefetch in flight finish and forgets them; their lists are read again on demand.
  void waitForPrefetches();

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
  /// A frame list as read and parsed: no bytes when the file cannot be read, else the list or why not.
  struct ReadList {
    bool readable = false;
    std::optional<FrameList> list;
    std::string error;
  };
  static ReadList readList(const FileUtils& files, const std::string& plist);
  static ReadList parseList(const char* data, size_t size);
  std::optional<ReadList> takePrefetched(const std::string& plist);
  bool addFrames(const std::string& plistName, ReadList read, Texture2D* texture);
  /// True when every frame `plist` added is still here and drawn from `texture`.
  bool isLoaded(const std::string& plist, const Texture2D* texture) const;

  const FileUtils& files_;
  WorkerPool* workers_;
  std::map<std::string, std::future<ReadList>> prefetched_;
  std::map<std::string, Ref<SpriteFrame>> frames_;
  std::map<std::string, std::vector<std::string>> namesByFile_;
};

}  // namespace kelp
