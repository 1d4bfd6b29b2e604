/*
 * Resolves a sheet's path through Common before asking the shared texture cache, and positions a
 * frame's sprite only if it could be made, passing the null on otherwise.
 */
#include "scene/SceneSprites.h"

#include "core/Common.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/render/TextureCache.h"

namespace SceneSprites {

kelp::Texture2D* sheetTexture(const char* name) {
  return kelp::Context::current().textures().addImage(Common::getPathWithFileName(name, true));
}

kelp::Sprite* frameSprite(const char* frameName, float x, float y) {
  kelp::Sprite* sprite = kelp::Sprite::createWithSpriteFrameName(frameName);
  if (sprite) sprite->setPosition(x, y);
  return sprite;
}

}  // namespace SceneSprites
