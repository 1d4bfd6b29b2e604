#pragma once
// The audio backend that plays through SDL2_mixer.

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace kelp {

class WorkerPool;
struct MixerLibrary;

/// Real sound: 44100 Hz stereo, 384-frame buffers (256 on SDL's silent driver), 32 effect channels.
/// Files are found through FileUtils and decoded from memory. Without SDL_mixer or an audio device
/// it says so once on stderr and stays silent.
/// SDL_mixer has one device per process, so only one of these may live at a time. With `workers`
/// the mixer loads and the device opens on a thread of its own. Music asked for meanwhile starts
/// once the device is open, and preloads are queued; every other request waits for the device.
/// Effects asked to preload are decoded on the workers, so a launch need not wait for its sounds;
/// playing one that is still decoding waits for it.
class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the device (in the background, with workers); `files` and `workers` must outlive the
  /// backend.
  explicit MixerAudioBackend(const FileUtils& files, WorkerPool* workers = nullptr);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  /// True when no device could be opened and every request is ignored.
  bool isSilent() const;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;

  /// The id is the mixing channel plus one; 0 when the file can't be played or every channel is busy.
  int playEffect(const std::string& file) override;
  void preloadEffect(const std::string& file) override;
  void unloadEffect(const std::string& file) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;

  void setMusicVolume(float volume) override;
  void setEffectsVolume(float volume) override;
  /// The device closes on a worker: SDL waits for its audio thread, which may sleep a buffer or two.
  void beginClose() override;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct MusicDeleter {
    void operator()(_Mix_Music* music) const;
  };

  struct MusicRequest {
    std::string file;
    bool loop = false;
  };

  // An effect as decoded, or why it is not there.
  struct LoadedChunk {
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    std::string problem;
  };

  void openDevice();
  // Waits until the device has opened on its thread (or failed to).
  void awaitDevice() const;
  // True once the device failed to open or began to close; false while it still opens.
  bool knownClosed() const;
  // Starts the music, the device being open.
  void startMusic(const std::string& file, bool loop);
  // Stops the music and lets go of it and its bytes, the device being open.
  void haltMusic();
  // Stops every sound and lets go of what was decoded; the device is still open.
  void silence();
  // Closes the device, or waits for the worker closing it.
  void closeDevice();
  Mix_Chunk* chunkFor(const std::string& file);
  // Reads and decodes without touching the backend, so that a worker may run it.
  static LoadedChunk loadChunk(const FileUtils& files, const std::string& file);
  // Reads the file, or says why it can't (empty bytes count as missing).
  static std::optional<Bytes> readSound(const FileUtils& files, const std::string& file,
                                        std::string& problem);
  void reportOnce(const std::string& file, const std::string& problem);

  const FileUtils& files_;
  WorkerPool* workers_;
  // Set by openDevice, on its own thread with workers; read once opened_ is ready.
  const MixerLibrary* mix_ = nullptr;
  bool open_ = false;
  // Ready once the device opened (true) or failed to (false); none when it opened on construction.
  std::shared_future<bool> opened_;
  // While opening_, a music request waits in pendingMusic_ for the opening thread to start it.
  std::mutex handover_;
  bool opening_ = false;
  std::optional<MusicRequest> pendingMusic_;
  // A null chunk remembers a file that could not be loaded, so the disk isn't asked again.
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  std::map<std::string, std::future<LoadedChunk>> decoding_;
  // SDL_mixer streams music from these bytes while it plays, so they must outlive music_.
  Bytes musicBytes_;
  std::unique_ptr<_Mix_Music, MusicDeleter> music_;
  std::set<std::string> reported_;
  // Set once beginClose has handed the device's closing to a worker.
  std::future<void> closing_;
};

}  // namespace kelp
