/*
 * Builds and runs the stage select: a wheel that starts the shown stage, arrows to its neighbours
 * and a rippling background. init() puts the whole screen together with its moving parts hidden,
 * transparent or off screen; onEnter() sets them in motion, and the logo's arrival leads to the
 * sign-in step, whose end enables the buttons. Presses go through touchUpInsideAction, which steps
 * to another stage with switchScene or starts the closing animation that ends in replaceScene. The
 * wheel, arrows, titles and background are looked up by tag, so an old one must lose its tag or be
 * removed before its successor is added.
 */
#include "frontend/StartScene.h"

#include <string>
#include <vector>

#include "core/CUser.h"
#include "core/Common.h"
#include "core/DigitLable.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/WaveEffect3D.h"
#include "engine/base/Integer.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "frontend/LeaveLayer.h"
#include "frontend/ServiceLayer.h"
#include "frontend/SignLayer.h"
#include "scene/GameScene2.h"
#include "scene/GameTipLayer.h"
#include "scene/VagueEffect.h"

namespace {

namespace tag = StartSceneTag;

constexpr unsigned kBatchCapacity = 29;
constexpr const char* kIrisMask = "start_game_mask";
constexpr const char* kSheet = "image/start";
constexpr int kBackgroundZ = 1;
// Below kBackgroundZ, so the outgoing background lies under the incoming one during a cross-fade.
constexpr int kFadingBackgroundZ = 0;
// Equal to kBackgroundZ: within one z-order the child added or reordered last draws on top, which
// is why keepIrisOnTop exists.
constexpr int kIrisZ = 1;
constexpr int kContentZ = 2;
constexpr int kSignZ = 3;
constexpr int kRewardZ = 16;
constexpr int kWheelFaceZ = 1;
constexpr int kWheelSignZ = 2;
constexpr int kStageSelectMusic = 1;
constexpr int kClickEffect = 3;
// Marks the ripple so that a second one replaces the first instead of adding to it.
constexpr int kWaveActionTag = 1;
constexpr float kNeighbourOffset = 268;
constexpr float kIrisScale = 30;

kelp::Sprite* frameSprite(const char* frame) {
  return frame ? kelp::Sprite::createWithSpriteFrameName(frame) : nullptr;
}

kelp::Node* arrowFace(kelp::Node* arrow) {
  return arrow ? arrow->getChildByTag(tag::kButtonFace) : nullptr;
}

// Builds a new action on each call, since every node needs one of its own. A delay of 0.5 leaves
// the node fully visible after 1.5 seconds.
kelp::FiniteTimeAction* fadeInLater(float delay) {
  return kelp::Sequence::create({kelp::DelayTime::create(delay), kelp::FadeIn::create(1)});
}

}  // namespace

