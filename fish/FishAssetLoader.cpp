#include "fish/FishAssetLoader.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/Common.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace {

constexpr int kSheetZOrder = 10;
constexpr unsigned kSheetCapacity = 29;
// Every ordinary fish shares the fish batch: room for a full screen up front.
constexpr unsigned kFishSheetCapacity = 100;
constexpr int kMostAnimationFrames = 13;
constexpr const char* kFishSheet = "fishes/fish_frame";
constexpr const char* kSharkSheet = "fishes/shark";
constexpr const char* kFishPlist = "fishes/fish_frame.plist";
constexpr const char* kSharkPlist = "fishes/shark.plist";

kelp::SpriteBatchNode* loadSheet(kelp::Node* parent, const char* plist, const char* textureName) {
  kelp::Context& context = kelp::Context::current();
  const std::string texturePath = Common::getPathWithFileName(textureName, true);
  context.spriteFrames().addSpriteFramesWithFile(plist, texturePath);
  kelp::Texture2D* texture = context.textures().addImage(texturePath);
  if (!texture) throw kelp::AssetError("cannot load the fish sheet " + texturePath);
  kelp::SpriteBatchNode* batch = kelp::SpriteBatchNode::createWithTexture(texture, kSheetCapacity);
  parent->addChild(batch, kSheetZOrder);
  return batch;
}

// The frames printf-named by `pattern` with the leading `args` and then 1, 2, ... 13, up to the first
// that the cache lacks, as an animation under `name`; nothing is filed when not even the first exists.
template <class... Args>
void fileAnimation(const char* pattern, const std::string& name, Args... args) {
  kelp::Context& context = kelp::Context::current();
  std::vector<kelp::SpriteFrame*> frames;
  for (int j = 1; j <= kMostAnimationFrames; ++j) {
    char frameName[48];
    std::snprintf(frameName, sizeof frameName, pattern, args..., j);
    kelp::SpriteFrame* frame = context.spriteFrames().spriteFrameByName(frameName);
    if (!frame) break;
    frames.push_back(frame);
  }
  if (frames.empty()) return;
  context.animations().addAnimation(kelp::Animation::create(frames, 0.1f), name);
}

kelp::Ref<kelp::ShaderProgram> makeShader(const char* vertexFile, const char* fragmentFile) {
  kelp::ShaderProgram* program = kelp::ShaderProgram::createWithFiles(vertexFile, fragmentFile);
  program->addAttribute(kelp::ShaderProgram::kAttributePosition, kelp::ShaderProgram::kIndexPosition);
  program->addAttribute(kelp::ShaderProgram::kAttributeColor, kelp::ShaderProgram::kIndexColor);
  program->addAttribute(kelp::ShaderProgram::kAttributeTexCoord, kelp::ShaderProgram::kIndexTexCoord);
  program->link();
  program->updateUniforms();
  return kelp::Ref<kelp::ShaderProgram>(program);
}

}  // namespace

FishAssetLoader::Sheets FishAssetLoader::loadSheets(kelp::Node* parent) {
  // Counted before anything can throw: the controller that called releases in any case.
  ++sheetUsers_;
  Sheets sheets;
  sheets.fish = loadSheet(parent, kFishPlist, kFishSheet);
  sheets.fish->reserveCapacity(kFishSheetCapacity);
  sheets.shark = loadSheet(parent, kSharkPlist, kSharkSheet);
  return sheets;
}

std::vector<std::string> FishAssetLoader::sheetTextures() {
  return {Common::getPathWithFileName(kFishSheet, true), Common::getPathWithFileName(kSharkSheet, true)};
}

std::vector<std::string> FishAssetLoader::sheetFrameLists() {
  return {kFishPlist, kSharkPlist};
}

void FishAssetLoader::buildAnimations(int id, bool shark) {
  // A row without a fish type has no frames to look for.
  if (id < 0) return;
  fileAnimation("%d_%02d.png", "fish_" + std::to_string(id), id);
  if (shark) fileAnimation("sh_s_%04d.png", "shark");
}

FishAssetLoader::Shaders FishAssetLoader::makeShaders() {
  Shaders shaders;
  shaders.golden = makeShader("fishes/fish.vsh", "fishes/fishgold.fsh");
  shaders.hit = makeShader("fishes/gray.vsh", "fishes/gray.fsh");
  return shaders;
}

void FishAssetLoader::releaseUnused() {
  // A controller made before the last one went still swims on these frames and animations.
  if (sheetUsers_ > 0 && --sheetUsers_ > 0) return;
  if (!kelp::Context::exists()) return;
  kelp::Context& context = kelp::Context::current();
  context.animations().removeAllAnimations();
  // Only the fish sheets: the frames of the other sheets are looked up by name by the screens that
  // loaded them (the stage select's arrows, the common stage titles), which may be on stage now.
  context.spriteFrames().removeSpriteFramesFromFile(kFishPlist);
  context.spriteFrames().removeSpriteFramesFromFile(kSharkPlist);
  context.textures().removeUnusedTextures();
}
