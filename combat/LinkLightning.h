#pragma once
// The lightning link of the lightning tool fish and the line bullet: the fish it takes are chosen and
// held still, a golden chain hops from fish to fish or a blue star flashes out from one of them, and
// when it ends every linked fish dies and the link's worth shows in a tip.
//
// One link runs at a time. A link that starts while another still runs ends the earlier one at
// once: its fish die and are paid, its tip shows and its lightning fades, so no fish is left caught
// and frozen. A blue link with fewer than two chosen fish has nothing to draw a star between; the
// triggering fish joins the star then, so one chosen fish gets a ray from the triggering fish and
// none leaves the triggering fish's hub flashing for the star's time.

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/render/ShaderProgram.h"
#include "fish/Fish.h"

namespace kelp {
class Node;
}  // namespace kelp

class CannonControler;

/// The link side of the cannon controller, which owns it and forwards to it.
class LinkLightning {
 public:
  static constexpr int kGoldenFish = 12;
  static constexpr int kBlueFish = 8;
  /// A whole-screen link takes this share of the fish on the list.
  static constexpr float kWholeScreenShare = 0.7f;
  /// Fish up to this price are taken first.
  static constexpr float kCheapPrice = 50;
  static constexpr const char* kHubFrame = "ef_t04_01.png";
  static constexpr const char* kRayFrame = "ef_t5_01.png";
  /// The blue rays grow for this long, then the star holds for the rest of its time.
  static constexpr float kBlueGrowSeconds = 0.5f;
  static constexpr float kBlueHoldSeconds = 1;

  static constexpr unsigned kLineLayerCapacity = 29;

  explicit LinkLightning(CannonControler& cannon) : cannon_(cannon) {}

  /// The line layer, a batch of the bullet sheet drawn with the blue-line shader, on `parent` under
  /// the fish at CannonControler::kZOrderLineLayer.
  void createLineLayer(kelp::Node* parent);
  kelp::SpriteBatchNode* getLineLayer() const { return lineLayer_.get(); }

  /// Starts a link from `fish` (caught from here on), ending one that still runs.
  void lineBulletMoveActionDone(Fish* fish, bool golden, bool wholeScreen);
  /// Chooses, holds and catches the fish to link: cheap ones first in list order, dear ones fill up.
  void chooseBulletLinkDots(bool golden, bool wholeScreen);
  void startToLineWithYellowType();
  void startToLineWithBlueType();
  void linkAllDotsDone();

  bool isRunning() const { return !fishes_.empty(); }
  const std::vector<kelp::Ref<Fish>>& getLinkFishes() const { return fishes_; }
  /// Golden link: the chosen fish's positions, then the triggering fish's, shortened hop by hop.
  const std::vector<kelp::Point>& getPointsA() const { return pointsA_; }
  /// Blue link: the chosen fish's positions.
  const std::vector<kelp::Point>& getPointsB() const { return pointsB_; }
  const std::vector<float>& getScales() const { return scales_; }
  int getLinkCoins() const { return coins_; }
  void resetLinkCoins() { coins_ = 0; }
  /// The hubs and rays of the running link, in the order they were drawn.
  const std::vector<kelp::Ref<kelp::Sprite>>& getLightning() const { return lightning_; }

 private:
  void take(Fish* fish, bool golden);
  // The size of the lightning on a fish: its drawn width in hundreds of units.
  static float sizeFactor(const Fish* fish);
  kelp::Sprite* addHub(const kelp::Point& at, float scale);
  kelp::Sprite* addRay(const kelp::Point& from, const kelp::Point& to, float scaleX, kelp::Node* layer);
  void fadeOutLightning();

  CannonControler& cannon_;
  std::vector<kelp::Ref<Fish>> fishes_;
  std::vector<kelp::Point> pointsA_;
  std::vector<kelp::Point> pointsB_;
  std::vector<float> scales_;
  int coins_ = 0;
  std::vector<kelp::Ref<kelp::Sprite>> lightning_;
  kelp::Ref<kelp::ShaderProgram> blueLineShader_;
  kelp::Ref<kelp::SpriteBatchNode> lineLayer_;
};
