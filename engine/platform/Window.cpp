/*
 * Wraps one SDL window and its OpenGL ES context. The constructor starts SDL's video, sets the
 * context attributes, makes the window and then the context; the destructor undoes this in
 * reverse. The context can be dropped and made again while the window stays.
 */
#include "engine/platform/Window.h"

#include "engine/platform/GraphicsDrivers.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <stdexcept>

namespace kelp {

namespace {
[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string("kelp: ") + what + ": " + SDL_GetError());
}
}  // namespace

Window::Window(const Options& options) : vsync_(options.vsync) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video cannot start");
  const char* driver = SDL_GetCurrentVideoDriver();
  swapFlushes_ = !(driver && std::strcmp(driver, "offscreen") == 0);
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("the window cannot be made");
  }
  try {
    createContext();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the window and the
    // video subsystem are released here.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw;
  }
  GraphicsDrivers::keepLoaded();
}

Window::~Window() {
  destroyContext();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::destroyContext() {
  // Lets the destructor and createContext() call this when the context is already gone.
  if (!context_) return;
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  context_ = nullptr;
}

void Window::createContext() {
  destroyContext();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) fail("no OpenGL ES 2.0 context");
  SDL_GL_MakeCurrent(window_, context_);
  // The swap interval belongs to the current context, so a new one needs the remembered setting
  // again.
  setVsync(vsync_);
}

void Window::swap() {
  SDL_GL_SwapWindow(window_);
}

void Window::setVsync(bool on) {
  vsync_ = on;
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::drawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace kelp
