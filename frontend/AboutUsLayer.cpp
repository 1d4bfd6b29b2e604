/*
 * Fills a pop-up with fixed lines of text and a call button, placed by fractions of the
 * background's size. The background therefore has to be set before anything is measured or added.
 * Presses of the call and close buttons arrive in one handler, which tells them apart by tag.
 */
#include "frontend/AboutUsLayer.h"

#include "core/Common.h"
#include "core/CustomerService.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/TextLabel.h"

namespace {
constexpr float kFontSize = 22;
constexpr kelp::Color3B kTextColour{176, 232, 255};
constexpr kelp::Color3B kContactColour{241, 194, 9};
constexpr float kLeft = 0.08f;
constexpr int kCallButtonTag = 1;
}  // namespace

const std::array<const char*, 7> AboutUsLayer::contents = {
    "Pelavo: Deep Sea Fishing, version 1.0",          "Made by the Zentoq reef crew.",
    "Fish, cannons and coins drawn by our own code.", "Music and splashes from our own synthesiser.",
    "Thanks to every captain who tested the nets!",   "Mail: support@zentoq.com",
    "(c) 2026 Zentoq. All rights reserved.",
};

AboutUsLayer* AboutUsLayer::create() {
  auto* layer = kelp::makeAutoreleased<AboutUsLayer>();
  return layer->initWithType(180, -2) ? layer : nullptr;
}

void AboutUsLayer::setContent() {
  setScale9SpriteBackgroundWithWidth(2.3f);
  addScale9SpriteBackgroundCloseButton(0.48f, true);
  setTitleWithFilePath("about_title", 0.9f);
  kelp::Node* background = getBackground();
  // Without a background there is no size to lay out by and no parent for the labels.
  if (!background) return;
  kelp::Size size = getBackgroundSize();
  float x = kLeft * size.width;
  float y = 0.7f * size.height;
  // Lines 1 to 5 run down from the top; line 7 follows them, line 6 sits by the button at the bottom.
  float height = 0;
  // Each line moves down by the height of the one before, and the first stays put because height
  // starts at 0. On a dialog 400 high with labels 26 high, the lines start at 280, 254 and 228. A
  // label that could not be made returns 0, so the next line takes its place.
  for (std::size_t line = 0; line < 5; ++line) {
    y -= height;
    height = createLabel(contents[line], kFontSize, kelp::Vec2(x, y), kTextColour);
  }
  // After the loop y and height still belong to the fifth line, so this one lands a line below it.
  createLabel(contents[6], kFontSize, kelp::Vec2(x, y - height), kTextColour);
  kelp::ControlButton* call =
      Common::createBtnWithFilePath(background, "call_service_btn", kCallButtonTag,
                                    kelp::controlSelector(&AboutUsLayer::buttonPressed), this, 0);
  if (!call) return;
  kelp::Size b = call->getPreferredSize();
  createLabel(contents[5], kFontSize, kelp::Vec2(x, 0.15f * size.height + 0.1f * b.height), kContactColour);
  // For a button placed by its centre, with equal content and preferred widths, the right edge
  // falls at 0.9 of the dialog. With a width of 600 and a button of 120, x is 540 - 120 + 60 =
  // 480.
  call->setPosition(0.9f * size.width - call->getContentSize().width + 0.5f * b.width, 0.15f * size.height);
}

float AboutUsLayer::createLabel(const char* text, float fontSize, const kelp::Vec2& position,
                                const kelp::Color3B& colour) {
  kelp::TextLabel* label = kelp::TextLabel::create(text, "", fontSize);
  kelp::Node* background = getBackground();
  if (!label || !background) return 0;
  // Anchoring at the middle of the left edge gives lines of different lengths the same left
  // margin.
  label->setAnchorPoint(kelp::Vec2(0, 0.5f));
  label->setHorizontalAlignment(kelp::TextAlignment::Left);
  label->setColor(colour);
  label->setPosition(position);
  background->addChild(label);
  return label->getContentSize().height;
}

void AboutUsLayer::buttonPressed(kelp::Object* sender, kelp::ControlEvent) {
  auto* node = dynamic_cast<kelp::Node*>(sender);
  if (!node) return;
  Common::playEffect(3);
  if (node->getTag() == kCloseButtonTag) {
    removeSelf();
  } else if (node->getTag() == kCallButtonTag) {
    // The button says "call us", so it does what the service dialog's button does.
    CustomerService::call();
  }
}
