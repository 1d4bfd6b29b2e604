/*
 * Shows a short message with the support address and a button that starts the service call. The
 * text and the button are built independently on the pop-up's background, and presses are told
 * apart by tag.
 */
#include "frontend/ServiceLayer.h"

#include <string>

#include "core/Common.h"
#include "core/CustomerService.h"
#include "engine/base/Color.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/TextLabel.h"

namespace {
// The address stands in the text too: where no mail program answers the button, the player can
// still write.
std::string message() {
  return std::string("Need a hand, captain?\nWrite to us at ") + CustomerService::kSupportAddress;
}
}  // namespace

ServiceLayer* ServiceLayer::create() {
  auto* layer = kelp::makeAutoreleased<ServiceLayer>();
  return layer->initWithType(180, -2) ? layer : nullptr;
}

void ServiceLayer::setContent() {
  setScale9SpriteBackgroundWithWidth(2.2f);
  addScale9SpriteBackgroundCloseButton(0.48f, true);
  setTitleWithFilePath("service_mes", 0.9f);
  kelp::Node* background = getBackground();
  if (!background) return;
  kelp::Size size = getBackgroundSize();
  // If no label can be made, the dialog goes on without its text and still gets the button.
  if (kelp::TextLabel* text =
          kelp::TextLabel::create(message(), "", 28, kelp::Size(), kelp::TextAlignment::Center)) {
    text->setColor(kelp::Color3B{176, 232, 255});
    text->setPosition(0.5f * size.width, 0.5f * size.height);
    background->addChild(text);
  }
  kelp::ControlButton* call =
      Common::createBtnWithFilePath(background, "call_service_btn", kCallButtonTag,
                                    kelp::controlSelector(&ServiceLayer::buttonPressed), this, 0);
  if (!call) return;
  call->setTouchPriority(-3);
  // Both stand on the vertical centre line: on a dialog 400 high, the text is at 200 and the
  // button at 120.
  call->setPosition(0.5f * size.width, 0.3f * size.height);
}

void ServiceLayer::buttonPressed(kelp::Object* sender, kelp::ControlEvent) {
  auto* node = dynamic_cast<kelp::Node*>(sender);
  // A null sender or one that is no node fails the cast and is ignored, before the click sounds.
  if (!node) return;
  Common::playEffect(3);
  if (node->getTag() == kCallButtonTag) {
    CustomerService::call();
  } else if (node->getTag() == kCloseButtonTag) {
    removeSelf();
  }
}
