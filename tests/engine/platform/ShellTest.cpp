/*
 * Runs the desktop shell on SDL's offscreen driver, from reading its arguments to its exit status.
 * Some tests call DesktopShell::run with a frame limit, which opens the window, calls the launch
 * callback, draws that many frames and returns; the callbacks must set a scene running. Others
 * build a shell themselves and draw, swap or pump events by hand. Both kinds work on the fixture's
 * context, which the shell finds without being handed it, so its director, renderer and dispatcher
 * show what happened.
 */
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/ImageKindRegistry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/GlesRenderer.h"
#include "engine/scene/LayerColor.h"
#include "tests/engine/RenderFixture.h"

namespace kelp::test {
namespace {

/// Records what reaches it through the touch dispatcher.
class Recorder : public Object, public TouchDelegate, public KeypadDelegate {
 public:
  bool touchBegan(Touch* touch) override {
    events.push_back("began " + std::to_string(touch->getID()));
    where = touch->getLocation();
    return true;
  }
  void touchMoved(Touch* touch) override { events.push_back("moved " + std::to_string(touch->getID())); }
  void touchEnded(Touch* touch) override { events.push_back("ended " + std::to_string(touch->getID())); }
  void touchCancelled(Touch* touch) override {
    events.push_back("cancelled " + std::to_string(touch->getID()));
  }
  void keyBackClicked() override { events.push_back("back"); }
  Object* touchOwner() override { return this; }
  Object* keypadOwner() override { return this; }
  std::vector<std::string> events;
  // Where the latest touch began; moves and ends leave it alone.
  Vec2 where;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
  static std::optional<DesktopShell::Options> parse(std::vector<const char*> args, std::string& error) {
    // The parser expects a main-style list, so a program name goes in front of the options.
    args.insert(args.begin(), "pelavo");
    return DesktopShell::parseArguments(static_cast<int>(args.size()), args.data(), error);
  }
  Context context;
};

TEST_F(ShellTest, ArgumentsAreReadOrRefusedWithAReason) {
  std::string error;
  std::optional<DesktopShell::Options> options =
      parse({"--frames", "3", "--screenshot", "shot.png", "--width", "960", "--height", "540", "--no-vsync"},
            error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->frames, 3);
  EXPECT_EQ(options->screenshot, "shot.png");
  EXPECT_EQ(options->window.width, 960);
  EXPECT_EQ(options->window.height, 540);
  EXPECT_FALSE(options->window.vsync);
  // In turn: a count below one, a value that is no number, a missing value, an unknown option and
  // a negative size.
  for (std::vector<const char*> bad : std::vector<std::vector<const char*>>{
           {"--frames", "0"}, {"--frames", "x"}, {"--frames"}, {"--loud"}, {"--width", "-5"}}) {
    // Emptied so that each refusal has to give its own reason, not pass on the last one's.
    error.clear();
    EXPECT_FALSE(parse(bad, error)) << bad.front();
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(ShellTest, RunsAFixedNumberOfFramesAndWritesTheLastOneAsAPicture) {
  // The process id in the name keeps test processes running side by side from writing the same
  // file.
  std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("kelp-shot-" + std::to_string(getpid()) + ".png");
  DesktopShell::Options options;
  options.frames = 3;
  options.screenshot = shot.string();
  options.window.width = 960;
  options.window.height = 480;
  int launched = 0;
  int status = DesktopShell::run(
      options,
      [&] {
        ++launched;
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({0, 128, 255, 255}, 100, 640));
        context.director().runWithScene(scene);
        return true;
      },
      nullptr, nullptr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(launched, 1);
  EXPECT_EQ(context.director().getTotalFrames(), 3u);
  EXPECT_EQ(context.director().getVisibleSize(),
            Size(1280, 640));  // fixed height: 960 x 480 shows 1280 x 640

  std::optional<Bytes> bytes = context.files().getFileData(shot.string());
  ASSERT_TRUE(bytes);
  ImageResult decoded = ImageKindRegistry().decode(shot.string(), ByteView(bytes->data(), bytes->size()));
  ASSERT_TRUE(decoded) << decoded.error();
  // The picture has the window's pixels, not design units. At 480/640 the layer's 100 units are 75
  // pixels wide, so x 10 is inside it and x 500 shows the black beside it.
  EXPECT_EQ(decoded.image().width(), 960);
  EXPECT_EQ(decoded.image().height(), 480);
  EXPECT_EQ(decoded.image().pixelAt(10, 10), (Image::Pixel{0, 128, 255, 255}));
  EXPECT_EQ(decoded.image().pixelAt(500, 10), (Image::Pixel{0, 0, 0, 255}));
  std::filesystem::remove(shot);
  context.director().shutdown();
}

TEST_F(ShellTest, WorkBeforeTheWindowRunsOnceWithoutAGpuRendererAndBeforeTheLaunch) {
  DesktopShell::Options options;
  options.frames = 1;
  std::vector<std::string> calls;
  DesktopShell::Callbacks callbacks;
  callbacks.beforeWindow = [&] {
    // The cast tells which renderer the context holds at this moment: the GPU one must not be
    // there yet, but must be by the launch.
    calls.push_back(dynamic_cast<GlesRenderer*>(&context.renderer()) ? "before, on the GPU" : "before");
  };
  callbacks.onLaunch = [&] {
    calls.push_back(dynamic_cast<GlesRenderer*>(&context.renderer()) ? "launch, on the GPU" : "launch");
    context.director().runWithScene(Scene::create());
    return true;
  };
  EXPECT_EQ(DesktopShell::run(options, std::move(callbacks)), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "launch, on the GPU"}));
  context.director().shutdown();
}

// The game takes no typed text: X's compose table is left unread while the window opens, and the
// user's own setting is what the launch (and whatever the game starts) finds.
TEST_F(ShellTest, TheWindowOpensWithoutAComposeTableAndTheUsersSettingIsBackForTheLaunch) {
  struct Case {
    const char* users;
    const char* beforeWindow;
  };
  for (const Case& c : std::vector<Case>{{nullptr, "/dev/null"}, {"/home/me/.XCompose", "/home/me/.XCompose"}}) {
    SCOPED_TRACE(c.users ? c.users : "unset");
    if (c.users) setenv("XCOMPOSEFILE", c.users, 1);
    DesktopShell::Options options;
    options.frames = 1;
    // Copies the value into a string at once, because a later change to the environment may
    // invalidate the pointer getenv returned.
    auto read = [] {
      const char* value = std::getenv("XCOMPOSEFILE");
      return std::string(value ? value : "unset");
    };
    std::string before, launch;
    DesktopShell::Callbacks callbacks;
    callbacks.beforeWindow = [&] { before = read(); };
    callbacks.onLaunch = [&] {
      launch = read();
      context.director().runWithScene(Scene::create());
      return true;
    };
    EXPECT_EQ(DesktopShell::run(options, std::move(callbacks)), 0);
    // Without a setting of the user's the shell puts /dev/null in place before this callback; a
    // setting that exists is left as it is.
    EXPECT_EQ(before, c.beforeWindow);
    EXPECT_EQ(launch, c.users ? c.users : "unset");
    // The variable must also still be as the launch found it once the run is over.
    EXPECT_EQ(read(), launch);
    // Removed so that this case's setting does not leak into later tests.
    unsetenv("XCOMPOSEFILE");
    context.director().shutdown();
  }
}

TEST_F(ShellTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  DesktopShell::Options options;
  options.frames = 2;
  // The folder does not exist, so the picture cannot be opened for writing.
  options.screenshot = (std::filesystem::temp_directory_path() / "kelp-no-such-folder" / "shot.png").string();
  auto launch = [&] {
    context.director().runWithScene(Scene::create());
    return true;
  };
  EXPECT_NE(DesktopShell::run(options, launch, nullptr, nullptr), 0);
  // The failure shows in the status only; both frames are still run.
  EXPECT_EQ(context.director().getTotalFrames(), 2u);
  context.director().shutdown();
}

TEST_F(ShellTest, FrameTimesGetALinePerPictureAndAnUnwritableFileFailsTheRun) {
  std::string error;
  std::optional<DesktopShell::Options> options =
      parse({"--frames", "4", "--frame-times", "times.txt"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->frameTimes, "times.txt");
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kelp-times-" + std::to_string(getpid()) + ".txt");
  // The parsed name has been checked, so the options can now point to a file in the temporary
  // folder.
  options->frameTimes = file.string();
  auto launch = [&] {
    context.director().runWithScene(Scene::create());
    return true;
  };
  EXPECT_EQ(DesktopShell::run(*options, launch, nullptr, nullptr), 0);
  std::ifstream in(file);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "frame steps tick_ms draw_ms swap_ms");
  long frame = 0;
  int steps = 0;
  double tick = -1, draw = -1, swap = -1;
  int lines = 0;
  while (in >> frame >> steps >> tick >> draw >> swap) {
    ++lines;
    // Frames are numbered from 1, in step with the lines read.
    EXPECT_EQ(frame, lines);
    EXPECT_EQ(steps, 1);  // a frame limit runs one step per picture
    EXPECT_GE(tick, 0);
    EXPECT_GE(draw, 0);
    EXPECT_GE(swap, 0);
  }
  EXPECT_EQ(lines, 4);
  std::filesystem::remove(file);
  context.director().shutdown();

  options->frameTimes = (std::filesystem::temp_directory_path() / "kelp-no-such-folder" / "t.txt").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(DesktopShell::run(*options, launch, nullptr, nullptr), 1);
  // The message has to name the path that could not be written.
  EXPECT_NE(testing::internal::GetCapturedStderr().find("kelp-no-such-folder"), std::string::npos);
}

TEST_F(ShellTest, EverySwapHandsTheFrameToTheGpuWhereSwappingDoesNot) {
  // The offscreen driver swaps a pbuffer, which flushes nothing: the driver's queue would grow by
  // every frame drawn.
  struct CountingRenderer : GlesRenderer {
    void flushQueue() override {
      ++flushes;
      // The call is passed on, so counting does not change what reaches the GPU.
      GlesRenderer::flushQueue();
    }
    int flushes = 0;
  };
  DesktopShell shell(DesktopShell::Options{});
  // The test means something only where the swap itself does not flush, so it stops here
  // otherwise.
  ASSERT_FALSE(shell.window().swapFlushes());
  auto counting = std::make_unique<CountingRenderer>();
  CountingRenderer* renderer = counting.get();
  context.setRenderer(std::move(counting));
  for (int i = 0; i < 3; ++i) {
    shell.drawFrame();
    shell.swap();
  }
  // Exactly one flush for each swap: none may be left out, and drawing must not add more.
  EXPECT_EQ(renderer->flushes, 3);
}

TEST_F(ShellTest, MouseFingersKeysAndWindowEventsBecomeTouchesBackKeyAndLifecycle) {
  DesktopShell shell(DesktopShell::Options{});
  Recorder* recorder = makeAutoreleased<Recorder>();
  context.touches().addTargetedDelegate(recorder, 0, true);
  context.touches().addKeypadDelegate(recorder);
  std::vector<std::string> lifecycle;
  // The launch callback stays empty, because this test pumps the events itself and launches
  // nothing.
  DesktopShell::Callbacks callbacks{nullptr, [&] { lifecycle.push_back("background"); },
                                    [&] { lifecycle.push_back("foreground"); }};
  auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 40;  // 40 pixels from the top of 640
  push(e);
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 110;
  e.motion.y = 40;
  push(e);
  // SDL_Event is a union and only the type changes here: the left button set for the press is
  // still in place, and the position is that of the motion.
  e.type = SDL_MOUSEBUTTONUP;
  push(e);
  // Cleared so that no mouse data is read as fields of the finger event.
  e = {};
  e.type = SDL_FINGERDOWN;
  // The listener must not see this raw id: the finger is reported as touch 1, after the mouse's 0.
  e.tfinger.fingerId = 77;
  // SDL gives finger places as fractions of the window, so 0.5 of 1136 x 640 is (568, 320).
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  push(e);
  e.type = SDL_FINGERUP;
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  push(e);
  e.key.keysym.sym = SDLK_AC_BACK;
  push(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  push(e);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  push(e);
  // One call works through the whole queue in the order pushed, and returns true as long as no
  // quit is in it.
  EXPECT_TRUE(shell.pumpEvents(callbacks));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"began 0", "moved 0", "ended 0", "began 1", "ended 1",
                                                        "back", "back"}));
  EXPECT_EQ(recorder->where, Vec2(568, 320));  // the finger at the window's centre
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"background", "foreground"}));

  e = {};
  e.type = SDL_QUIT;
  push(e);
  EXPECT_FALSE(shell.pumpEvents(callbacks));
  // Quitting also tells the game it goes to the background; the entry before this one was the
  // foreground, so it must be new.
  EXPECT_EQ(lifecycle.back(), "background");
  context.touches().removeDelegate(recorder);
  context.touches().removeKeypadDelegate(recorder);
}

}  // namespace
}  // namespace kelp::test
