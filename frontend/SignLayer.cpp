/*
 * Shows a row of daily rewards and lets the player collect the one for the current day. Earlier
 * days are drawn as covered, later ones as plain pictures, and the current day as a button.
 * Pressing it disables the button and drops a stamp onto the cell; when the stamp has landed, the
 * closed callback receives the reward and the dialog removes itself. The callback therefore has to
 * be set after creation and before the animation ends.
 */
#include "frontend/SignLayer.h"

#include <array>
#include <string>

#include "core/Common.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Integer.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"

namespace {

constexpr char kSheet[] = "image/sign";
// Day d stands at index d - 1, so day 3 gives 4000.
constexpr std::array<int, SignLayer::kDays> kRewards = {500, 21, 4000, 31, 8000, 16000, 11};
// Days 1 to 4 fill the upper row, 5 to 7 the lower one, both centred.
constexpr int kUpperRowDays = 4;

// The centre of a day's cell on a dialog of `size`, for cells of `cell` with `gap` between them.
kelp::Vec2 cellCentre(int day, const kelp::Size& size, const kelp::Size& cell, const kelp::Vec2& gap) {
  // The two inner cells lie half a gap from the middle, which leaves one full gap between them.
  // For a dialog 1000 wide, cells of 100 and a gap of 40, step is 140 and the upper centres are
  // 290, 430, 570 and 710.
  float middle = 0.5f * size.width;
  float step = gap.x + cell.width;
  if (day <= kUpperRowDays) {
    float inner = 0.5f * cell.width + 0.5f * gap.x;
    const std::array<float, kUpperRowDays> x = {middle - inner - step, middle - inner, middle + inner,
                                                middle + inner + step};
    // Both rows are measured from a line at 0.41 of the height: this one starts gap.y above it and
    // the lower one ends gap.y below it, so 2 * gap.y separates them.
    return {x[static_cast<std::size_t>(day - 1)], 0.41f * size.height + gap.y + 0.5f * cell.height};
  }
  // Day 6 is the middle of the lower row; with the numbers above, the centres are 360, 500 and
  // 640.
  return {middle + static_cast<float>(day - 6) * step, 0.41f * size.height - (gap.y + 0.5f * cell.height)};
}

std::string contentFrame(int day) {
  return "sign_content_" + std::to_string(day) + ".png";
}

}  // namespace

int SignLayer::rewardForDay(int day) {
  // The range check keeps the index inside the table; a day outside it is worth 0.
  return day >= 1 && day <= kDays ? kRewards[static_cast<std::size_t>(day - 1)] : 0;
}

SignLayer* SignLayer::createWithDay(int day) {
  auto* layer = kelp::makeAutoreleased<SignLayer>();
  // The content is laid out for the day, so it must be known before initialisation builds it.
  layer->day_ = day;
  return layer->initWithType(180, -2) ? layer : nullptr;
}

SignLayer::~SignLayer() {
  if (kelp::Context::exists())
    kelp::Context::current().spriteFrames().removeSpriteFramesFromFile(std::string(kSheet) + ".plist");
}

void SignLayer::setClosedCallback(kelp::Object* target, kelp::CallFuncOSelector callback) {
  // signAnimationDone tests the callback alone before calling through the target, so a callback
  // must come with a target.
  closedTarget_ = target;
  closedCallback_ = callback;
}

void SignLayer::setContent() {
  kelp::Context::current().spriteFrames().addSpriteFramesWithFile(std::string(kSheet) + ".plist",
                                                                  Common::getPathWithFileName(kSheet, true));
  setScale9SpriteBackgroundWithWidth(3.5f);
  // No close button is added here, unlike in the other dialogs: collecting the reward is what
  // closes this one.
  setTitleWithSpriteFrameName("sign_title.png");
  if (!getBackground()) return;
  kelp::Size size = getBackgroundSize();
  kelp::Vec2 gap(0.04f * size.width, 0.01f * size.height);
  for (int day = 1; day <= kDays; ++day) addCell(day, gap);
}

