/*
 * Each call becomes one entry in the request list through record(), so the list keeps the order of
 * the calls. The music calls also move two flags, from which isMusicPlaying() gets its answer, and
 * no file is ever opened. Clearing the list leaves the flags and the effect counter as they are.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace kelp {

void RecordingAudioBackend::record(AudioRequestKind kind, const std::string& file, bool loop, float volume) {
  requests_.push_back({kind, file, loop, volume});
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
  record(AudioRequestKind::PlayMusic, file, loop);
  musicStarted_ = true;
  musicPaused_ = false;
}

void RecordingAudioBackend::stopMusic() {
  record(AudioRequestKind::StopMusic);
  musicStarted_ = false;
  musicPaused_ = false;
}

void RecordingAudioBackend::pauseMusic() {
  record(AudioRequestKind::PauseMusic);
  // With no music started the flag stays false, though the request is still recorded.
  musicPaused_ = musicStarted_;
}

void RecordingAudioBackend::resumeMusic() {
  record(AudioRequestKind::ResumeMusic);
  musicPaused_ = false;
}

int RecordingAudioBackend::playEffect(const std::string& file) {
  record(AudioRequestKind::PlayEffect, file);
  // The counter steps before it is returned, so the first effect gets 1.
  return ++lastEffectId_;
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
  record(AudioRequestKind::PreloadEffect, file);
}
void RecordingAudioBackend::unloadEffect(const std::string& file) {
  record(AudioRequestKind::UnloadEffect, file);
}
void RecordingAudioBackend::stopAllEffects() {
  record(AudioRequestKind::StopAllEffects);
}
void RecordingAudioBackend::pauseAllEffects() {
  record(AudioRequestKind::PauseAllEffects);
}
void RecordingAudioBackend::resumeAllEffects() {
  record(AudioRequestKind::ResumeAllEffects);
}

void RecordingAudioBackend::setMusicVolume(float volume) {
  record(AudioRequestKind::SetMusicVolume, {}, false, volume);
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
  record(AudioRequestKind::SetEffectsVolume, {}, false, volume);
}

}  // namespace kelp
