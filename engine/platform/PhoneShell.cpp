/*
 * Connects a phone's surface callbacks to the live Context. attachSurface() has to come first: it
 * installs the renderer and sets the frame size, and until then drawFrame() does nothing. Each
 * frame turns elapsed time into fixed ticks before one draw, while touches are converted to design
 * units and passed to the dispatcher as they arrive.
 */
#include "engine/platform/PhoneShell.h"

#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include <stdexcept>

#include "engine/base/Geometry.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace kelp {

namespace {
// The system's surface is an EGL one.
void* eglProcAddress(const char* name) {
  return reinterpret_cast<void*>(eglGetProcAddress(name));
}

Vec2 designPoint(float x, float y) {
  return Context::current().director().convertToGL(Vec2(x, y));
}
}  // namespace

PhoneShell::PhoneShell(Surface surface) : surface_(surface) {}

PhoneShell::~PhoneShell() {
  // This body runs before window_ is destroyed, so the swap happens while the shell's own context
  // still exists. A shell that never attached leaves the renderer alone.
  if (attached_) Context::current().setRenderer(std::make_unique<NullRenderer>());
}

void PhoneShell::attachSurface(int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0) throw std::invalid_argument("kelp: the surface has no area");
  if (surface_ == Surface::OwnWindow) {
    Window::Options options;
    options.width = widthPixels;
    options.height = heightPixels;
    options.resizable = false;
    // The frames are read back, never shown: waiting for a display refresh would only slow them.
    options.vsync = false;
    window_ = std::make_unique<Window>(options);
  }
  Context& context = Context::current();
  auto renderer = std::make_unique<GlesRenderer>();
  // Programs linked in an earlier run come back as the driver's own binaries, without its compiler.
  renderer->keepProgramBinaries(ProgramBinaryCache(Store::defaultFolder() / ProgramBinaryCache::kFolderName),
                                surface_ == Surface::OwnWindow ? SDL_GL_GetProcAddress : eglProcAddress);
  context.setRenderer(std::move(renderer));
  context.director().setFrameSize(widthPixels, heightPixels);
  // Set last, so an exception above leaves drawFrame() idle.
  attached_ = true;
}

void PhoneShell::surfaceRecreated() {
  // Only OwnWindow has a window_; with System the new context is already current here.
  if (window_) window_->createContext();
  Context& context = Context::current();
  context.renderer().handleContextRecreated();
  context.notifications().postNotification(kComeToForeground);
}

void PhoneShell::drawFrame(double seconds) {
  if (!attached_) return;
  Context& context = Context::current();
  Director& director = context.director();
  // advance() runs once, in the initialiser. For example, 0.04 s makes two ticks of 1/60 s and
  // leaves about 0.0067 s for the next call.
  for (int steps = clock_.advance(seconds); steps > 0; --steps) director.tick(FixedStepClock::kStep);
  Size frame = director.getFrameSize();
  // Reached even when no step was due, since the system presents the surface either way.
  director.drawFrame(context.renderer(), static_cast<int>(frame.width), static_cast<int>(frame.height));
}

void PhoneShell::touchBegan(int id, float x, float y) {
  Context::current().touches().touchBegan(id, designPoint(x, y));
}

void PhoneShell::touchMoved(int id, float x, float y) {
  Context::current().touches().touchMoved(id, designPoint(x, y));
}

void PhoneShell::touchEnded(int id, float x, float y) {
  Context::current().touches().touchEnded(id, designPoint(x, y));
}

void PhoneShell::touchCancelled(int id, float x, float y) {
  Context::current().touches().touchCancelled(id, designPoint(x, y));
}

void PhoneShell::backKey() {
  Context::current().touches().dispatchBackKey();
}

void PhoneShell::cancelTouches() {
  Context::current().touches().cancelAllTouches();
}

}  // namespace kelp
