#pragma once
// The art a fish controller loads when a fishing scene is built: the fish and shark sheets with their
// batch nodes, the swim and shark animations, the two shaders of golden fish, and the cleanup of
// those caches when the controller goes.

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/ShaderProgram.h"

namespace kelp {
class Node;
class SpriteBatchNode;
}  // namespace kelp

/// Loads and releases the fish art; of its own it keeps only how many controllers use it, since a
/// new scene's controller may be made before the last one goes.
class FishAssetLoader {
 public:
  /// The batch nodes over the two fish sheets, already added to the parent layer.
  struct Sheets {
    kelp::SpriteBatchNode* fish = nullptr;
    kelp::SpriteBatchNode* shark = nullptr;
  };
  /// The programs of golden fish: their sheen and the grey of a hit.
  struct Shaders {
    kelp::Ref<kelp::ShaderProgram> golden;
    kelp::Ref<kelp::ShaderProgram> hit;
  };

  /// Files the frames of both sheets and adds a batch node over each to `parent` at z-order 10.
  /// Throws kelp::AssetError naming the texture when a sheet's texture cannot be loaded.
  static Sheets loadSheets(kelp::Node* parent);
  /// The texture files loadSheets() reads, for decoding ahead of it.
  static std::vector<std::string> sheetTextures();
  /// The frame lists loadSheets() reads, for parsing ahead of it.
  static std::vector<std::string> sheetFrameLists();
  /// Files the swim animation "fish_<id>" from the frames "<id>_01.png" onwards, and for the shark's
  /// row also "shark". A row without a fish type (id -1) gets none.
  static void buildAnimations(int id, bool shark);
  static Shaders makeShaders();
  /// When the last controller that loaded the sheets lets go: forgets every animation and the frames
  /// of the fish sheets, and drops the textures nothing uses any more.
  static void releaseUnused();

 private:
  static inline int sheetUsers_ = 0;
};
