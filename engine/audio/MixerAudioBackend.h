#pragma once
// The audio backend that plays through SDL2_mixer.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/assets/FileUtils.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace kelp {

/// Real sound: 44100 Hz stereo, 1024-frame buffers, 32 effect channels. Files are found through
/// FileUtils and decoded from memory. With no audio device it says so once on stderr and stays silent.
/// SDL_mixer has one device per process, so only one of these may live at a time.
class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the device; `files` must outlive the backend.
  explicit MixerAudioBackend(const FileUtils& files);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  /// True when no device could be opened and every request is ignored.
  bool isSilent() const { return !open_; }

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

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct MusicDeleter {
    void operator()(_Mix_Music* music) const;
  };

  void openDevice();
  void closeDevice();
  Mix_Chunk* chunkFor(const std::string& file);
  std::optional<Bytes> readSound(const std::string& file);
  void reportOnce(const std::string& file, const std::string& problem);

  const FileUtils& files_;
  bool open_ = false;
  // A null chunk remembers a file that could not be loaded, so the disk isn't asked again.
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
  // SDL_mixer streams music from these bytes while it plays, so they must outlive music_.
  Bytes musicBytes_;
  std::unique_ptr<_Mix_Music, MusicDeleter> music_;
  std::set<std::string> reported_;
};

}  // namespace kelp
