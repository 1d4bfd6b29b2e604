#include "app/AppDelegate.h"

#include <stdlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Common.h"
#include "core/ScrambledImageKinds.h"
#include "core/WallClock.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/base/WorkerPool.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kDesignWidth = 1140;
constexpr float kDesignHeight = 640;

// Every screen draws from these two sheets, so they stay loaded for the whole run.
constexpr const char* kCommonSheets[] = {"image/common_ui", "image/gold"};

// Every table, path, shader and frame list is smaller than this; most images and every sound larger.
constexpr std::uint64_t kSmallFileBytes = 64 * 1024;

}  // namespace

int AppDelegate::seedFromTime(const timeval& now) {
  // Unsigned arithmetic wraps without undefined behaviour; the result is the low 32 bits read as signed.
  auto millis = static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<uint64_t>(now.tv_usec) / 1000u);
  return static_cast<int32_t>(millis);
}

AppDelegate::AppDelegate(SceneFactory firstScene, Clock clock)
    : firstScene_(std::move(firstScene)), clock_(std::move(clock)) {}

AppDelegate::~AppDelegate() {
  Common::releaseCommon();
  WallClock::set(nullptr);
}

bool AppDelegate::applicationDidFinishLaunching() {
  kelp::Context& context = kelp::Context::current();
  // The shell attached the window's view before calling here; the visible size already follows it.
  context.director().setDesignResolutionSize(kDesignWidth, kDesignHeight);
  WallClock::set(clock_);
  srand48(seedFromTime(WallClock::now()));
  prefetchLaunchFiles({}, {});
  // The mixer loads, and the sound device opens, on a thread of its own while the first scene is
  // built and shown; its first music starts once the device is open.
  context.audio();
  try {
    for (const char* sheet : kCommonSheets) loadCommonSheet(sheet);
    // After the sheets: Common looks up the common UI sheet's texture rather than loading it.
    Common::getInstance()->initCommon();
    kelp::Scene* scene = firstScene_ ? firstScene_() : nullptr;
    if (!scene) throw std::runtime_error("the first scene could not be built");
    context.director().runWithScene(scene);
  } catch (...) {
    // Decodes still in flight read the asset folders: a launch that gives up lets them finish
    // first, so that nothing reads a search path or a file list that is going away.
    context.textures().waitForPrefetches();
    context.spriteFrames().waitForPrefetches();
    if (smallFilesWarmed_.valid()) smallFilesWarmed_.wait();
    throw;
  }
  analytics_.setAccount({analytics_.deviceId(), 0, 1, 0});
  return true;
}

void AppDelegate::prefetchLaunchFiles(const std::vector<std::string>& firstSceneImages,
                                      const std::vector<std::string>& firstSceneFrameLists) {
  registerImageKinds();
  std::vector<std::string> images;
  std::vector<std::string> frameLists;
  for (const char* sheet : kCommonSheets) {
    images.push_back(Common::getPathWithFileName(sheet, true));
    frameLists.push_back(std::string(sheet) + ".plist");
  }
  for (std::string& picture : Common::launchPictures()) images.push_back(std::move(picture));
  images.insert(images.end(), firstSceneImages.begin(), firstSceneImages.end());
  frameLists.insert(frameLists.end(), firstSceneFrameLists.begin(), firstSceneFrameLists.end());
  // Files already on their way are not asked for twice; the images go first, being the slower.
  kelp::Context& context = kelp::Context::current();
  context.textures().prefetch(images);
  context.spriteFrames().prefetch(frameLists);
  if (!smallFilesWarmed_.valid()) {
    smallFilesWarmed_ =
        context.workers().submit([&files = context.files()] { files.warmSmallFiles(kSmallFileBytes); });
  }
}

void AppDelegate::registerImageKinds() {
  if (imageKindsRegistered_) return;
  imageKindsRegistered_ = true;
  registerScrambledImageKinds(kelp::Context::current().imageKinds());
}

void AppDelegate::loadCommonSheet(const char* sheet) {
  kelp::Context& context = kelp::Context::current();
  std::string plist = std::string(sheet) + ".plist";
  std::string texture = Common::getPathWithFileName(sheet, true);
  std::string culprit;
  if (context.spriteFrames().addSpriteFramesWithFile(plist, texture, &culprit)) return;
  throw kelp::AssetError(culprit + ": the common sprite sheet cannot be loaded");
}

void AppDelegate::applicationDidEnterBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  kelp::Context& context = kelp::Context::current();
  // No frame may run between the save and the pause.
  context.director().stopAnimation();
  Common::getInstance()->writeAllDataToSd();
  context.audio().pauseMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  kelp::Context& context = kelp::Context::current();
  context.director().startAnimation();
  context.audio().resumeMusic();
}
