#include "engine/platform/DesktopShell.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/PngWriter.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Context.h"
#include "engine/platform/FixedStepClock.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace kelp {

namespace {

constexpr const char* kComposeTable = "XCOMPOSEFILE";

// kelp takes no typed text, yet SDL opens X's input method as its video starts, and that reads the
// locale's whole compose table (half a megabyte for a UTF-8 locale: 10 to 30 ms of every start).
// While the window opens the table is an empty one, unless the user chose a table. True when it was
// set here. Called before any thread runs: setting the environment is not safe beside another
// thread reading it.
bool skipComposeTable() {
  if (std::getenv(kComposeTable)) return false;
  return setenv(kComposeTable, "/dev/null", 1) == 0;
}

// Put back at once, so that what the game starts (a mail program) finds the user's own setting.
void restoreComposeTable(bool skipped) {
  if (skipped) unsetenv(kComposeTable);
}

// Once the window goes the program only frees: the GL driver lets go of thousands of small blocks
// among large ones. glibc keeps small freed blocks on fast lists and merges all of them again at
// each large free that follows, a fifth of the driver's teardown. Without the lists each block is
// merged once, as it is freed. (A test process may open another window afterwards; it then only
// allocates small blocks a little more slowly.)
void freeWithoutFastLists() {
#if defined(__GLIBC__)
  mallopt(M_MXFAST, 0);
#endif
}

std::optional<Key> keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    default:
      return std::nullopt;
  }
}

bool readPositiveInt(const char* text, int& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && out > 0;
}
}  // namespace

std::optional<DesktopShell::Options> DesktopShell::parseArguments(int argc, const char* const* argv,
                                                                  std::string& error) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--no-vsync") {
      options.window.vsync = false;
    } else if ((arg == "--frames" || arg == "--width" || arg == "--height") && hasValue) {
      int value = 0;
      if (!readPositiveInt(argv[++i], value)) {
        error = arg + " needs a positive whole number, not " + argv[i];
        return std::nullopt;
      }
      (arg == "--frames"  ? options.frames
       : arg == "--width" ? options.window.width
                          : options.window.height) = value;
    } else if (arg == "--screenshot" && hasValue) {
      options.screenshot = argv[++i];
    } else if (arg == "--frame-times" && hasValue) {
      options.frameTimes = argv[++i];
    } else {
      error = "unknown option or missing value: " + arg +
              " (options: --frames N, --screenshot FILE.png, --width W, --height H, --no-vsync,"
              " --frame-times FILE)";
      return std::nullopt;
    }
  }
  return options;
}

int DesktopShell::run(const Options& options, std::function<bool()> onLaunch,
                      std::function<void()> onBackground, std::function<void()> onForeground) {
  Callbacks callbacks;
  callbacks.onLaunch = std::move(onLaunch);
  callbacks.onBackground = std::move(onBackground);
  callbacks.onForeground = std::move(onForeground);
  return run(options, std::move(callbacks));
}

int DesktopShell::run(const Options& options, Callbacks callbacks) {
  const bool composeSkipped = skipComposeTable();
  try {
    if (callbacks.beforeWindow) callbacks.beforeWindow();
    DesktopShell shell(options);
    restoreComposeTable(composeSkipped);
    int status = shell.loop(callbacks);
    if (callbacks.onQuit) callbacks.onQuit(status);
    return status;
  } catch (const std::exception& e) {
    restoreComposeTable(composeSkipped);
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

DesktopShell::DesktopShell(const Options& options)
    : options_(options),
      window_(options.window),
      frameTimes_(options.frameTimes.empty() ? nullptr : std::make_unique<FrameTimeLog>(options.frameTimes)) {
  auto renderer = std::make_unique<GlesRenderer>();
  if (!options.programBinaries.empty())
    renderer->keepProgramBinaries(ProgramBinaryCache(options.programBinaries), SDL_GL_GetProcAddress);
  Context::current().setRenderer(std::move(renderer));
  updateFrameSize();
}

DesktopShell::~DesktopShell() {
  // The program ends with its window (when the loop ended without a last picture: the window closed).
  freeWithoutFastLists();
  Context::current().beginClosingAudio();
  Context::current().setRenderer(std::make_unique<NullRenderer>());
}

void DesktopShell::updateFrameSize() {
  int width = 0, height = 0;
  window_.drawableSize(width, height);
  Context::current().director().setFrameSize(width, height);
}

int DesktopShell::loop(const Callbacks& callbacks) {
  if (callbacks.onLaunch && !callbacks.onLaunch()) return 1;
  return options_.frames > 0 ? loopFrames(callbacks) : loopRealTime(callbacks);
}

int DesktopShell::loopFrames(const Callbacks& callbacks) {
  Director& director = Context::current().director();
  // As fast as the machine goes: one step, one picture, so the run is the same every time.
  for (int frame = 1; pumpEvents(callbacks); ++frame) {
    step(callbacks);
    bool lastFrame = director.isEndRequested() || frame >= options_.frames;
    if ((lastFrame || frame % std::max(1, options_.drawEvery) == 0) && !present(lastFrame)) return 1;
    if (lastFrame) break;
    // Nothing moves in the background: wait for the window to come back instead of spinning.
    if (background_) SDL_WaitEventTimeout(nullptr, 100);
  }
  return 0;
}

int DesktopShell::loopRealTime(const Callbacks& callbacks) {
  Director& director = Context::current().director();
  FixedStepClock clock;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (pumpEvents(callbacks)) {
    Uint64 now = SDL_GetPerformanceCounter();
    int steps = clock.advance(static_cast<double>(now - last) / frequency);
    last = now;
    for (int i = 0; i < steps; ++i) step(callbacks);
    bool lastFrame = director.isEndRequested();
    if (steps == 0 && !lastFrame) {
      // The swap came back early (no vsync holds it) and nothing moved since the last picture:
      // sleep until the next step is due, or until input arrives.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(clock.secondsUntilNextStep() * 1000)));
      continue;
    }
    if (!present(lastFrame)) return 1;
    if (lastFrame) break;
    if (background_) SDL_WaitEventTimeout(nullptr, 100);
  }
  return 0;
}

void DesktopShell::step(const Callbacks& callbacks) {
  if (callbacks.beforeStep) callbacks.beforeStep();
  FrameTimeLog::Scope timing(frameTimes_.get(), FrameTimeLog::kTick);
  Context::current().director().tick(FixedStepClock::kStep);
  if (callbacks.afterStep) callbacks.afterStep();
}

bool DesktopShell::present(bool lastFrame) {
  // The program ends after this picture: the sound device closes while it is drawn.
  if (lastFrame) Context::current().beginClosingAudio();
  {
    FrameTimeLog::Scope timing(frameTimes_.get(), FrameTimeLog::kDraw);
    drawFrame();
  }
  bool written = !lastFrame || options_.screenshot.empty() || writeScreenshot(options_.screenshot);
  if (!written)
    std::fprintf(stderr, "kelp: the screenshot %s cannot be written\n", options_.screenshot.c_str());
  {
    FrameTimeLog::Scope timing(frameTimes_.get(), FrameTimeLog::kSwap);
    swap();
  }
  if (frameTimes_) frameTimes_->endFrame();
  return written;
}

void DesktopShell::swap() {
  // Swapping a surface that is no window (the offscreen driver's) does not flush, and the driver
  // then queues every frame's drawing without end.
  if (!window_.swapFlushes()) Context::current().renderer().flushQueue();
  window_.swap();
}

bool DesktopShell::pumpEvents(const Callbacks& callbacks) {
  SDL_Event event;
  while (!quit_ && SDL_PollEvent(&event)) handleEvent(event, callbacks);
  return !quit_;
}

void DesktopShell::drawFrame() {
  Context& context = Context::current();
  int width = 0, height = 0;
  window_.drawableSize(width, height);
  context.director().drawFrame(context.renderer(), width, height);
}

std::vector<unsigned char> DesktopShell::readFrame(int& width, int& height) {
  window_.drawableSize(width, height);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (!Context::current().renderer().readPixels(0, 0, width, height, pixels.data())) return {};
  // GL reads bottom row first; pictures go top row first.
  size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + static_cast<long>(y * row),
                     pixels.begin() + static_cast<long>((y + 1) * row),
                     pixels.begin() + static_cast<long>((height - 1 - y) * row));
  }
  return pixels;
}

