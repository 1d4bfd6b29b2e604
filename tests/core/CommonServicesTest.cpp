/*
 * Runs Common's sound, animation, sprite, button and texture services against a real engine
 * context and checks what they leave in its caches, node tree and audio log. Each test gets its
 * own context with a recording audio backend, and the singletons are released when the test ends.
 * Tests that need sheet frames load the sheet first, because the frame lookups go to the context's
 * cache. Several tests compare pointers or reference counts to show who holds an object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/ScrambledImageKinds.h"
#include "core/StoreKeys.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/input/ControlButton.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/input/TouchDispatcher.h"

namespace {

using kelp::AudioRequest;
using kelp::AudioRequestKind;

// A fresh context over the build's real assets, with the store in a scratch folder and sound recorded.
class CommonServicesTest : public testing::Test {
 protected:
  // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. The image
  // kinds are registered here so that they are in place before any test loads a sheet.
  CommonServicesTest() {
    auto backend = std::make_unique<kelp::RecordingAudioBackend>();
    audio = backend.get();
    context.setAudioBackend(std::move(backend));
    registerScrambledImageKinds(context.imageKinds());
  }
  // The destructor body runs before the members are destroyed, so both singletons let go of their
  // engine objects while the context still exists. It also keeps one test's Common from reaching
  // the next.
  ~CommonServicesTest() override {
    Common::releaseCommon();
    ConfigInfo::releaseObj();
  }

  // A failed ASSERT returns from this helper only; the calling test goes on, and the streamed
  // sheet name tells which load failed.
  void loadSheet(const std::string& sheet) {
    ASSERT_TRUE(context.spriteFrames().addSpriteFramesWithFile(sheet + ".plist", sheet + ".data")) << sheet;
  }
  kelp::SpriteFrame* frame(const std::string& name) { return context.spriteFrames().spriteFrameByName(name); }

  // Declared before the context, so the folders exist when the context is built and are destroyed
  // after it.
  profile_test::ScratchFolders folders;
  kelp::Context context;
  // Not owned: the backend was handed to the context, so this must not be used once the context is
  // gone.
  kelp::RecordingAudioBackend* audio = nullptr;
};

// Music is expected with the third field set to true, while effect() leaves that field at its
// default.
AudioRequest music(const std::string& file) {
  return {AudioRequestKind::PlayMusic, file, true};
}
AudioRequest effect(const std::string& file) {
  return {AudioRequestKind::PlayEffect, file};
}

TEST_F(CommonServicesTest, SoundSettingsGateMusicAndEffectsSeparately) {
  struct Case {
    const char* name;
    bool musicOn, soundOn;
    std::vector<AudioRequest> expected;
  };
  const std::vector<Case> cases = {
      {"both on", true, true, {music("music/02.mp3"), effect("music/03.mp3")}},
      {"sound off", true, false, {music("music/02.mp3")}},
      {"music off", false, true, {effect("music/03.mp3")}},
      {"both off", false, false, {}},
  };
  // The settings change between cases while the same Common lives on, so they have to be read at
  // the time of each call. Clearing the log first keeps one case's requests out of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    context.store().setBool(storekey::kMusicOn, c.musicOn);
    context.store().setBool(storekey::kSoundOn, c.soundOn);
    audio->clear();
    Common::playMusic(2);
    Common::getInstance()->playEffect(3);
    EXPECT_EQ(audio->requests(), c.expected);
  }
}

// The number is padded, not cut: 7 gives 07 and 100 stays 100. No setting is written here, so both
// kinds of sound play by default.
TEST_F(CommonServicesTest, SoundsAreNumberedWithAtLeastTwoDigitsAndOnByDefault) {
  Common::playEffect(7);
  Common::playEffect(17);
  Common::playEffect(100);
  Common::playMusic(1);
  EXPECT_EQ(audio->requests(), (std::vector<AudioRequest>{effect("music/07.mp3"), effect("music/17.mp3"),
                                                          effect("music/100.mp3"), music("music/01.mp3")}));
}

TEST_F(CommonServicesTest, FrequentEffectsPreloadFiveToEighteenInOrder) {
  context.store().setBool(storekey::kSoundOn, false);  // preloading does not depend on the setting
  Common::PreLoadFrequentEffect();
  std::vector<AudioRequest> expected;
  for (const char* file :
       {"05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16", "17", "18"})
    expected.push_back({AudioRequestKind::PreloadEffect, std::string("music/") + file + ".mp3"});
  EXPECT_EQ(audio->requests(), expected);
}

TEST_F(CommonServicesTest, AnimationsCollectFramesUntilTheFirstMissingOne) {
  loadSheet("image/bullet");
  struct Case {
    const char* name;
    int first, step;
    // A frame to append after the numbered ones. It may be null, and a name without a frame adds
    // nothing.
    const char* last;
    std::vector<std::string> frames;
  };
  // In the first case the numbers run 1, 3, 5; there is no ef_t04_05.png, so two frames remain.
  // The third counts down from 4 and stops at 0. In the last case number 1 is already missing,
  // which leaves the closing frame alone.
  const std::vector<Case> cases = {
      {"ef_t04_0", 1, 2, nullptr, {"ef_t04_01.png", "ef_t04_03.png"}},
      {"ef_t5_0",
       1,
       1,
       "ef_f01.png",
       {"ef_t5_01.png", "ef_t5_02.png", "ef_t5_03.png", "ef_t5_04.png", "ef_f01.png"}},
      {"ef_t04_0",
       4,
       -1,
       "missing.png",
       {"ef_t04_04.png", "ef_t04_03.png", "ef_t04_02.png", "ef_t04_01.png"}},
      {"ef_s_s_", 1, 1, "ef_s_s_22.png", {"ef_s_s_22.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cache key is the base name alone, and two cases share "ef_t04_0". Without this the later
    // one would be handed the earlier one's animation.
    context.animations().removeAllAnimations();
    kelp::Animation* animation = Common::createAnimationWithFileNames(c.name, c.first, c.step, c.last, 0.1f);
    ASSERT_NE(animation, nullptr);
    std::vector<kelp::SpriteFrame*> got;
    for (const kelp::Ref<kelp::SpriteFrame>& f : animation->getFrames()) got.push_back(f.get());
    std::vector<kelp::SpriteFrame*> expected;
    for (const std::string& name : c.frames) expected.push_back(frame(name));
    // Compares pointers, so the animation must hold the very frames of the sprite frame cache, in
    // this order.
    EXPECT_EQ(got, expected);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(context.animations().animationByName(c.name), animation);
  }
}

TEST_F(CommonServicesTest, AnAnimationIsMadeOnceThenServedFromTheCache) {
  loadSheet("image/bullet");
  kelp::Animation* first = Common::createAnimationWithFileNames("ef_t04_0", 1, 2, nullptr, 0.1f);
  context.director().tick(1.0f / 60);  // past the frame that made it: only the cache holds it now
  // The start, step, last frame and delay all differ from the first call, yet the name is cached,
  // so they are ignored and the first animation comes back unchanged.
  EXPECT_EQ(Common::createAnimationWithFileNames("ef_t04_0", 2, 1, "ef_f01.png", 0.5f), first);
  EXPECT_EQ(first->getFrames().size(), 2u);
  EXPECT_FLOAT_EQ(first->getDelayPerUnit(), 0.1f);
}

// Number 5 does not exist for this name and no last frame is given; in the second call the last
// frame is missing as well. With no frames collected the result is null, and the cache stays empty
// rather than holding an animation without frames.
TEST_F(CommonServicesTest, NoFrameMeansNoAnimationAndNothingCached) {
  loadSheet("image/bullet");
  EXPECT_EQ(Common::createAnimationWithFileNames("ef_t04_0", 5, 1, nullptr, 0.1f), nullptr);
  EXPECT_EQ(Common::createAnimationWithFileNames("no_such_frame_", 1, 1, "missing.png", 0.1f), nullptr);
  EXPECT_EQ(context.animations().count(), 0u);
}

TEST_F(CommonServicesTest, ToolFishSpritesAreMadeOnceAndShowTheirFrames) {
  loadSheet("image/bullet");
  // Both sheets are needed before the map is made: the ef_t04 frames come from the bullet sheet
  // and the cards from this one.
  loadSheet("image/common_ui");
  Common* common = Common::getInstance();
  common->createFishToolMap();
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "ef_b4_02.png"}, {2, "ef_t04_03.png"}, {3, "ef_t04_03.png"}, {4, "card_11.png"},
      {5, "card_21.png"},  {6, "card_31.png"},   {7, "ef_s_s_29.png"}};
  std::vector<kelp::Sprite*> made;
  for (const auto& [type, frameName] : expected) {
    kelp::Sprite* sprite = common->getFishToolSprite(type);
    ASSERT_NE(sprite, nullptr) << type;
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(frameName))) << type;
    made.push_back(sprite);
  }
  // Indexes 1 and 2 are types 2 and 3, which both show ef_t04_03.png.
  EXPECT_NE(made[1], made[2]);         // two types of one frame still get a sprite each
  context.director().tick(1.0f / 60);  // the sprites outlive their frame: Common holds them

  // Building the map again, or inserting a type that is already there, must keep the existing
  // sprites. Type 4 therefore still shows card_11.png although ef_b4_02.png is asked for.
  common->createFishToolMap();
  common->createAndInsertToolFish(4, "ef_b4_02.png");
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(common->getFishToolSprite(expected[i].first), made[i]);
  EXPECT_TRUE(common->getFishToolSprite(4)->isFrameDisplayed(frame("card_11.png")));
  for (int unknown : {0, 8, -1}) EXPECT_EQ(common->getFishToolSprite(unknown), nullptr) << unknown;

  // This extra reference keeps the sprite alive past releaseCommon, so its count can still be
  // read. A drop of exactly one shows that Common held a single reference to it.
  kelp::Ref<kelp::Sprite> kept = made[0];
  int held = kept->refCount();
  Common::releaseCommon();
  EXPECT_EQ(kept->refCount(), held - 1);
}

// Records which buttons sent touch-up-inside.
class Listener : public kelp::Layer {
 public:
  // The cast holds because the senders here are buttons, which are nodes; their tags tell them
  // apart.
  void pressed(kelp::Object* sender, kelp::ControlEvent event) {
    events.push_back({static_cast<kelp::Node*>(sender)->getTag(), event});
  }
  std::vector<std::pair<int, kelp::ControlEvent>> events;
};

TEST_F(CommonServicesTest, ButtonFactoriesSizeTagAndWireTheirButtons) {
  loadSheet("image/common_ui");
  kelp::Scene* scene = kelp::Scene::create();
  auto* listener = kelp::makeAutoreleased<Listener>();
  listener->init();
  scene->addChild(listener);
  // The scene must be running with the listener in it, so that the buttons added below can be
  // reached by the touches sent later.
  context.director().runWithScene(scene);
  kelp::ControlHandler action = kelp::controlSelector(&Listener::pressed);

  struct Case {
    const char* name;
    kelp::ControlButton* button;
    int tag, z;
    // Whether the picture inside the button carries tag 100. The factory that adds a text label
    // leaves its picture untagged.
    bool pictureTagged;
    std::string textFrame;  // the label on the picture, if any
  };
  // The factories run while this list is built, so all three buttons are already children of the
  // listener before the loop starts.
  const std::vector<Case> cases = {
      {"sheet frame", Common::createImageBgBtn(listener, "card_11.png", 11, action, listener, 4), 11, 4, true,
       ""},
      {"frame on frame",
       Common::createImageBgTextBtn(listener, "card_21.png", "m5.png", 12, action, listener, -2), 12, -2,
       false, "m5.png"},
      {"single image", Common::createBtnWithFilePath(listener, "pop_close_btn", 13, action, listener, 8), 13,
       8, true, ""},
  };
  // Nothing in this test loads the texture directly; it is in the cache because the third factory
  // above loaded it. Looking it up earlier would find nothing.
  kelp::Texture2D* closeTexture =
      context.textures().textureForKey("image/noPackingImages/pop_close_btn.data");
  ASSERT_NE(closeTexture, nullptr);

  float x = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.button, nullptr);
    EXPECT_EQ(c.button->getParent(), listener);
    EXPECT_EQ(c.button->getTag(), c.tag);
    EXPECT_EQ(c.button->getZOrder(), c.z);
    ASSERT_EQ(c.button->getChildrenCount(), 1u);
    auto* picture = static_cast<kelp::Sprite*>(c.button->getChildren().front().get());
    // The button has the picture as its one child, and the tag passed to the factory goes on the
    // button, not on the picture.
    EXPECT_EQ(picture->getTag(), c.pictureTagged ? 100 : kelp::Node::kInvalidTag);
    kelp::Size size = picture->getContentSize();
    EXPECT_GT(size.width, 0);
    // The button takes its size from the picture, which sits at its center: a picture 80 wide
    // would be at x 40.
    EXPECT_EQ(c.button->getPreferredSize(), size);
    EXPECT_EQ(picture->getPosition(), kelp::Vec2(size.width / 2, size.height / 2));
    if (!c.textFrame.empty()) {
      ASSERT_EQ(picture->getChildrenCount(), 1u);
      auto* text = static_cast<kelp::Sprite*>(picture->getChildren().front().get());
      EXPECT_TRUE(text->isFrameDisplayed(frame(c.textFrame)));
      // The label is a child of the picture, so its position is relative to the picture and half
      // the picture's size centers it.
      EXPECT_EQ(text->getPosition(), kelp::Vec2(size.width / 2, size.height / 2));
    }

    // Apart from each other, so every tap lands on one button only.
    c.button->setPosition(x, 300);
    listener->events.clear();
    context.touches().touchBegan(0, {x, 300});
    EXPECT_TRUE(listener->events.empty());  // pressing alone sends nothing
    context.touches().touchEnded(0, {x, 300});
    // Comparing the whole list shows that one tap sends one event, and that it comes from the
    // tapped button.
    EXPECT_EQ(listener->events,
              (std::vector<std::pair<int, kelp::ControlEvent>>{{c.tag, kelp::kControlEventTouchUpInside}}));
    x += 300;
  }
  // The single-image button must show the cached texture itself, not a second copy of the image.
  EXPECT_EQ(static_cast<kelp::Sprite*>(cases[2].button->getChildren().front().get())->getTexture(),
            closeTexture);
}

// No sheet is loaded and the file does not exist, so none of the three factories finds its
// picture. Each must return null and leave the parent without a half-made child.
TEST_F(CommonServicesTest, AButtonWithoutItsPictureIsNotMade) {
  kelp::Node* parent = kelp::Node::create();
  auto* listener = kelp::makeAutoreleased<Listener>();
  kelp::ControlHandler action = kelp::controlSelector(&Listener::pressed);
  EXPECT_EQ(Common::createImageBgBtn(parent, "no_such.png", 1, action, listener, 0), nullptr);
  EXPECT_EQ(Common::createImageBgTextBtn(parent, "no_such.png", "m5.png", 2, action, listener, 0), nullptr);
  EXPECT_EQ(Common::createBtnWithFilePath(parent, "no_such", 3, action, listener, 0), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(CommonServicesTest, InitCommonTakesTheSharedTexturesFromTheCache) {
  // Has to come before initCommon, which takes the number texture from the cache and does not load
  // it.
  loadSheet("image/common_ui");
  Common* common = Common::getInstance();
  common->initCommon();
  kelp::TextureCache& textures = context.textures();
  EXPECT_EQ(common->getNumberTexture(), textures.textureForKey("image/common_ui.data"));
  const std::vector<std::pair<kelp::Texture2D*, const char*>> singles = {
      {common->getFingerTexture(), "guide_finger"},
      {common->getUpgradeTexture(), "upgrade_bg"},
      {common->getUnlockTexture(), "jiesuo"},
      {common->getGuideCircleTexture(), "guide_circle"},
      {common->getAutoTargetTip(), "aotu_target_tip"}};
  for (const auto& [texture, name] : singles) {
    ASSERT_NE(texture, nullptr) << name;
    // Pointer equality shows that Common shares the cached texture; the key is the same path the
    // name helper builds.
    EXPECT_EQ(texture, textures.textureForKey(Common::getNoPackingPathWithFileName(name, true))) << name;
  }

  // Common's references keep the textures when the cache lets go of them, and go with Common.
  kelp::Ref<kelp::Texture2D> finger = common->getFingerTexture();
  // The count includes the cache, Common and the local reference. Emptying the cache takes one
  // away and releasing Common takes another, while the local reference keeps the texture readable
  // for the last check.
  int held = finger->refCount();
  textures.removeAllTextures();
  EXPECT_EQ(common->getFingerTexture(), finger.get());
  EXPECT_EQ(finger->refCount(), held - 1);
  Common::releaseCommon();
  EXPECT_EQ(finger->refCount(), held - 2);
}

// Without the sheet the number texture stays null, and initCommon must not put it into the cache
// as a side effect. The textures with files of their own are loaded all the same, as the finger
// shows.
TEST_F(CommonServicesTest, InitCommonLooksTheNumberTextureUpRatherThanLoadingIt) {
  Common* common = Common::getInstance();
  common->initCommon();
  EXPECT_EQ(common->getNumberTexture(), nullptr);
  EXPECT_EQ(context.textures().textureForKey("image/common_ui.data"), nullptr);
  EXPECT_NE(common->getFingerTexture(), nullptr);
}

TEST_F(CommonServicesTest, ATextureThatCannotBeLoadedLeavesItsMemberNull) {
  // From here the context finds files in the scratch folder alone, so the images cannot be loaded.
  context.files().setSearchPath({folders.assets()});
  // A separate FileUtils is used to find the real file, because the context's own search path has
  // just been redirected. With the grade table in place, initCommon can still set the highest
  // grade.
  std::filesystem::copy_file(kelp::FileUtils().fullPathForFilename("config/userGrade.csv"),
                             folders.assets() / "config/userGrade.csv");
  Common* common = Common::getInstance();
  common->initCommon();
  // The highest grade equals the number of entries in the grade table, even though every texture
  // is missing.
  EXPECT_EQ(static_cast<size_t>(common->getMaxGrade()),
            ConfigInfo::getInstance()->getUserGradeConfig().size());
  for (kelp::Texture2D* texture :
       {common->getNumberTexture(), common->getFingerTexture(), common->getUpgradeTexture(),
        common->getUnlockTexture(), common->getGuideCircleTexture(), common->getAutoTargetTip()})
    EXPECT_EQ(texture, nullptr);
}

}  // namespace
