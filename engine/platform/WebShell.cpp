#include "engine/platform/WebShell.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/base/Geometry.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Context.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace kelp {

namespace {

constexpr const char* kCanvas = "#canvas";
// The mouse is touch 0; the browser's finger identifiers are mapped to touches from 1 on.
constexpr int kMouse = -1;

WebShell& shellOf(void* data) {
  return *static_cast<WebShell*>(data);
}

std::optional<Key> keyOf(const char* code) {
  struct Name {
    const char* code;
    Key key;
  };
  static constexpr Name kKeys[] = {{"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
                                   {"ArrowUp", Key::Up},     {"ArrowDown", Key::Down},
                                   {"Space", Key::Space},    {"Enter", Key::Return}};
  for (const Name& name : kKeys)
    if (std::strcmp(code, name.code) == 0) return name.key;
  return std::nullopt;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* data) {
  if (event->button != 0) return EM_FALSE;
  WebShell& shell = shellOf(data);
  float x = static_cast<float>(event->targetX), y = static_cast<float>(event->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) shell.pointerDown(kMouse, x, y);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) shell.pointerMoved(kMouse, x, y);
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) shell.pointerUp(kMouse, x, y);
  return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* data) {
  WebShell& shell = shellOf(data);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    if (!point.isChanged) continue;
    int id = static_cast<int>(point.identifier);
    float x = static_cast<float>(point.targetX), y = static_cast<float>(point.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) shell.pointerDown(id, x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) shell.pointerMoved(id, x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) shell.pointerUp(id, x, y);
  }
  // Taken here, the touch makes no synthetic mouse event and no scrolling of the page.
  return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
  Context& context = Context::current();
  // Held keys repeat, as on the desktop; the back key does not.
  if (std::optional<Key> key = keyOf(event->code)) {
    context.keys().dispatchKeyPressed(*key);
    return EM_TRUE;
  }
  bool back = std::strcmp(event->code, "Escape") == 0 || std::strcmp(event->code, "Backspace") == 0;
  if (back && !event->repeat) context.touches().dispatchBackKey();
  return back ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
  if (event->hidden)
    shellOf(data).goBackground();
  else
    shellOf(data).goForeground();
  return EM_TRUE;
}

const char* onLeavePage(int, const void*, void* data) {
  shellOf(data).goBackground();
  return nullptr;  // no question to the player
}

// Taken (prevented) the loss lets the browser restore the context later.
EM_BOOL onContextLost(int, const void*, void* data) {
  shellOf(data).contextLost();
  return EM_TRUE;
}

EM_BOOL onContextRestored(int, const void*, void* data) {
  shellOf(data).contextRestored();
  return EM_TRUE;
}

void runFrame(void* data) {
  shellOf(data).frame();
}

}  // namespace

WebShell::WebShell(Callbacks callbacks) : callbacks_(std::move(callbacks)) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  // Clipping nodes draw their masks into the stencil buffer.
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_FALSE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0 || emscripten_webgl_make_context_current(context_) != EMSCRIPTEN_RESULT_SUCCESS) {
    throw std::runtime_error("kelp: this browser gives the page no WebGL");
  }
  Context::current().setRenderer(std::make_unique<GlesRenderer>());
  followCanvasSize();
  installHandlers();
}

WebShell::~WebShell() {
  emscripten_cancel_main_loop();
  emscripten_html5_remove_all_event_listeners();
  Context::current().setRenderer(std::make_unique<NullRenderer>());
  emscripten_webgl_destroy_context(context_);
}

void WebShell::installHandlers() {
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
  // A drag that leaves the canvas still moves and ends the touch it began.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
  emscripten_set_beforeunload_callback(this, onLeavePage);
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, onContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, onContextRestored);
}

void WebShell::contextLost() {
  contextLost_ = true;
}

void WebShell::contextRestored() {
  emscripten_webgl_make_context_current(context_);
  // The extensions taken from the old context died with it, as did the pixel alignment it was set to.
  EM_ASM({
    GL.currentContext.initExtensionsDone = false;
    GL.initExtensions(GL.currentContext);
    GL.unpackAlignment = 4;
  });
  // So did every texture, shader and buffer; they are made anew from their sources.
  Context::current().renderer().handleContextRecreated();
  contextLost_ = false;
}

void WebShell::start() {
  lastFrameMs_ = emscripten_get_now();
  // 0 frames per second: the browser's own refresh (requestAnimationFrame); false: return at once.
  emscripten_set_main_loop_arg(runFrame, this, 0, EM_FALSE);
}

void WebShell::followCanvasSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  double ratio = emscripten_get_device_pixel_ratio();
  int width = static_cast<int>(std::lround(cssWidth * ratio));
  int height = static_cast<int>(std::lround(cssHeight * ratio));
  if (width <= 0 || height <= 0) return;
  pixelScale_ = static_cast<float>(ratio);
  int current = 0, currentHeight = 0;
  emscripten_get_canvas_element_size(kCanvas, &current, &currentHeight);
  if (current == width && currentHeight == height) return;
  emscripten_set_canvas_element_size(kCanvas, width, height);
  Context::current().director().setFrameSize(width, height);
}

void WebShell::frame() {
  double now = emscripten_get_now();
  double seconds = (now - lastFrameMs_) / 1000.0;
  lastFrameMs_ = now;
  // The page keeps its loop while hidden (the browser slows it); the game stands still meanwhile.
  if (background_) return;
  followCanvasSize();
  Context& context = Context::current();
  Director& director = context.director();
  int steps = clock_.advance(seconds);
  for (int step = 0; step < steps; ++step) director.tick(FixedStepClock::kStep);
  // The game goes on while the GPU is away; only the drawing waits for the context to come back.
  if (contextLost_) return;
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  director.drawFrame(context.renderer(), width, height);
  ++frames_;
}

int WebShell::touchId(int pointer) {
  if (pointer == kMouse) return 0;
  auto it = touches_.find(pointer);
  if (it != touches_.end()) return it->second;
  return touches_[pointer] = nextTouchId_++;
}

void WebShell::pointerDown(int id, float x, float y) {
  if (background_) return;
  Director& director = Context::current().director();
  Context::current().touches().touchBegan(touchId(id), director.convertToGL(Vec2(x, y) * pixelScale_));
  if (id == kMouse) mouseDown_ = true;
}

void WebShell::pointerMoved(int id, float x, float y) {
  if (id == kMouse ? !mouseDown_ : !touches_.count(id)) return;
  Director& director = Context::current().director();
  Context::current().touches().touchMoved(touchId(id), director.convertToGL(Vec2(x, y) * pixelScale_));
}

void WebShell::pointerUp(int id, float x, float y) {
  if (id == kMouse ? !mouseDown_ : !touches_.count(id)) return;
  Director& director = Context::current().director();
  Context::current().touches().touchEnded(touchId(id), director.convertToGL(Vec2(x, y) * pixelScale_));
  if (id == kMouse)
    mouseDown_ = false;
  else
    touches_.erase(id);
}

void WebShell::cancelTouches() {
  mouseDown_ = false;
  touches_.clear();
  Context::current().touches().cancelAllTouches();
}

void WebShell::goBackground() {
  if (background_) return;
  background_ = true;
  cancelTouches();
  if (callbacks_.onBackground) callbacks_.onBackground();
}

void WebShell::goForeground() {
  if (!background_) return;
  background_ = false;
  // The time spent away is not game time.
  lastFrameMs_ = emscripten_get_now();
  if (callbacks_.onForeground) callbacks_.onForeground();
}

}  // namespace kelp
