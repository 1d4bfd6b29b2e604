// The in-game menu: it freezes the game, which taps close it, the settings button's part, the back
// key and the way home.

#include <vector>

#include "SceneFixture.h"
#include "core/StoreKeys.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/platform/Store.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionCrossFade.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "frontend/StartScene.h"
#include "frontend/SwallowsTouchesLayer.h"
#include "scene/LayerSetting.h"

namespace scenetest {
namespace {

class MenuTest : public SceneTest {
 protected:
  // The frame size is set before the scene starts because the positions below depend on it, such
  // as the bar's resting place at 1136 - 118 = 1018. The coins make sure that a tap which spends
  // nothing was really kept from firing, not short of money.
  MenuTest() {
    context.director().setFrameSize(1136, 640);
    layer = startScene();
    CUser::getInstance()->setUserCoins(100000);
  }

  kelp::ControlButton* settingsButton() {
    return static_cast<kelp::ControlButton*>(layer->getChildByTag(GameSceneTag::kSettings));
  }
  bool showsOpenIcon() {
    return settingsButton()->getChildByTag(GameSceneTag::kSettingsCollect)->isVisible();
  }
  void tap(kelp::Vec2 point) {
    touches().touchBegan(1, point);
    touches().touchEnded(1, point);
  }
  void tapSettings() { tap(settingsButton()->getPosition()); }
  /// Where the menu button `tag` is on the screen once the bar is in.
  kelp::Vec2 menuButton(int tag) {
    kelp::Node* bar = layer->getSettingLayer()->getPanel()->getChildren().front().get();
    for (const auto& holder : bar->getChildren()) {
      kelp::Node* button = holder->getChildren().front().get();
      if (button->getTag() == tag) return button->convertToWorldSpace(kelp::Vec2(49, 49));
    }
    ADD_FAILURE() << "no menu button " << tag;
    return {};
  }
  /// Every fish and bullet where it is now.
  std::vector<kelp::Vec2> swimmers() {
    // Fish first, then bullets, each in list order. Two results are equal only if nothing moved,
    // came or went in between.
    std::vector<kelp::Vec2> where;
    for (const kelp::Ref<Fish>& fish : *layer->getFishControler()->getFishes())
      where.push_back(fish->getSprite()->getPosition());
    for (const auto& bullet : layer->getBatchNodeBullet()->getChildren())
      where.push_back(bullet->getPosition());
    return where;
  }
  StartScene* stageSelect() {
    // Null unless the first child of the running scene is the stage select, so it also tells that
    // the game has not been left.
    kelp::Scene* scene = context.director().getRunningScene();
    return scene && scene->getChildrenCount() ? dynamic_cast<StartScene*>(scene->getChildren().front().get())
                                              : nullptr;
  }