kelp::Scene* StartScene::scene() {
  // The scene first: it fixes the size the layer lays itself out for.
  kelp::Scene* scene = kelp::Scene::create();
  StartScene* layer = create();
  if (!layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

StartScene* StartScene::create() {
  auto* layer = kelp::makeAutoreleased<StartScene>();
  return layer->init() ? layer : nullptr;
}

StartScene::StartScene() = default;
StartScene::~StartScene() = default;

// The order matters. The stage and screen size come first because the builders below read them,
// the sheet must be loaded before any of its frames is asked for, and the wheel must exist before
// switchRudderToNewScene looks it up by tag.
bool StartScene::init() {
  if (!kelp::Layer::init()) return false;
  shownStage_ = Common::getInstance()->getSceneCurIndex();
  screenSize_ = kelp::Director::getInstance()->getVisibleSize();
  prefetchImages();
  loadSheet(kSheet);
  showSceneBackgrund(false);
  setBatchNode(kelp::SpriteBatchNode::createWithTexture(
      kelp::Context::current().textures().addImage(Common::getPathWithFileName(kSheet, true)),
      kBatchCapacity));
  if (batchNode_) addChild(batchNode_, kContentZ);
  addWheel();
  // The wheel has no sign yet, so this call puts one on without the switching spin.
  switchRudderToNewScene(shownStage_);
  // The end stages get one neighbour: stage 1 has nothing on the left, stage 4 (kStageCount)
  // nothing on the right.
  if (shownStage_ > 1) addNeighbour(shownStage_ - 1, true);
  if (shownStage_ < kStageCount) addNeighbour(shownStage_ + 1, false);
  if (kelp::ControlButton* service = Common::createImageBgBtn(
          this, "start_kf.png", tag::kService, kelp::controlSelector(&StartScene::touchUpInsideAction), this,
          kContentZ)) {
    service->setPosition(screenSize_.width - 60, 60);
  }
  if (kelp::Sprite* logo = frameSprite("start_logo.png"); logo && batchNode_) {
    // Starts off the left edge; onEnter moves it to the middle, keeping this height.
    logo->setPosition(-400, screenSize_.height * 2 / 3);
    batchNode_->addChild(logo, 0, tag::kLogo);
  }
  addTitlePanel(shownStage_);
  Common::playMusic(kStageSelectMusic);
  makeHighlightShader();
  addIris();
  setKeypadEnabled(true);
  return true;
}

std::vector<std::string> StartScene::sheetImages() {
  return {Common::getPathWithFileName(kSheet, true),
          Common::getNoPackingPathWithFileName(kIrisMask, true)};
}

std::vector<std::string> StartScene::sheetFrameLists() {
  return {std::string(kSheet) + ".plist"};
}

void StartScene::prefetchImages() {
  // Decoded on the workers while the screen is built. Its one frame list is read at once, below:
  // the launch parses it ahead (see sheetFrameLists), and a later visit finds it loaded.
  std::vector<std::string> files = sheetImages();
  if (const char* background = Common::getInstance()->getBackgroundFileName(shownStage_)) {
    files.emplace_back(background);
  }
  kelp::Context::current().textures().prefetch(files);
}

void StartScene::loadSheet(const char* sheet) {
  kelp::Context::current().spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                  Common::getPathWithFileName(sheet, true));
}

void StartScene::addWheel() {
  kelp::Sprite* face = frameSprite("start_t.png");
  if (!face) return;
  auto* wheel = kelp::ControlButton::create();
  kelp::Size size = face->getContentSize();
  wheel->setPreferredSize(size);
  face->setPosition(size.width / 2, size.height / 2);
  wheel->addChild(face, kWheelFaceZ, tag::kWheelFace);
  wheel->addTarget(this, kelp::controlSelector(&StartScene::touchUpInsideAction),
                   kelp::kControlEventTouchUpInside);
  wheel->setPosition(screenSize_.width * 0.5f, -460);
  // Hidden as well as below the screen. onEnter takes the invisibility as the sign that the wheel
  // has not risen yet, so making it visible here would cancel its entrance.
  wheel->setVisible(false);
  addChild(wheel, kContentZ, tag::kWheel);
}

// RotateTo takes absolute angles, so the swing may start from any rotation: first from 0 to 20
// degrees, then between 20 and -20, three seconds for a full cycle.
void StartScene::swingWheel(kelp::Node* wheel) {
  wheel->runAction(kelp::RepeatForever::create(
      kelp::Sequence::create({kelp::RotateTo::create(1.5f, 20), kelp::RotateTo::create(1.5f, -20)})));
}

// Adds the arrow and title fully transparent; they stay unseen until fadeInNeighbours runs. On a
// screen 800 wide the left pair stands at x = 400 - 268 = 132 and the right pair at 668.
void StartScene::addNeighbour(int stage, bool left) {
  float x = screenSize_.width * 0.5f + (left ? -kNeighbourOffset : kNeighbourOffset);
  kelp::ControlButton* arrow = Common::createImageBgBtn(
      this, left ? "start_arrow_l.png" : "start_arrow_r.png", left ? tag::kLeftArrow : tag::kRightArrow,
      kelp::controlSelector(&StartScene::touchUpInsideAction), this, kContentZ);
  if (arrow) {
    arrow->setPosition(x, 80);
    arrowFace(arrow)->setOpacity(0);
  }
  if (kelp::Sprite* title = frameSprite(Common::getSceneTitleFileName(stage))) {
    title->setPosition(x, 20);
    title->setOpacity(0);
    addChild(title, kContentZ, left ? tag::kPreviousTitle : tag::kNextTitle);
  }
}

void StartScene::removeNeighbour(bool left) {
  removeChildByTag(left ? tag::kPreviousTitle : tag::kNextTitle);
  removeChildByTag(left ? tag::kLeftArrow : tag::kRightArrow);
}

void StartScene::fadeInNeighbours() {
  for (int neighbour : {tag::kLeftArrow, tag::kPreviousTitle, tag::kRightArrow, tag::kNextTitle}) {
    kelp::Node* node = getChildByTag(neighbour);
    // On an arrow it is the face inside the button that addNeighbour made transparent, so the fade
    // must run there and not on the button. A missing arrow gives a null face, which the next test
    // skips.
    if (neighbour == tag::kLeftArrow || neighbour == tag::kRightArrow) node = arrowFace(node);
    if (node) node->runAction(fadeInLater(0.5f));
  }
}

// Panel and title are both made transparent, and the caller decides how they appear: onEnter shows
// them briefly, switchScene fades them in for good. Each needs its own fade. The title sits at
// (100, 31), the middle of the 200 by 62 panel.
void StartScene::addTitlePanel(int stage) {
  kelp::Scale9Sprite* panel =
      kelp::Scale9Sprite::createWithSpriteFrameName("start_bg.png", kelp::Rect(5, 10, 30, 42));
  if (!panel) return;
  panel->setContentSize(kelp::Size(200, 62));
  panel->setPosition(screenSize_.width * 0.5f, screenSize_.height * 0.5f - 40);
  panel->setOpacity(0);
  addChild(panel, kContentZ, tag::kTitlePanel);
  if (kelp::Sprite* title = frameSprite(Common::getSceneTitleFileName(stage))) {
    title->setPosition(100, 31);
    title->setOpacity(0);
    panel->addChild(title, 0, tag::kPanelTitle);
  }
}

void StartScene::makeHighlightShader() {
  kelp::ShaderProgram* program =
      kelp::ShaderProgram::createWithFiles("image/highlight.vsh", "image/highlight.fsh");
  program->addAttribute(kelp::ShaderProgram::kAttributePosition, kelp::ShaderProgram::kIndexPosition);
  program->addAttribute(kelp::ShaderProgram::kAttributeColor, kelp::ShaderProgram::kIndexColor);
  program->addAttribute(kelp::ShaderProgram::kAttributeTexCoord, kelp::ShaderProgram::kIndexTexCoord);
  // The attribute indices have to be bound before this call, because a GL program takes its
  // attribute locations at link time.
  program->link();
  program->updateUniforms();
  highlightShader_ = program;
}

void StartScene::addIris() {
  // The stencil, a square at first larger than the screen, hides the black; as it shrinks the black
  // closes in, and the overlay (a clear disc with black corners) rounds the square hole into an iris.
  std::string mask = Common::getNoPackingPathWithFileName(kIrisMask, true);
  kelp::Vec2 centre(screenSize_.width * 0.5f, screenSize_.height * 0.5f);
  irisStencil_ = kelp::Sprite::create(mask);
  irisOverlay_ = kelp::Sprite::create(mask);
  if (!irisStencil_ || !irisOverlay_) {
    // Both sprites or neither: startGameAnimation tests the pair and falls back to a plain timer,
    // so a lone survivor must not be left behind.
    irisStencil_ = irisOverlay_ = nullptr;
    return;
  }
  for (kelp::Sprite* sprite : {irisStencil_, irisOverlay_}) {
    sprite->getTexture()->setAntiAliasFilter();
    sprite->setScale(kIrisScale);
    sprite->setPosition(centre);
  }
  iris_ = kelp::ClippingNode::create(irisStencil_);
  // Inverted, the black layer is drawn outside the stencil instead of inside it. At scale 30
  // nothing of it shows; at scale 0 it covers the screen.
  iris_->setInverted(true);
  iris_->setAlphaThreshold(1);
  iris_->addChild(kelp::LayerColor::create(kelp::Color4B{0, 0, 0, 255}));
  addChild(iris_, kIrisZ);
  // Stays transparent until startGameAnimation fades it in just before the iris starts to shrink.
  irisOverlay_->setOpacity(0);
  addChild(irisOverlay_, kIrisZ);
}

// Reordering to the same z-order moves a child behind its equals in drawing order. The overlay
// goes last so that it stays above the black. During init the first background arrives before the
// iris exists, hence the null tests.
void StartScene::keepIrisOnTop() {
  // A background added later would draw over the iris of the same z-order.
  if (iris_) reorderChild(iris_, kIrisZ);
  if (irisOverlay_) reorderChild(irisOverlay_, kIrisZ);
}

void StartScene::onEnter() {
  kelp::Layer::onEnter();
  kelp::Node* wheel = getChildByTag(tag::kWheel);
  // Runs for the first entry only; once visible, the wheel does not rise again. The rise and the
  // swing run side by side, one changing the position and the other the rotation.
  if (wheel && !wheel->isVisible()) {
    wheel->setVisible(true);
    wheel->runAction(kelp::MoveTo::create(1, kelp::Vec2(screenSize_.width * 0.5f, 60)));
    swingWheel(wheel);
  }
  fadeInNeighbours();
  if (kelp::Node* logo = batchNode_ ? batchNode_->getChildByTag(tag::kLogo) : nullptr) {
    logo->runAction(kelp::Sequence::create(
        {kelp::MoveTo::create(1, kelp::Vec2(screenSize_.width * 0.5f, logo->getPositionY())),
         kelp::CallFuncN::create(this, kelp::callfuncNSelector(&StartScene::contentShowActionDone))}));
  } else {
    // With no logo to wait for, the sign-in step has to be started from here, or the buttons would
    // never be enabled.
    contentShowActionDone(nullptr);
  }
  if (kelp::Node* panel = getChildByTag(tag::kTitlePanel)) {
    // Gives panel and title a sequence each. It lasts 0.5 + 1 + 1 + 1 = 3.5 seconds and ends
    // transparent, so the stage title is shown briefly on entry.
    auto glimpse = [] {
      return kelp::Sequence::create({kelp::DelayTime::create(0.5f), kelp::FadeIn::create(1),
                                     kelp::DelayTime::create(1), kelp::FadeOut::create(1)});
    };
    panel->runAction(glimpse());
    if (kelp::Node* title = panel->getChildByTag(tag::kPanelTitle)) title->runAction(glimpse());
  }
  // busy_ starts out true, and this lifts it after half a second. That alone does not open the
  // buttons: buttonsEnabled_ must also have been set by the sign-in step.
  scheduleOnce(kelp::scheduleSelector(&StartScene::busyOver), 0.5f);
}

void StartScene::busyOver(float) {
  busy_ = false;
}

void StartScene::contentShowActionDone(kelp::Node*) {
  showSignLayer();
  showWave();
}

// ---------------------------------------------------------------- buttons

void StartScene::touchUpInsideAction(kelp::Object* sender, kelp::ControlEvent) {
  auto* node = dynamic_cast<kelp::Node*>(sender);
  // Two separate gates: buttonsEnabled_ opens once when the sign-in step is over, while busy_
  // closes for the length of each press.
  if (!node || !buttonsEnabled_ || busy_) return;
  busy_ = true;
  Common::playEffect(kClickEffect);
  int previous = 0, shown = 0, last = 0;
  getSceneAllIndex(previous, shown, last);
  switch (node->getTag()) {
    case tag::kWheel:
      // A locked stage leaves through break, so busy_ is cleared again and the arrows still work.
      if (shown > Common::getInstance()->getSceneUnlockMaxIndex()) break;
      // Ends the ripple, and any showWave still waiting in a cross-fade, before the blur is put on
      // the same sprite.
      if (kelp::Node* background = getChildByTag(tag::kBackground)) background->stopAllActions();
      Common::getInstance()->setCurSceneIndex(shown);
      startGameAnimation();
      return;  // busy until the scene is replaced
    case tag::kLeftArrow:
      // From stage 3 this asks for previous 1, shown 2, next 3. From stage 2 previous becomes 0,
      // which switchScene takes as no left arrow.
      if (shown > 1) switchScene(shown - 2, shown - 1, shown, last);
      break;
    case tag::kRightArrow:
      // From stage 3 this asks for previous 3, shown 4, next 5. Since 5 is above last (4), no
      // right arrow is added.
      if (shown < last) switchScene(shown, shown + 1, shown + 2, last);
      break;
    case tag::kService:
      if (!getChildByTag(tag::kServiceLayer)) {
        if (ServiceLayer* service = ServiceLayer::create()) addChild(service, kContentZ, tag::kServiceLayer);
      }
      break;
    default:
      break;
  }
  // Cleared as soon as the work is queued, not when its animations end. Another press can
  // therefore arrive in the middle of a switch, and the switching methods have to cope with
  // running actions.
  busy_ = false;
}

void StartScene::getSceneAllIndex(int& previous, int& shown, int& last) const {
  previous = shownStage_ - 1;
  shown = shownStage_;
  last = kStageCount;
}

void StartScene::switchScene(int previous, int shown, int next, int last) {
  // Must be set before showSceneBackgrund, which picks the file by shownStage_ and not by an
  // argument.
  shownStage_ = shown;
  switchRudderToNewScene(shown);
  showSceneBackgrund(true);
  removeNeighbour(true);
  if (previous > 0) addNeighbour(previous, true);
  removeNeighbour(false);
  if (next <= last) addNeighbour(next, false);
  fadeInNeighbours();
  // Removed before the new panel goes in, so that the lookup by tag below finds the new one. This
  // time it fades in and stays, without the fade-out used in onEnter.
  removeChildByTag(tag::kTitlePanel);
  addTitlePanel(shown);
  if (kelp::Node* panel = getChildByTag(tag::kTitlePanel)) {
    panel->runAction(fadeInLater(1));
    if (kelp::Node* title = panel->getChildByTag(tag::kPanelTitle)) title->runAction(fadeInLater(1));
  }
}

// ---------------------------------------------------------------- the wheel

void StartScene::switchRudderToNewScene(int stage) {
  kelp::Node* wheel = getChildByTag(tag::kWheel);
  if (!wheel) return;
  kelp::Node* face = wheel->getChildByTag(tag::kWheelFace);
  bool switching = false;
  // An existing sign means the stage is being changed. The wheel's swing is stopped and the wheel
  // set upright, because the spin below is done by its children; rudderSwitchActionDone starts the
  // swing again.
  if (kelp::Node* old = wheel->getChildByTag(tag::kWheelSign)) {
    old->removeFromParent();
    wheel->stopAllActions();
    wheel->setRotation(0);
    switching = true;
  }
  // With stage 2 as the highest unlocked, stage 3 is locked and stage 2 is not. Despite its name,
  // start_unlock.png is the sign of a locked stage.
  bool locked = stage > Common::getInstance()->getSceneUnlockMaxIndex();
  kelp::Sprite* sign = frameSprite(locked ? "start_unlock.png" : "start_go.png");
  if (!sign) return;
  if (locked) {
    if (DigitLable* grade = DigitLable::create(Common::getInstance()->getNumberTexture())) {
      grade->setSpecialDigitNum(Common::getInstance()->getUnlockSceneGrade(stage), "gd", "Lv");
      // For a sign 100 wide and a grade 40 wide, x is 50 + 20 = 70.
      grade->setPosition(sign->getContentSize().width * 0.5f + grade->getWidth() * 0.5f, 26);
      sign->addChild(grade);
    }
  }
  kelp::Size size = wheel->getContentSize();
  sign->setPosition(size.width / 2, size.height / 2);
  wheel->addChild(sign, kWheelSignZ, tag::kWheelSign);
  if (!switching) return;
  // Thirty steps of -72 degrees make -2160, six whole turns in 1.5 seconds, so the sign comes to
  // rest upright. Its sequence also times the whole switch.
  sign->runAction(kelp::Sequence::create(
      {kelp::Repeat::create(kelp::RotateBy::create(0.05f, -72), 30),
       kelp::CallFunc::create(this, kelp::callfuncSelector(&StartScene::rudderSwitchActionDone))}));
  if (face) {
    // A switch during a switch must not spin the face twice as fast.
    face->stopAllActions();
    // Turns a third as fast as the sign and has no end of its own; it runs until
    // rudderSwitchActionDone stops it.
    face->runAction(kelp::RepeatForever::create(kelp::RotateBy::create(0.05f, -24)));
  }
}

// Runs when the sign has finished its turns. The face is still spinning, so both are stopped and
// set to 0 before the wheel takes up its swing.
void StartScene::rudderSwitchActionDone() {
  kelp::Node* wheel = getChildByTag(tag::kWheel);
  if (!wheel) return;
  for (int part : {tag::kWheelFace, tag::kWheelSign}) {
    if (kelp::Node* node = wheel->getChildByTag(part)) {
      node->stopAllActions();
      node->setRotation(0);
    }
  }
  swingWheel(wheel);
}

// ---------------------------------------------------------------- background

void StartScene::showSceneBackgrund(bool fade) {
  const char* file = Common::getInstance()->getBackgroundFileName(shownStage_);
  kelp::Sprite* background = file ? kelp::Sprite::create(file) : nullptr;
  // A background that cannot be loaded leaves the old one in place, since nothing has been touched
  // yet.
  if (!background) return;
  background->setPosition(screenSize_.width * 0.5f, screenSize_.height * 0.5f);
  if (fade) {
    if (kelp::Node* old = getChildByTag(tag::kBackground)) {
      // Gives up the tag, so that lookups of kBackground, showWave's among them, find the new
      // sprite. Quick switches may leave several sprites under the fading tag, so each is removed
      // through the node its callback receives and not by tag.
      old->setTag(tag::kFadingBackground);
      reorderChild(old, kFadingBackgroundZ);
      old->runAction(kelp::Sequence::create(
          {kelp::FadeOut::create(1),
           kelp::CallFuncN::create(this,
                                   kelp::callfuncNSelector(&StartScene::nodeActionDoneAndeRemoveSelf))}));
    }
    background->setOpacity(0);
    // The old picture fades out over the first second. The new one waits 0.7 seconds, starts to
    // ripple while still transparent and is fully visible at 1.7 seconds.
    background->runAction(
        kelp::Sequence::create({kelp::DelayTime::create(0.7f),
                                kelp::CallFunc::create(this, kelp::callfuncSelector(&StartScene::showWave)),
                                kelp::FadeIn::create(1)}));
  }
  addChild(background, kBackgroundZ, tag::kBackground);
  keepIrisOnTop();
}

void StartScene::showWave() {
  kelp::Node* background = getChildByTag(tag::kBackground);
  // A callback from a cross-fade or the logo can still arrive after the wheel was pressed;
  // starting_ keeps it from setting the ripple going again over the closing animation.
  if (!background || starting_) return;
  background->stopActionByTag(kWaveActionTag);
  kelp::Action* wave = kelp::RepeatForever::create(kelp::WaveEffect3D::create(1, kelp::Size(100, 100), 1, 5));
  wave->setTag(kWaveActionTag);
  background->runAction(wave);
}

void StartScene::nodeActionDoneAndeRemoveSelf(kelp::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------- starting a stage

void StartScene::startGameAnimation() {
  // Set first, since from here on showWave and the back key must do nothing.
  starting_ = true;
  kelp::Vec2 centre(screenSize_.width * 0.5f, screenSize_.height * 0.5f);
  if (auto* background = dynamic_cast<kelp::Sprite*>(getChildByTag(tag::kBackground))) {
    // If the shader did not link, the background keeps its normal one and the rest of the
    // animation runs unchanged.
    if (highlightShader_ && highlightShader_->isLinked())
      background->setShaderProgram(highlightShader_.get());
    if (VagueEffect* blur = VagueEffect::create(2, kelp::Size(62, 64), centre, screenSize_.width * 0.5f))
      background->runAction(blur);
  }
  // Called once for each sprite, so that both have their own actions with equal timing: 0.5 + 0.1
  // seconds of waiting and fading, then 1.5 seconds of shrinking. If the timings differed, the
  // round edge would part from the square hole.
  auto closeIn = [] {
    return std::vector<kelp::FiniteTimeAction*>{kelp::DelayTime::create(0.5f), kelp::FadeIn::create(0.1f),
                                                kelp::ScaleTo::create(1.5f, 0)};
  };
  if (irisStencil_ && irisOverlay_) {
    std::vector<kelp::FiniteTimeAction*> stencil = closeIn();
    // Holds the black screen for half a second after the iris has closed at 2.1 seconds. The scene
    // changes at 2.6, the same moment as in the timer branch below.
    stencil.push_back(kelp::DelayTime::create(0.5f));
    stencil.push_back(
        kelp::CallFunc::create(this, kelp::callfuncSelector(&StartScene::startGameAnimationDone)));
    irisStencil_->runAction(kelp::Sequence::create(stencil));
    irisOverlay_->runAction(kelp::Sequence::create(closeIn()));
  } else {
    runAction(kelp::Sequence::create(
        {kelp::DelayTime::create(2.6f),
         kelp::CallFunc::create(this, kelp::callfuncSelector(&StartScene::startGameAnimationDone))}));
  }
  if (batchNode_) {
    if (kelp::Node* logo = batchNode_->getChildByTag(tag::kLogo)) runFadeOutAction(logo);
  }
  for (int part : {tag::kLeftArrow, tag::kPreviousTitle, tag::kRightArrow, tag::kNextTitle, tag::kService}) {
    if (kelp::Node* node = getChildByTag(part)) runMoveDownAction(node);
  }
  if (kelp::Node* wheel = getChildByTag(tag::kWheel)) {
    runMoveDownAction(wheel);
    // The face needs a fade of its own. As a child of the wheel it also adds its own move to the
    // wheel's.
    if (kelp::Node* face = wheel->getChildByTag(tag::kWheelFace)) runMoveDownAction(face);
  }
}

void StartScene::startGameAnimationDone() {
  // The chosen stage is not among the arguments; touchUpInsideAction stored it with
  // setCurSceneIndex before the animation began.
  kelp::Director::getInstance()->replaceScene(GameScene2::scene(1, 1));
}

void StartScene::runFadeOutAction(kelp::Node* node) {
  node->runAction(kelp::FadeOut::create(1.5f));
}

// On a screen 480 high the node sinks by 144 while it fades. Both take 1.5 seconds and so finish
// before the scene is replaced.
void StartScene::runMoveDownAction(kelp::Node* node) {
  node->runAction(kelp::Spawn::create(
      {kelp::MoveBy::create(1.5f, kelp::Vec2(0, -0.3f * screenSize_.height)), kelp::FadeOut::create(1.5f)}));
}

// ---------------------------------------------------------------- back key and dialogs

void StartScene::keyBackClicked() {
  // On its way into a stage the scene has nothing left to ask.
  if (starting_) return;
  // A dialog in this list keeps the key from opening the leave dialog on top of it. The leave
  // dialog itself is guarded in showLeaveGameLayer.
  for (int blocker : {tag::kRewardTip, tag::kSignLayer, tag::kServiceLayer}) {
    if (getChildByTag(blocker)) return;
  }
  showLeaveGameLayer();
}

void StartScene::showLeaveGameLayer() {
  if (getChildByTag(tag::kLeaveLayer)) return;
  if (LeaveLayer* leave = LeaveLayer::create()) addChild(leave, kContentZ, tag::kLeaveLayer);
}

// ---------------------------------------------------------------- the daily sign-in

void StartScene::showSignLayer() {
  if (getChildByTag(tag::kSignLayer)) return;
  int day = Common::getInstance()->getContinueSignDay();
  SignLayer* sign = nullptr;
  if (day > 0) {
    // The reward tips draw from it.
    loadSheet("image/gameTip");
    sign = SignLayer::createWithDay(day);
  }
  // Without a pop-up to wait for, the buttons answer at once.
  if (!sign) {
    setButtonEnable(nullptr);
    return;
  }
  sign->setClosedCallback(this, kelp::callfuncOSelector(&StartScene::signLayerClosedCallback));
  addChild(sign, kSignZ, tag::kSignLayer);
}

// A code of 500 is 500 coins; 31 is one card of type 3, as 31 % 10 is 1. A missing result counts
// as 0 and, like 0 itself, grants nothing and enables the buttons.
void StartScene::signLayerClosedCallback(kelp::Object* result) {
  auto* reward = dynamic_cast<kelp::Integer*>(result);
  int code = reward ? reward->getValue() : 0;
  if (code > 99) {
    showCoinReward(code);
  } else if (code % 10 == 1) {
    showCardReward(code);
  } else {
    setButtonEnable(nullptr);
  }
}

void StartScene::showCoinReward(int coins) {
  // The coins are granted before the tip is made, so a tip that cannot be created costs the player
  // nothing.
  CUser::getInstance()->addUserCoins(coins);
  // The day is already stored as signed: save the coins with it, not at the next save point.
  Common::getInstance()->writeAllDataToSd();
  int type = coins == 500    ? kTipLayerReward1
             : coins == 4000 ? kTipLayerReward2
             : coins == 8000 ? kTipLayerReward3
                             : kTipLayerReward4;
  GameTipLayer* tip = GameTipLayer::createWithOpacityAndTouchPriority(0, -2);
  if (!tip) {
    setButtonEnable(nullptr);
    return;
  }
  tip->setContentWithType(type, coins);
  tip->setRemoveSelfCallback(this, kelp::callfuncOSelector(&StartScene::gameTipLayerCloseCallback));
  // 8000 coins play effect 11, 500 and 4000 play effect 10, and an amount without a case of its
  // own plays 12.
  Common::playEffect(type == kTipLayerReward3 ? 11 : type == kTipLayerReward4 ? 12 : 10);
  addChild(tip, kRewardZ, tag::kRewardTip);
}

void StartScene::showCardReward(int code) {
  // For code 31 the card type is 31 / 10 = 3. The grant comes before the picture is looked up, so
  // a missing frame (card_31.png) skips the show and not the card.
  CUser::getInstance()->setUserRightCardCanUseTime(code / 10, 1);
  kelp::Sprite* card = frameSprite(("card_" + std::to_string(code) + ".png").c_str());
  if (!card) {
    setButtonEnable(nullptr);
    return;
  }
  card->setPosition(screenSize_.width * 0.6f, screenSize_.height * 0.5f);
  card->setScale(0.5f);
  addChild(card, kRewardZ);
  // Grows the card from half to three times its size while it fades out. setButtonEnable then
  // receives the card, removes it and enables the buttons.
  card->runAction(kelp::Sequence::create(
      {kelp::Spawn::create({kelp::ScaleTo::create(1, 3), kelp::FadeOut::create(1)}),
       kelp::CallFuncN::create(this, kelp::callfuncNSelector(&StartScene::setButtonEnable))}));
}

// Ends the sign-in step. Nothing in this class sets buttonsEnabled_ back to false; later presses
// are held off by busy_ alone.
void StartScene::setButtonEnable(kelp::Node* node) {
  if (node) node->removeFromParentAndCleanup(true);
  buttonsEnabled_ = true;
}

void StartScene::gameTipLayerCloseCallback(kelp::Object*) {
  setButtonEnable(nullptr);
}
