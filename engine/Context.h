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
class ImageKindRegistry;
class NotificationCenter;
class Scheduler;
class Store;
class TouchDispatcher;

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
  NotificationCenter& notifications();
  FileUtils& files();
  /// The settings store is opened on first use, so tests that never touch it never touch the disk.
  Store& store();
  /// Chooses how an image file is decoded by its path; the game adds its own kinds.
  ImageKindRegistry& imageKinds();
  /// Music and effects. The mixer backend opens the sound device on first use unless a test
  /// gave the context another backend first.
  Audio& audio();
  void setAudioBackend(std::unique_ptr<AudioBackend> backend);

 private:
  struct Services;
  std::unique_ptr<Services> services_;
};

}  // namespace kelp
