/*
 * Offers two choices in a pop-up whose pictures come from its own sprite sheet. Both buttons are
 * built by one loop and report to one handler, which acts on the tag of the sender. Continuing is
 * the same as closing, while leaving ends the director.
 */
#include "frontend/LeaveLayer.h"

#include <string>

#include "core/Common.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"

namespace {
constexpr char kSheet[] = "image/leave";
}

LeaveLayer* LeaveLayer::create() {
  auto* layer = kelp::makeAutoreleased<LeaveLayer>();
  return layer->initWithType(180, -2) ? layer : nullptr;
}

void LeaveLayer::setContent() {
  // The sheet goes into the frame cache first, because the title and both buttons are looked up
  // there by frame name.
  kelp::Context::current().spriteFrames().addSpriteFramesWithFile(std::string(kSheet) + ".plist",
                                                                  Common::getPathWithFileName(kSheet, true));
  setScale9SpriteBackgroundWithWidth(2.2f);
  addScale9SpriteBackgroundCloseButton(0.48f, true);
  setTitleWithSpriteFrameName("leave_title.png");
  kelp::Node* background = getBackground();
  if (!background) return;
  kelp::Size size = getBackgroundSize();
  auto action = kelp::controlSelector(&LeaveLayer::buttonPressed);
  struct Choice {
    const char* frame;
    int tag;
    float height;
  };
  // Heights are fractions of the dialog: at 400 high, continue stands at 220 and leave at 140.
  for (const Choice& choice : {Choice{"continue_btn.png", kContinueButtonTag, 0.55f},
                               Choice{"leave_btn.png", kLeaveButtonTag, 0.35f}}) {
    kelp::ControlButton* button =
        Common::createImageBgBtn(background, choice.frame, choice.tag, action, this, 0);
    // A button that cannot be made is skipped, and the other one is still placed.
    if (!button) continue;
    // A fixed number, so changing the -2 in create does not change it.
    button->setTouchPriority(-3);
    button->setPosition(0.5f * size.width, choice.height * size.height);
  }
}

void LeaveLayer::buttonPressed(kelp::Object* sender, kelp::ControlEvent) {
  auto* node = dynamic_cast<kelp::Node*>(sender);
  if (!node) return;
  Common::playEffect(3);
  switch (node->getTag()) {
    case kContinueButtonTag:
    case kCloseButtonTag:
      removeSelf();
      break;
    case kLeaveButtonTag:
      kelp::Director::getInstance()->end();
      break;
    default:
      break;
  }
}