void SignLayer::addCell(int day, const kelp::Vec2& gap) {
  kelp::Node* background = getBackground();
  bool today = day == day_;
  kelp::Sprite* cell =
      kelp::Sprite::createWithSpriteFrameName(today ? "sign_cur_bg.png" : "sign_other_bg.png");
  kelp::Sprite* content = kelp::Sprite::createWithSpriteFrameName(contentFrame(day));
  // If either picture is missing, this cell is left out and the others are still built.
  if (!cell || !content) return;
  kelp::Size cellSize = cell->getContentSize();
  kelp::Vec2 centre = cellCentre(day, getBackgroundSize(), cellSize, gap);
  if (!today) {
    cell->setPosition(centre);
    content->setPosition(centre);
    background->addChild(cell);
    background->addChild(content);
    // The cover is added after the cell and its content, so it lies over both. With day_ at 3,
    // days 1 and 2 are covered and days 4 to 7 are not.
    if (day < day_) {
      if (kelp::Sprite* cover = kelp::Sprite::createWithSpriteFrameName("had_sign_cover.png")) {
        cover->setPosition(centre);
        background->addChild(cover);
      }
    }
    return;
  }
  kelp::Scale9Sprite* face = kelp::Scale9Sprite::create();
  face->setContentSize(cellSize);
  // Inside the button the pictures are placed relative to the face, so they use its middle; the
  // button itself takes the cell's centre on the dialog.
  kelp::Vec2 middle(0.5f * cellSize.width, 0.5f * cellSize.height);
  cell->setPosition(middle);
  content->setPosition(middle);
  face->addChild(cell);
  face->addChild(content);
  kelp::ControlButton* button = kelp::ControlButton::create(face);
  button->setPreferredSize(cellSize);
  button->setTag(kTodayButtonTag);
  button->setTouchPriority(-3);
  button->addTarget(this, kelp::controlSelector(&SignLayer::buttonPressed), kelp::kControlEventTouchUpInside);
  button->setPosition(centre);
  background->addChild(button, 1);
}

void SignLayer::buttonPressed(kelp::Object* sender, kelp::ControlEvent) {
  auto* button = dynamic_cast<kelp::ControlButton*>(sender);
  if (!button) return;
  Common::playEffect(3);
  // One collection: the button is deaf from the first press on.
  button->setEnabled(false);
  // The button is a child of the background, as the stamp will be, so its position serves directly
  // as the stamp's target.
  if (button->getTag() == kTodayButtonTag) showSignAnimation(button->getPosition());
}

void SignLayer::showSignAnimation(const kelp::Vec2& point) {
  kelp::Node* background = getBackground();
  kelp::Sprite* stamp = kelp::Sprite::createWithSpriteFrameName("had_sign_cover.png");
  // Without a stamp the animation is skipped, but the reward is still reported and the dialog
  // still closes.
  if (!background || !stamp) {
    signAnimationDone();
    return;
  }
  kelp::Size size = getBackgroundSize();
  stamp->setPosition(0.5f * size.width, 0.5f * size.height);
  // The stamp starts at five times its size in the middle of the dialog, with order 2 to stay
  // above the button's 1.
  stamp->setScale(5);
  background->addChild(stamp, 2);
  // Shrinking and moving run together for 0.3 seconds, then the stamp rests for 0.2, so
  // signAnimationDone comes half a second after the start.
  stamp->runAction(kelp::Sequence::create(
      {kelp::Spawn::create({kelp::ScaleTo::create(0.3f, 1), kelp::MoveTo::create(0.3f, point)}),
       kelp::DelayTime::create(0.2f),
       kelp::CallFunc::create(this, kelp::callfuncSelector(&SignLayer::signAnimationDone))}));
}

void SignLayer::signAnimationDone() {
  // The callback may drop the owner's last hold on this pop-up.
  kelp::Ref<SignLayer> keep(this);
  // The reward is looked up from the day the dialog was made for: day 5 reports 8000. The callback
  // runs before the dialog is removed; without one, the dialog just closes.
  if (closedCallback_) (closedTarget_->*closedCallback_)(kelp::Integer::create(rewardForDay(day_)));
  removeSelf();
}
