#pragma once
// Small makers of the sprites and sheet textures the fishing scene and its pop-ups build from.

namespace kelp {
class Sprite;
class Texture2D;
}  // namespace kelp

namespace SceneSprites {

/// The texture of the sheet `name` (as "image/gold"), loaded once through the texture cache.
kelp::Texture2D* sheetTexture(const char* name);
/// A sprite of a loaded sheet frame at (x, y), or null when the frame is not loaded.
kelp::Sprite* frameSprite(const char* frameName, float x, float y);

}  // namespace SceneSprites
