#pragma once
// What the audio service asks of whatever actually makes (or records) the sound.

#include <string>

namespace kelp {

/// A sound output: one music stream and any number of one-shot effects, by file name.
/// Implementations never throw and never crash on a missing or damaged file: nothing plays.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Replaces the current music; `loop` repeats it without end.
  virtual void playMusic(const std::string& file, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  /// True while music is sounding: started, not stopped, not paused, not run out.
  virtual bool isMusicPlaying() const = 0;

  /// Plays the effect once; returns an id above 0, or 0 when nothing plays.
  virtual int playEffect(const std::string& file) = 0;
  /// Loads the effect ahead of its first play, so that the play doesn't wait on the disk.
  virtual void preloadEffect(const std::string& file) = 0;
  /// Forgets a loaded effect, stopping it where it sounds.
  virtual void unloadEffect(const std::string& file) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;

  /// Volumes from 0 (silent) to 1 (full).
  virtual void setMusicVolume(float volume) = 0;
  virtual void setEffectsVolume(float volume) = 0;

  /// The program is ending: stop everything and start closing the device without waiting for it,
  /// so that the rest of the shutdown runs meanwhile. Every later request is ignored.
  virtual void beginClose() {}
};

}  // namespace kelp
