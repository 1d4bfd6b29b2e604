#include "core/DigitLable.h"

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"

namespace {
// Neighbouring glyphs overlap by this much: the digit art carries a soft rim on both sides.
constexpr int kGlyphOverlap = 3;
constexpr const char* kColonFrame = "colon.png";
}  // namespace

DigitLable* DigitLable::create(kelp::Texture2D* texture) {
  auto* label = kelp::makeAutoreleased<DigitLable>();
  return label->initWithTexture(texture) ? label : nullptr;
}

bool DigitLable::initWithTexture(kelp::Texture2D* texture) {
  if (!texture || !kelp::ColorOpacityLayer::init()) return false;
  batchNode_ = kelp::SpriteBatchNode::createWithTexture(texture, kelp::SpriteBatchNode::kDefaultCapacity);
  if (!batchNode_) return false;
  addChild(batchNode_);
  return true;
}

void DigitLable::setSpecialDigitNum(long number, const char* prefix, const char* suffix) {
  clearGlyphs();
  addDigits(number, prefix);
  if (suffix) addGlyph(std::string(prefix) + suffix + ".png");
}

void DigitLable::setSpecialDigitLostTime(int hours, int minutes, int seconds, const char* prefix) {
  clearGlyphs();
  addTwoDigits(seconds, prefix);
  addGlyph(kColonFrame);
  addTwoDigits(minutes, prefix);
  if (hours > 0) {
    addGlyph(kColonFrame);
    addTwoDigits(hours, prefix);
  }
}

void DigitLable::clearGlyphs() {
  batchNode_->removeAllChildrenWithCleanup(true);
  width_ = 0;
  cursor_ = 0;
}

void DigitLable::addGlyph(const std::string& frameName) {
  // A missing frame would leave a hole in the number; skip the glyph rather than draw garbage.
  kelp::SpriteFrame* frame = kelp::Context::current().spriteFrames().spriteFrameByName(frameName);
  if (!frame) return;
  kelp::Sprite* glyph = kelp::Sprite::createWithSpriteFrame(frame);
  if (!glyph) return;
  // The cursor is an integer on purpose: glyphs sit on whole units so their edges stay sharp.
  cursor_ = static_cast<int>(cursor_ - glyph->getContentSize().width + kGlyphOverlap);
  glyph->setAnchorPoint(kelp::Vec2(0, 0.5f));
  glyph->setPosition(static_cast<float>(cursor_), 0);
  batchNode_->addChild(glyph);
  width_ = static_cast<float>(-cursor_);
}

void DigitLable::addDigits(long number, const char* prefix) {
  do {
    addGlyph(std::string(prefix) + std::to_string(number % 10) + ".png");
    number /= 10;
  } while (number != 0);
}

void DigitLable::addTwoDigits(int number, const char* prefix) {
  addDigits(number, prefix);
  if (number <= 9) addGlyph(std::string(prefix) + "0.png");
}
