// The simple dialogs: the sound switches, the customer-service call and the about text.

#include <vector>

#include "FrontFixture.h"
#include "core/CustomerService.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextLabel.h"
#include "frontend/AboutUsLayer.h"
#include "frontend/ServiceLayer.h"
#include "frontend/SettingLayer.h"

namespace fronttest {
namespace {

namespace tag = StartSceneTag;

// Rectangles that share more than an edge.
bool overlap(const kelp::Rect& a, const kelp::Rect& b) {
  // Half a unit of slack on each axis absorbs rounding: if a ends at x 100 and b starts at 99.6,
  // they do not overlap, but from 99.4 they do, provided their heights overlap as well.
  return a.getMinX() < b.getMaxX() - 0.5f && b.getMinX() < a.getMaxX() - 0.5f &&
         a.getMinY() < b.getMaxY() - 0.5f && b.getMinY() < a.getMaxY() - 0.5f;
}

// Starts on the stage select with today already signed, so that its buttons answer taps. The
// destructor drops the customer-service handler, which is set through a static function and may
// refer to a local variable of the finished test.
class DialogsTest : public FrontTest {
 protected:
  DialogsTest() { launchSigned(); }
  ~DialogsTest() override { CustomerService::setCall(nullptr); }

  // Counts what was recorded since the last audio->clear(); a null file matches requests for any
  // file.
  int requests(kelp::AudioRequestKind kind, const char* file = nullptr) const {
    int count = 0;
    for (const kelp::AudioRequest& request : audio->requests())
      count += request.kind == kind && (!file || request.file == file);
    return count;
  }
  // The on or off picture is child 1 of the button's normal-state background. The returned "?"
  // matches neither name, so an unexpected frame fails the comparison with a readable value.
  const char* faceOf(kelp::Node* button) {
    auto* face = static_cast<kelp::Sprite*>(static_cast<kelp::ControlButton*>(button)
                                                ->getBackgroundSpriteForState(kelp::ControlState::Normal)
                                                ->getChildByTag(1));
    for (const char* frame : {"setting_on.png", "setting_off.png"}) {
      if (face->getDisplayFrame() == context.spriteFrames().spriteFrameByName(frame)) return frame;
    }
    return "?";
  }
};

// One starting state of a switch: the tag picks the button and its store key, and storedOn is
// written before the dialog is created.
struct Switch {
  const char* what;
  int tag;
  bool storedOn;
};

TEST_F(DialogsTest, ASwitchShowsTheStoredSettingAndAPressTakesEffectAndIsStoredAtOnce) {
  const std::vector<Switch> switches = {
      {"music stored off", kSettingMusic, false},
      {"music on", kSettingMusic, true},
      {"sound on", kSettingSound, true},
      {"sound stored off", kSettingSound, false},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.what);
    const char* key = s.tag == kSettingMusic ? storekey::kMusicOn : storekey::kSoundOn;
    store().setBool(key, s.storedOn);
    SettingLayer* dialog = SettingLayer::create();
    startScene()->addChild(dialog, 18);
    kelp::Node* button = dialog->getBackground()->getChildByTag(s.tag);
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(faceOf(button), s.storedOn ? "setting_on.png" : "setting_off.png");
    // Forgets requests made while launching or opening the dialog, so the counts below come from
    // the press alone.
    audio->clear();
    tapOn(button);
    // disk() opens a fresh store on the same folder and so sees only what was really saved. The
    // old value serves as the default, so a key that was never written fails the check instead of
    // passing by luck.
    EXPECT_EQ(disk().getBool(key, s.storedOn), !s.storedOn);
    EXPECT_STREQ(faceOf(button), s.storedOn ? "setting_off.png" : "setting_on.png");
    kelp::Audio& sound = context.audio();
    if (s.tag == kSettingMusic) {
      // Music stored off must start playing with one request for the track; music stored on must
      // stop, with no new request.
      EXPECT_EQ(sound.isMusicPlaying(), !s.storedOn);
      EXPECT_EQ(requests(kelp::AudioRequestKind::PlayMusic, "music/02.mp3"), s.storedOn ? 0 : 1);
    } else {
      EXPECT_EQ(requests(s.storedOn ? kelp::AudioRequestKind::StopAllEffects
                                    : kelp::AudioRequestKind::ResumeAllEffects),
                1);
      // Cleared again so that only the trial effect counts: it must be silent after switching off
      // and heard once after switching on.
      audio->clear();
      Common::playEffect(7);
      EXPECT_EQ(timesPlayed(7), s.storedOn ? 0 : 1);
    }
    // Each round builds its own dialog; the old one has to go first, or two would lie on top of
    // each other when the next button is tapped.
    dialog->removeSelf();
  }
}

TEST_F(DialogsTest, TheServiceDialogCallsAsOftenAsPressedAndStaysOpenUntilClosed) {
  int calls = 0;
  CustomerService::setCall([&] { ++calls; });
  tapOn(startScene()->getChildByTag(tag::kService));
  auto* dialog = static_cast<ServiceLayer*>(startScene()->getChildByTag(tag::kServiceLayer));
  ASSERT_NE(dialog, nullptr);
  // Where no mail program answers the button, the text still gives the address, inside the dialog.
  const kelp::Size size = dialog->getBackgroundSize();
  int texts = 0;
  // The background's children also include the call button, so the cast picks out the labels.
  // Their boxes are in the background's own coordinates and compare directly with 0 and its width.
  for (const auto& node : dialog->getBackground()->getChildren()) {
    auto* text = dynamic_cast<kelp::TextLabel*>(node.get());
    if (!text) continue;
    ++texts;
    EXPECT_NE(text->getString().find(CustomerService::kSupportAddress), std::string::npos) << text->getString();
    const kelp::Rect box = text->boundingBox();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), size.width);
  }
  EXPECT_EQ(texts, 1);
  // The leave dialog must not appear, and the service dialog must survive the key, since the taps
  // below still use it.
  backKey();  // the service dialog holds the back key
  EXPECT_EQ(startScene()->getChildByTag(tag::kLeaveLayer), nullptr);
  kelp::Node* call = dialog->getBackground()->getChildByTag(ServiceLayer::kCallButtonTag);
  tapOn(call);
  tapOn(call);
  EXPECT_EQ(calls, 2);
  // The same pointer as before shows that the dialog was neither closed nor rebuilt by the two
  // calls.
  EXPECT_EQ(startScene()->getChildByTag(tag::kServiceLayer), dialog);
  tapOn(dialog->getChildByTag(SwallowsTouchesLayer::kCloseButtonTag));
  EXPECT_EQ(startScene()->getChildByTag(tag::kServiceLayer), nullptr);
}

