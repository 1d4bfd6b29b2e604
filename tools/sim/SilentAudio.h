#pragma once
// A sound output that plays nothing and keeps nothing: a simulated game plays for hours.

#include <string>

#include "engine/audio/AudioBackend.h"

class SilentAudio : public kelp::AudioBackend {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  bool isMusicPlaying() const override { return false; }
  int playEffect(const std::string&) override { return 0; }
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void setMusicVolume(float) override {}
  void setEffectsVolume(float) override {}
};
