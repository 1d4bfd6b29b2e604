/*
 * Loads sprite-sheet frame lists and serves their frames by name. A list is read and parsed either
 * on a worker, through prefetch(), or on demand; both ways meet in addFrames(), which checks the
 * list before storing its frames. frames_ owns the frames, while namesByFile_ records which names
 * each list added, so that isLoaded() can spot a repeated load and a list can be removed as a
 * whole. Worker jobs touch neither map: their results wait in prefetched_ until the caller
 * collects them.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <cstdio>
#include <optional>

#include "engine/assets/FileUtils.h"
#include "engine/base/WorkerPool.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/platform/Context.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace kelp {

SpriteFrameCache::SpriteFrameCache(const FileUtils& files, WorkerPool* workers)
    : files_(files), workers_(workers) {}

SpriteFrameCache::~SpriteFrameCache() {
  // The jobs read through files_.
  waitForPrefetches();
}

namespace {
bool fitsInside(const FrameListEntry& entry, const Texture2D& texture) {
  // A rotated entry swaps its sides: 60 x 20 as shown covers 20 x 60 texels, so at x = 100 it
  // needs a texture at least 120 wide. Touching the border still fits.
  float w = entry.rotated ? entry.rect.size.height : entry.rect.size.width;
  float h = entry.rotated ? entry.rect.size.width : entry.rect.size.height;
  return entry.rect.origin.x + w <= static_cast<float>(texture.getPixelsWide()) &&
         entry.rect.origin.y + h <= static_cast<float>(texture.getPixelsHigh());
}
}  // namespace

SpriteFrameCache::ReadList SpriteFrameCache::readList(const FileUtils& files, const std::string& plist) {
  std::optional<Bytes> bytes = files.getFileData(plist);
  if (!bytes) return {};
  return parseList(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

SpriteFrameCache::ReadList SpriteFrameCache::parseList(const char* data, size_t size) {
  ReadList read;
  // Set even when parsing fails. An unreadable file is told apart by this flag, a damaged one by
  // an empty list with its error text.
  read.readable = true;
  read.list = FrameList::parse(data, size, read.error);
  return read;
}

void SpriteFrameCache::prefetch(const std::vector<std::string>& plists) {
  if (!workers_) return;
  for (const std::string& plist : plists) {
    if (namesByFile_.count(plist) || prefetched_.count(plist)) continue;
    // The job copies the name, since the caller's vector may be gone when it runs, but only refers
    // to files_, which has to outlive it.
    prefetched_[plist] = workers_->submit([&files = files_, plist] { return readList(files, plist); });
  }
}

void SpriteFrameCache::waitForPrefetches() {
  for (auto& [plist, pending] : prefetched_) pending.wait();
  prefetched_.clear();
}

std::optional<SpriteFrameCache::ReadList> SpriteFrameCache::takePrefetched(const std::string& plist) {
  auto it = prefetched_.find(plist);
  if (it == prefetched_.end()) return std::nullopt;
  // get() blocks until the worker is done and can be called only once on a future, so the entry is
  // dropped right after.
  ReadList read = it->second.get();
  prefetched_.erase(it);
  return read;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile,
                                               std::string* failedFile) {
  auto fail = [failedFile](const std::string& file) {
    if (failedFile) *failedFile = file;
    return false;
  };
  // A prefetched list comes parsed; another is read now and parsed only when its sheet is not loaded.
  std::optional<ReadList> prefetched = takePrefetched(plist);
  std::optional<Bytes> bytes;
  if (!prefetched) bytes = files_.getFileData(plist);
  // The list is checked before the texture is loaded, so when both are bad the list is the one
  // reported.
  if (prefetched ? !prefetched->readable : !bytes) {
    std::fprintf(stderr, "kelp: the frame list %s cannot be read\n", plist.c_str());
    return fail(plist);
  }
  Texture2D* texture = Context::current().textures().addImage(textureFile);
  if (!texture) return fail(textureFile);
  // addFrames() does not look for an earlier load, so the prefetched path asks isLoaded() itself;
  // the other path leaves that to addSpriteFramesWithData().
  bool added = prefetched ? isLoaded(plist, texture) || addFrames(plist, std::move(*prefetched), texture)
                          : addSpriteFramesWithData(plist, reinterpret_cast<const char*>(bytes->data()),
                                                    bytes->size(), texture);
  return added || fail(plist);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& plistName, const char* data, size_t size,
                                               Texture2D* texture) {
  if (isLoaded(plistName, texture)) return true;
  return addFrames(plistName, parseList(data, size), texture);
}

bool SpriteFrameCache::addFrames(const std::string& plistName, ReadList read, Texture2D* texture) {
  std::optional<FrameList>& list = read.list;
  std::string& error = read.error;
  if (list) {
    // All entries are checked before the first is stored, so a damaged list leaves the cache as it
    // was.
    for (const FrameListEntry& entry : list->frames) {
      if (!fitsInside(entry, *texture)) {
        error = "frame " + entry.name + " reaches outside its texture";
        // This destroys the entries being walked, so the loop has to end at once.
        list.reset();
        break;
      }
    }
  }
  if (!list) {
    std::fprintf(stderr, "kelp: the frame list %s is damaged: %s\n", plistName.c_str(), error.c_str());
    return false;
  }
  std::vector<std::string>& names = namesByFile_[plistName];
  names.clear();
  for (const FrameListEntry& entry : list->frames) {
    // Replacing a name drops only the cache's reference; a sprite showing the earlier frame still
    // holds its own.
    frames_[entry.name] =
        SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.sourceSize);
    names.push_back(entry.name);
  }
  return true;
}

bool SpriteFrameCache::isLoaded(const std::string& plist, const Texture2D* texture) const {
  auto list = namesByFile_.find(plist);
  if (list == namesByFile_.end()) return false;
  for (const std::string& name : list->second) {
    auto frame = frames_.find(name);
    // One frame removed, or replaced by one of another texture, makes the whole list count as not
    // loaded, and the next load adds it again.
    if (frame == frames_.end() || frame->second->getTexture() != texture) return false;
  }
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
  auto it = namesByFile_.find(plist);
  if (it == namesByFile_.end()) return;
  for (const std::string& name : it->second) frames_.erase(name);
  namesByFile_.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of one is the reference held by frames_ itself. The names stay in namesByFile_,
    // where isLoaded() finds the frame missing and lets the list load again.
    it = it->second->refCount() == 1 ? frames_.erase(it) : std::next(it);
  }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
}

void SpriteFrameCache::removeAllSpriteFrames() {
  // Clears the finished prefetches too, so no list parsed earlier is used afterwards.
  waitForPrefetches();
  frames_.clear();
  namesByFile_.clear();
}

}  // namespace kelp