  GameScene2* layer = nullptr;
};

TEST_F(MenuTest, OpeningFreezesEveryFishAndBulletAndClosingLetsThemGoOn) {
  // Time for fish to swim in; the tap and the five frames after it put a bullet in flight. The two
  // asserts below make sure there is something to freeze.
  tickSeconds(4);
  tap({screen().width / 2, screen().height / 2});
  tick(5);
  std::vector<kelp::Vec2> before = swimmers();
  ASSERT_GT(layer->getBatchNodeBullet()->getChildrenCount(), 0u);
  ASSERT_GT(layer->getFishControler()->getFishes()->count(), 0u);

  tapSettings();
  ASSERT_NE(layer->getSettingLayer(), nullptr);
  EXPECT_TRUE(showsOpenIcon());
  // While the menu is open the button is lifted from 17 to 18, and it drops back as soon as
  // closing starts.
  EXPECT_EQ(settingsButton()->getZOrder(), 18);
  EXPECT_EQ(settingsButton()->getTouchPriority(), 2);
  tickSeconds(1);
  EXPECT_EQ(swimmers(), before);

  int coins = this->coins();
  tap({screen().width / 2, screen().height / 2});  // closes; no shot
  EXPECT_EQ(this->coins(), coins);
  EXPECT_FALSE(showsOpenIcon());
  EXPECT_EQ(settingsButton()->getZOrder(), 17);
  // The icon and the order change at once, but the layer stays until the bar has slid out, which
  // takes less than this.
  tickSeconds(0.35f);
  EXPECT_EQ(layer->getSettingLayer(), nullptr);
  // The game runs again by now, so at least one position must have changed.
  tickSeconds(0.5f);
  EXPECT_NE(swimmers(), before);
}

struct MenuTap {
  const char* where;
  bool closes;
};

TEST_F(MenuTest, TapsOutsideTheBarAndOnTheSettingsButtonCloseItTheBarsOwnButtonsDoNot) {
  layer->showSettingLayer(true);
  tickSeconds(0.3f);
  // The bar has slid in: 118 wide, against the right edge of a 1136-wide screen.
  EXPECT_EQ(layer->getSettingLayer()->getPanel()->getPosition(), kelp::Vec2(1018, 0));
  // This round only checked where the bar comes to rest; the taps below each open the menu afresh.
  layer->closeSettingLayer();
  tickSeconds(0.5f);

  float w = screen().width;
  const std::vector<MenuTap> taps = {
      {"the dark water left of the bar", true},
      {"the settings button", true},
      {"the corner just above the settings button", true},
      {"the help button", false},
      {"the sound settings button", false},
  };
  for (const MenuTap& t : taps) {
    SCOPED_TRACE(t.where);
    layer->showSettingLayer(true);
    tickSeconds(0.3f);
    int coins = this->coins();
    std::string where = t.where;
    // The corner point is (1116, 90) on this screen.
    kelp::Vec2 point = where == "the dark water left of the bar" ? kelp::Vec2(w / 2, 400)
                       : where == "the settings button"          ? settingsButton()->getPosition()
                       : where == "the corner just above the settings button" ? kelp::Vec2(w - 20, 90)
                       : where == "the help button" ? menuButton(LayerSetting::kHelpButtonTag)
                                                    : menuButton(LayerSetting::kSettingButtonTag);
    tap(point);
    EXPECT_EQ(this->coins(), coins);
    // The icon switches back when closing starts, so it can be read right after the tap, without
    // waiting for the bar.
    EXPECT_EQ(!showsOpenIcon(), t.closes);
    if (!t.closes) {
      int dialog = where == "the help button" ? GameSceneTag::kAboutDialog : GameSceneTag::kSettingDialog;
      kelp::Node* opened = layer->getChildByTag(dialog);
      ASSERT_NE(opened, nullptr);
      // A bar button leaves both its dialog and the menu open. Both are taken down here, so that
      // the checks after the wait hold for every case and the next one starts from the running
      // game.
      static_cast<SwallowsTouchesLayer*>(opened)->removeSelf();
      layer->closeSettingLayer();
    }
    tickSeconds(0.5f);
    EXPECT_EQ(layer->getSettingLayer(), nullptr);
    EXPECT_FALSE(context.scheduler().isTargetPaused(layer));
  }
}

TEST_F(MenuTest, TheSettingsButtonWhileTheBarSlidesOutChangesNothing) {
  tapSettings();
  tickSeconds(0.3f);
  tapSettings();
  // Short enough that the bar is still sliding out and the layer still exists, so the third tap
  // meets a menu that is closing. It must neither open the menu again nor leave the game paused.
  tickSeconds(0.1f);
  tapSettings();
  EXPECT_FALSE(showsOpenIcon());
  tickSeconds(0.5f);
  EXPECT_EQ(layer->getSettingLayer(), nullptr);
  EXPECT_FALSE(showsOpenIcon());
  EXPECT_FALSE(context.scheduler().isTargetPaused(layer));
}

struct WayHome {
  const char* how;
  // True goes home by the button in the bar, false by a second press of the back key.
  bool homeButton;
};

TEST_F(MenuTest, TheBackKeyOpensTheMenuAndHomeGoesToTheStageSelectWithTheCoinsSaved) {
  for (const WayHome& way : {WayHome{"the back key", false}, WayHome{"the home button", true}}) {
    SCOPED_TRACE(way.how);
    // The first round uses the scene the constructor started; the second needs a new one, since
    // the round before ended by leaving its scene.
    if (!layer) layer = startScene();
    // Held, to look at once its scene is gone: the layer goes with it.
    const kelp::Ref<GameScene2> left(layer);
    touches().dispatchBackKey();
    ASSERT_NE(layer->getSettingLayer(), nullptr);
    tickSeconds(0.3f);
    layer->showGameSettingLayer();  // a dialog holds the back key
    touches().dispatchBackKey();
    EXPECT_NE(layer->getSettingLayer(), nullptr);
    // With the dialog up, the key neither closed the menu nor went home. Once the dialog is gone,
    // the same key leaves the game.
    EXPECT_EQ(stageSelect(), nullptr);
    static_cast<SwallowsTouchesLayer*>(layer->getChildByTag(GameSceneTag::kSettingDialog))->removeSelf();

    // An amount that play would hardly give by chance, set just before leaving, so that finding it
    // in the store shows that the way out saved it.
    CUser::getInstance()->setUserCoins(4321);
    if (way.homeButton) {
      tap(menuButton(LayerSetting::kReturnButtonTag));
      // The home button takes the menu away at once, without the slide.
      EXPECT_EQ(layer->getSettingLayer(), nullptr);
    } else {
      touches().dispatchBackKey();
    }
    // On its way out the scene takes no second way out.
    tick(2);
    kelp::Scene* fade = context.director().getRunningScene();
    ASSERT_NE(dynamic_cast<kelp::TransitionCrossFade*>(fade), nullptr);
    // Both ways out are tried again in the middle of the fade. A second transition would replace
    // the running scene, so it has to stay the same object.
    layer->exitGameScene();
    touches().dispatchBackKey();
    tick();
    EXPECT_EQ(context.director().getRunningScene(), fade);
    tickSeconds(0.5f);
    ASSERT_NE(stageSelect(), nullptr);
    // Read through a new store on the same folder, so the coins must have been written out and not
    // just kept in memory.
    EXPECT_EQ(kelp::Store(folders.data()).getInt(storekey::kUserCoin), 4321);
    EXPECT_TRUE(left->getFishList().empty());
    // The layer is still held by this test, so the instance must have been cleared on leaving and
    // not by the layer's destruction.
    EXPECT_EQ(GameScene2::getInstance(), nullptr);
    // Makes the next round start its own scene.
    layer = nullptr;
    leaveScene();
  }
}

}  // namespace
}  // namespace scenetest
