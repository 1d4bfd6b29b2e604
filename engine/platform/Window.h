#pragma once
// An SDL window with an OpenGL ES 2.0 context.

#include <string>

struct SDL_Window;

namespace kelp {

/// Opens SDL's video, one window and its GLES 2.0 context (with an 8-bit stencil buffer).
/// Works on a display and under SDL's "offscreen" driver (EGL without a display).
class Window {
 public:
  struct Options {
    std::string title = "Pelavo";
    int width = 1136;
    int height = 640;
    bool resizable = true;
    bool vsync = true;
  };

  /// Throws std::runtime_error with SDL's message when the window or context cannot be made.
  explicit Window(const Options& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Drops the GL context (everything on the GPU dies with it), as a phone does in the background.
  void destroyContext();
  /// Makes a new GL context current; throws std::runtime_error when it cannot.
  void createContext();
  bool hasContext() const { return context_ != nullptr; }

  void swap();
  /// False where swapping does not flush the GL queue: the offscreen driver draws into a pbuffer,
  /// and swapping a pbuffer does nothing at all.
  bool swapFlushes() const { return swapFlushes_; }
  void setVsync(bool on);
  /// The size of the drawing surface in pixels.
  void drawableSize(int& width, int& height) const;
  void toggleFullscreen();
  bool isFullscreen() const { return fullscreen_; }
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = true;
  bool fullscreen_ = false;
  bool swapFlushes_ = true;
};

}  // namespace kelp