TEST_F(DialogsTest, TheAboutTextFitsTheDialogAndKeepsClearOfItsButton) {
  AboutUsLayer* dialog = AboutUsLayer::create();
  startScene()->addChild(dialog);
  kelp::Size size = dialog->getBackgroundSize();
  kelp::Rect inside(0, 0, size.width, size.height);
  std::vector<kelp::Rect> lines;
  kelp::Rect button;
  for (const auto& node : dialog->getBackground()->getChildren()) {
    if (dynamic_cast<kelp::TextLabel*>(node.get())) lines.push_back(node->boundingBox());
    if (dynamic_cast<kelp::ControlButton*>(node.get())) button = node->boundingBox();
  }
  // Stops here on a mismatch, because the loop below uses one index for both the label boxes and
  // the contents.
  ASSERT_EQ(lines.size(), AboutUsLayer::contents.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(AboutUsLayer::contents[i]);
    const kelp::Rect& line = lines[i];
    EXPECT_GE(line.getMinX(), 0);
    EXPECT_LE(line.getMaxX(), inside.getMaxX());
    EXPECT_GE(line.getMinY(), 0);
    EXPECT_FALSE(overlap(line, button));
    // Comparing each line only with the earlier ones covers every pair once: with three lines,
    // 1-0, 2-0 and 2-1.
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(overlap(line, lines[j])) << AboutUsLayer::contents[j];
  }
}

}  // namespace
}  // namespace fronttest
