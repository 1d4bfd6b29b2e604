#pragma once
// The audio backend that plays through the browser's Web Audio.

#include <set>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioBackend.h"

namespace kelp {

/// Real sound in a page: files are found through FileUtils and handed to the browser, which decodes
/// them (MP3 included) in the background; a sound asked for while it decodes starts once it is ready.
/// Music loops sample-exactly inside one buffer source, so the loop has no gap. Browsers keep a page
/// silent until the player touches it: the first click, touch or key resumes the sound.
class WebAudioBackend : public AudioBackend {
 public:
  /// `files` must outlive the backend.
  explicit WebAudioBackend(const FileUtils& files);
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  /// True from a play until a stop, a pause or the end of a music that does not loop, including while
  /// the file still decodes or the page waits for its first touch.
  bool isMusicPlaying() const override;

  int playEffect(const std::string& file) override;
  void preloadEffect(const std::string& file) override;
  void unloadEffect(const std::string& file) override;
  void stopAllEffects() override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;

  void setMusicVolume(float volume) override;
  void setEffectsVolume(float volume) override;

 private:
  /// Hands the file's bytes to the browser once; false when there is no such file or it is empty.
  bool load(const std::string& file);
  void reportOnce(const std::string& file, const std::string& problem);

  const FileUtils& files_;
  std::set<std::string> loaded_;
  std::set<std::string> reported_;
};

}  // namespace kelp
