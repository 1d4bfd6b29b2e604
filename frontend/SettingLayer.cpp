/*
 * Lets the player switch music and sound effects on and off. The stored settings are the one
 * record of what is on: a switch is drawn from the store when built, and a press reads the store
 * again, writes the opposite and then changes the audio and the picture. A switch's tag links
 * these steps, since it selects both the store key and the branch that acts on the audio.
 */
#include "frontend/SettingLayer.h"

#include <string>

#include "core/Common.h"
#include "core/StoreKeys.h"
#include "engine/audio/Audio.h"
#include "engine/input/ControlButton.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"

namespace {

constexpr char kSheet[] = "image/game_setting";
// Children of a switch's background.
constexpr int kFaceTag = 1;
constexpr int kIconTag = 2;
constexpr int kGameMusic = 2;

// Every tag other than the music one maps to the sound key, so callers should pass just the two
// setting tags.
const char* settingKey(int tag) {
  return tag == kSettingMusic ? storekey::kMusicOn : storekey::kSoundOn;
}

kelp::Store& store() {
  return kelp::Context::current().store();
}

}  // namespace

SettingLayer* SettingLayer::create() {
  auto* layer = kelp::makeAutoreleased<SettingLayer>();
  return layer->initWithType(180, -2) ? layer : nullptr;
}

SettingLayer::~SettingLayer() {
  // The dialog may be destroyed after the context has gone, and then there is no frame cache to
  // clean up.
  if (kelp::Context::exists())
    kelp::Context::current().spriteFrames().removeSpriteFramesFromFile(std::string(kSheet) + ".plist");
}

void SettingLayer::setContent() {
  kelp::SpriteFrameCache& frames = kelp::Context::current().spriteFrames();
  frames.addSpriteFramesWithFile(std::string(kSheet) + ".plist", Common::getPathWithFileName(kSheet, true));
  onFace_ = frames.spriteFrameByName("setting_on.png");
  offFace_ = frames.spriteFrameByName("setting_off.png");
  setScale9SpriteBackgroundWithWidth(2);
  addScale9SpriteBackgroundCloseButton(0.48f, true);
  setTitleWithSpriteFrameName("setting_title.png");
  kelp::Size size = getBackgroundSize();
  // The switches stand a fifth of the width either side of the middle: at 150 and 350 on a dialog
  // 500 wide.
  createButtonWithTag(kSettingMusic, kelp::Vec2(0.5f * size.width - 0.2f * size.width, 0.45f * size.height));
  createButtonWithTag(kSettingSound, kelp::Vec2(0.5f * size.width + 0.2f * size.width, 0.45f * size.height));
}

kelp::ControlButton* SettingLayer::createButtonWithTag(int tag, const kelp::Vec2& position) {
  kelp::Node* background = getBackground();
  // A setting that was never stored counts as on. changeButtonBgFrame must use the same default,
  // or the first press would not flip what the player sees.
  bool on = store().getBool(settingKey(tag), true);
  kelp::SpriteFrame* faceFrame = on ? onFace_.get() : offFace_.get();
  kelp::Sprite* face = faceFrame ? kelp::Sprite::createWithSpriteFrame(faceFrame) : nullptr;
  kelp::Sprite* icon = kelp::Sprite::createWithSpriteFrameName(tag == kSettingMusic ? "setting_music.png"
                                                                                    : "setting_sound.png");
  if (!background || !face || !icon) return nullptr;
  kelp::Size s = face->getContentSize();
  // The empty holder takes the size of the face and carries face and icon together as the button's
  // single background. The icon has the higher order, so it is drawn over the face.
  kelp::Scale9Sprite* holder = kelp::Scale9Sprite::create();
  holder->setContentSize(s);
  face->setPosition(0.5f * s.width, 0.5f * s.height);
  holder->addChild(face, 0, kFaceTag);
  icon->setPosition(0.5f * s.width, 0.7f * s.height);
  holder->addChild(icon, 1, kIconTag);
  kelp::ControlButton* button = kelp::ControlButton::create(holder);
  button->setPreferredSize(s);
  button->setTouchPriority(getPopupTouchPriority() - 1);
  button->setPosition(position);
  button->addTarget(this, kelp::controlSelector(&SettingLayer::buttonPressed),
                    kelp::kControlEventTouchUpInside);
  // The tag given here is what buttonPressed later reads to find the setting.
  background->addChild(button, 1, tag);
  return button;
}

void SettingLayer::buttonPressed(kelp::Object* sender, kelp::ControlEvent) {
  auto* node = dynamic_cast<kelp::Node*>(sender);
  if (!node) return;
  // The click is started before the setting changes, so switching effects off calls stopAllEffects
  // after it.
  Common::playEffect(3);
  switch (node->getTag()) {
    case kSettingMusic:
    case kSettingSound:
      // The cast relies on the two setting tags belonging to control buttons, as
      // createButtonWithTag sets them.
      changeButtonBgFrame(static_cast<kelp::ControlButton*>(node));
      break;
    case kCloseButtonTag:
      removeSelf();
      break;
    default:
      break;
  }
}

void SettingLayer::changeButtonBgFrame(kelp::ControlButton* button) {
  int tag = button->getTag();
  bool on = !store().getBool(settingKey(tag), true);
  store().setBool(settingKey(tag), on);
  // The choice is flushed before the audio is touched.
  store().flush();
  kelp::Audio& audio = kelp::Context::current().audio();
  if (tag == kSettingMusic) {
    if (on) {
      Common::playMusic(kGameMusic);
    } else {
      audio.stopMusic();
    }
  } else if (on) {
    audio.resumeAllEffects();
  } else {
    audio.stopAllEffects();
  }
  kelp::Scale9Sprite* holder = button->getBackgroundSpriteForState(kelp::ControlState::Normal);
  // The face is found by its tag inside the holder, so kFaceTag must stay on a Sprite there.
  auto* face = holder ? static_cast<kelp::Sprite*>(holder->getChildByTag(kFaceTag)) : nullptr;
  kelp::SpriteFrame* frame = on ? onFace_.get() : offFace_.get();
  // Just the picture of the existing sprite is swapped; the button and its icon stay as they are.
  if (face && frame) face->setDisplayFrame(frame);
}
