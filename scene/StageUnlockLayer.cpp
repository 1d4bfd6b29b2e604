/*
 * Fills a pop-up with a title, a button and the stage's picture, and lets a single press carry the
 * game on. canPress_ ties it together: setContent sets it once the button is in place, create
 * refuses a layer without it, and buttonPressed clears it. The picture and its frame are optional,
 * and the pop-up still works without them.
 */
#include "scene/StageUnlockLayer.h"

#include "core/Common.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "scene/GameScene2.h"

namespace {
constexpr float kPictureScale = 0.35f;
}

StageUnlockLayer* StageUnlockLayer::create(GameScene2* scene) {
  auto* layer = kelp::makeAutoreleased<StageUnlockLayer>(scene);
  if (!layer->initWithType(180, -2)) return nullptr;
  if (!layer->canPress_) {
    // Without its dialog or button nothing could ever close it: it must not go on taking every touch.
    layer->removeTouchDelagete();
    return nullptr;
  }
  return layer;
}

void StageUnlockLayer::setContent() {
  setScale9SpriteBackgroundWithWidth(2.5f);
  kelp::Scale9Sprite* background = getBackground();
  if (!background) return;
  setTitleWithFilePath("guanka_unlock_title", 0.89f);
  kelp::Size size = getBackgroundSize();
  kelp::ControlButton* sail =
      Common::createBtnWithFilePath(background, "qihang_btn", kSailButtonTag,
                                    kelp::controlSelector(&StageUnlockLayer::buttonPressed), this, 0);
  if (!sail) return;
  // Ahead of the layer's own -2; otherwise the layer would swallow the touch before the button saw
  // it.
  sail->setTouchPriority(-3);
  sail->setPosition(size.width * 0.5f, size.height * 0.12f);
  addStagePicture();
  canPress_ = true;
}

void StageUnlockLayer::addStagePicture() {
  kelp::Scale9Sprite* background = getBackground();
  kelp::Size size = getBackgroundSize();
  const char* file = Common::getInstance()->getBackgroundFileName(-1);
  kelp::Sprite* picture = file ? kelp::Sprite::create(file) : nullptr;
  if (!picture) return;
  picture->setPosition(size.width * 0.5f, size.height * 0.49f);
  picture->setScale(kPictureScale);
  background->addChild(picture, 1);
  std::string frameFile = Common::getNoPackingPathWithFileName("guanka_unlock_bg", true);
  kelp::Texture2D* frameTexture = kelp::Context::current().textures().addImage(frameFile);
  if (!frameTexture) return;
  float w = frameTexture->getContentSize().width, h = frameTexture->getContentSize().height;
  // The second rectangle is the part that stretches, a small patch starting at the image's middle.
  // For an image of 200 by 100 it starts at (100, 50) and measures 2 by 10.
  kelp::Scale9Sprite* frame = kelp::Scale9Sprite::create(frameFile, kelp::Rect(0, 0, w, h),
                                                         kelp::Rect(0.5f * w, 0.5f * h, 0.01f * w, 0.1f * h));
  if (!frame) return;
  kelp::Size pictureSize = picture->getContentSize();
  // The frame must outgrow the scaled picture to show round it: a picture 1000 wide is drawn 350
  // wide and its frame 385.
  frame->setContentSize(
      kelp::Size(pictureSize.width * kPictureScale * 1.1f, pictureSize.height * kPictureScale * 1.2f));
  frame->setPosition(picture->getPosition());
  background->addChild(frame, 0);
}

void StageUnlockLayer::buttonPressed(kelp::Object*, kelp::ControlEvent) {
  if (!canPress_) return;
  // Cleared before anything else, so a second press cannot change the stage again.
  canPress_ = false;
  Common::playEffect(3);
  scene_->creatOrChangeScene();
  scene_->resumeAllFishAnimations();
  // Last, because the steps above still read scene_ from this layer.
  removeSelf();
}