bool DesktopShell::writeScreenshot(const std::string& path) {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels = readFrame(width, height);
  // The back buffer's alpha is whatever blending left; a screenshot shows the picture opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return !pixels.empty() && PngWriter::write(path, width, height, pixels);
}

void DesktopShell::recreateContext() {
  window_.destroyContext();
  window_.createContext();
  Context::current().renderer().handleContextRecreated();
}

float DesktopShell::pixelScale() const {
  int points = 0, unused = 0, pixels = 0;
  SDL_GetWindowSize(window_.handle(), &points, &unused);
  window_.drawableSize(pixels, unused);
  return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

int DesktopShell::touchIdForFinger(int64_t finger) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  return fingers_[finger] = nextFingerId_++;
}

void DesktopShell::goBackground(const Callbacks& callbacks) {
  if (background_) return;
  background_ = true;
  mouseDown_ = false;
  fingers_.clear();
  Context::current().touches().cancelAllTouches();
  if (callbacks.onBackground) callbacks.onBackground();
}

void DesktopShell::goForeground(const Callbacks& callbacks) {
  if (!background_) return;
  background_ = false;
  if (callbacks.onForeground) callbacks.onForeground();
}

void DesktopShell::handleEvent(const SDL_Event& event, const Callbacks& callbacks) {
  Context& context = Context::current();
  if (options_.ignoreInput && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) return;
  if (options_.ignoreInput && event.type == SDL_WINDOWEVENT &&
      event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
    return;
  // Held keys repeat here, unlike the back key below: stepping through a list should run on.
  if (event.type == SDL_KEYDOWN) {
    if (std::optional<Key> key = keyOf(event.key.keysym.sym)) context.keys().dispatchKeyPressed(*key);
  }
  TouchDispatcher& touches = context.touches();
  const Director& director = context.director();
  switch (event.type) {
    case SDL_QUIT:
      // Closing saves like going to the background.
      goBackground(callbacks);
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          updateFrameSize();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          goBackground(callbacks);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          goForeground(callbacks);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F11) {
        window_.toggleFullscreen();
      } else if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                 event.key.keysym.sym == SDLK_AC_BACK) {
        touches.dispatchBackKey();
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: {
      // A finger also arrives as a synthetic mouse event; it is handled as a finger.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      float scale = pixelScale();
      int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
      int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
      Vec2 at = director.convertToGL(Vec2(static_cast<float>(x) * scale, static_cast<float>(y) * scale));
      if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
        mouseDown_ = true;
        touches.touchBegan(0, at);
      } else if (event.type == SDL_MOUSEMOTION && mouseDown_) {
        touches.touchMoved(0, at);
      } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
        mouseDown_ = false;
        touches.touchEnded(0, at);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Size frame = director.getFrameSize();
      Vec2 at = director.convertToGL(Vec2(event.tfinger.x * frame.width, event.tfinger.y * frame.height));
      int id = touchIdForFinger(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        touches.touchBegan(id, at);
      } else if (event.type == SDL_FINGERMOTION) {
        touches.touchMoved(id, at);
      } else {
        touches.touchEnded(id, at);
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace kelp
