#pragma once
// The engine's whole state: one context that a program or a test makes and throws away.

#include <memory>

namespace kelp {

class ActionManager;
class Audio;
class AudioBackend;
class AutoreleasePool;
class Director;
class FileUtils;
class AnimationCache;
class FontCache;
class ImageKindRegistry;
class KeyDispatcher;
class NotificationCenter;
class ReloadRegistry;
class Renderer;
class Scheduler;
class ShaderCache;
class SpriteFrameCache;
class Store;
class TextureCache;
class TouchDispatcher;
class WorkerPool;

/// Owns every engine service; the engine reaches them through Context::current().
class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /// The live context. Making a second one while one lives is a programming error.
  static Context& current();
  static bool exists();

  AutoreleasePool& pool();
  Scheduler& scheduler();
  ActionManager& actionManager();
  Director& director();
  TouchDispatcher& touches();
  /// Key presses other than the back key.
  KeyDispatcher& keys();
  NotificationCenter& notifications();
  FileUtils& files();
  /// The settings store is opened on first use, so tests that never touch it never touch the disk.
  Store& store();
  /// Chooses how an image file is decoded by its path; the game adds its own kinds.
  ImageKindRegistry& imageKinds();
  /// Threads that decode images and sounds off the main thread.
  WorkerPool& workers();
  /// Music and effects. The mixer backend starts opening the sound device, in the background, on
  /// first use, unless a test gave the context another backend first.
  Audio& audio();
  void setAudioBackend(std::unique_ptr<AudioBackend> backend);
  /// The program is ending: the sound device (if one was opened) starts closing in the background.
  void beginClosingAudio();

  /// Draws the frames: a null renderer until a window installs a GPU one.
  Renderer& renderer();
  /// Installs a renderer. Names made by the old one are dropped, not deleted: the old GL context
  /// is about to go (or has gone) with them. A GPU renderer rebuilds every GPU object; the null
  /// renderer rebuilds nothing (objects keep their sizes, and a later GPU renderer rebuilds them).
  void setRenderer(std::unique_ptr<Renderer> renderer);
  /// Every live GPU object, for rebuilding after a lost context.
  ReloadRegistry& gpuObjects();
  TextureCache& textures();
  SpriteFrameCache& spriteFrames();
  AnimationCache& animations();
  ShaderCache& shaders();
  FontCache& fonts();

 private:
  void releaseGraphics();

  struct Services;
  std::unique_ptr<Services> services_;
};

}  // namespace kelp
