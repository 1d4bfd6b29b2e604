/*
 * Builds a small animated scene and reports its state as text. Initialisation adds a backdrop, a
 * title and three tagged colour blocks, then hands each block an action that moves it as the scene
 * runs. The tags link setup to reporting: the report walks the children and prints those that
 * carry one.
 */
#include "engine/platform/DemoScene.h"

#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/TextLabel.h"
#include "engine/scene/LayerColor.h"

namespace kelp {

namespace {
constexpr int kSwimmerTag = 1;
constexpr int kDrifterTag = 2;
constexpr int kPulserTag = 3;
}  // namespace

DemoScene* DemoScene::create() {
  DemoScene* scene = makeAutoreleased<DemoScene>();
  return scene->init() ? scene : nullptr;
}

// Positions and paths are worked out once from the content size, so a later change of size does
// not move them.
bool DemoScene::init() {
  if (!Scene::init()) return false;
  Size size = getContentSize();
  addChild(LayerColor::create({12, 52, 96, 255}, size.width, size.height), -1);
  // The label is null when no font opens; the scene then runs without a title.
  if (TextLabel* title = TextLabel::create("kelp demo", "", 36)) {
    title->setPosition(size.width / 2, size.height - 40);
    addChild(title, 3);
  }

  // A fish-like swimmer: across the screen on two Bezier segments, then back, for ever.
  Node* swimmer = LayerColor::create({255, 140, 40, 255}, 60, 30);
  swimmer->setPosition(0, size.height / 2);
  addChild(swimmer, 1, kSwimmerTag);
  // The first point is where the segment ends, the other two bend it; the next segment starts from
  // there.
  auto* across = BezierTo::create(2.0f, {{size.width / 2, size.height * 0.7f},
                                         {size.width * 0.15f, size.height},
                                         {size.width * 0.35f, size.height}});
  auto* onward = BezierTo::create(2.0f, {{size.width, size.height / 2},
                                         {size.width * 0.65f, size.height * 0.4f},
                                         {size.width * 0.85f, size.height * 0.2f}});
  auto* back = EaseSineInOut::create(MoveTo::create(3.0f, {0, size.height / 2}));
  // The callback comes last, so a turn counts only after the swim back: 2 + 2 + 3 = 7 seconds
  // each.
  swimmer->runAction(RepeatForever::create(Sequence::create(
      {across, onward, back, CallFunc::create(this, callfuncSelector(&DemoScene::turnDone))})));

  // A drifter that turns while it sinks, at half speed.
  Node* drifter = LayerColor::create({90, 220, 140, 255}, 40, 40);
  drifter->setPosition(size.width * 0.3f, size.height);
  addChild(drifter, 0, kDrifterTag);
  // Half speed stretches the 8 seconds to 16. Nothing repeats it, so the drifter stops at y = 0
  // after two full rotations.
  drifter->runAction(Speed::create(
      Spawn::create({MoveBy::create(8.0f, {0, -size.height}), RotateBy::create(8.0f, 720)}), 0.5f));

  // A pulser that breathes in scale and fades in and out.
  Node* pulser = LayerColor::create({250, 230, 90, 255}, 50, 50);
  pulser->setPosition(size.width * 0.8f, size.height * 0.8f);
  addChild(pulser, 2, kPulserTag);
  // The second half undoes the first, so each 1.5-second round starts from scale 1 and full
  // opacity.
  pulser->runAction(RepeatForever::create(Sequence::create(
      {Spawn::create({ScaleTo::create(0.75f, 1.5f), FadeTo::create(0.75f, 96)}),
       Spawn::create({EaseBackOut::create(ScaleTo::create(0.75f, 1.0f)), FadeIn::create(0.75f)})})));
  return true;
}

void DemoScene::turnDone() {
  ++turns_;
}

std::vector<std::string> DemoScene::describe() const {
  std::vector<std::string> lines;
  for (const Ref<Node>& node : getChildren()) {
    if (node->getTag() == Node::kInvalidTag) continue;  // the backdrop and the title
    char line[160];
    // A line longer than 159 characters would be cut, not overflow. The horizontal scale stands
    // for both axes.
    std::snprintf(line, sizeof line, "node %d at (%.1f, %.1f) rotation %.1f scale %.2f opacity %d",
                  node->getTag(), node->getPositionX(), node->getPositionY(), node->getRotation(),
                  node->getScaleX(), node->getOpacity());
    lines.emplace_back(line);
  }
  return lines;
}

}  // namespace kelp
