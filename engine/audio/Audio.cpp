/*
 * Forwards each sound request straight to the backend it owns, adding only the clamping and
 * remembering of the two volumes.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cassert>

namespace kelp {

namespace {
// Written so that NaN also lands on 0 rather than reaching the backend.
float clampVolume(float volume) {
  // 1.5 gives 1 and -0.2 gives 0; NaN fails the comparison and takes the 0 branch.
  return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}
}  // namespace

// The backend is told no volume here, so its own starting levels stand until a setter is called.
// The other methods dereference it without a check, so it must not be null.
Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  assert(backend_ && "Audio needs a backend");
}

void Audio::playMusic(const std::string& file, bool loop) {
  backend_->playMusic(file, loop);
}
void Audio::stopMusic() {
  backend_->stopMusic();
}
void Audio::pauseMusic() {
  backend_->pauseMusic();
}
void Audio::resumeMusic() {
  backend_->resumeMusic();
}
bool Audio::isMusicPlaying() const {
  return backend_->isMusicPlaying();
}

int Audio::playEffect(const std::string& file) {
  return backend_->playEffect(file);
}
void Audio::preloadEffect(const std::string& file) {
  backend_->preloadEffect(file);
}
void Audio::unloadEffect(const std::string& file) {
  backend_->unloadEffect(file);
}
void Audio::stopAllEffects() {
  backend_->stopAllEffects();
}
void Audio::pauseAllEffects() {
  backend_->pauseAllEffects();
}
void Audio::resumeAllEffects() {
  backend_->resumeAllEffects();
}

void Audio::setMusicVolume(float volume) {
  // The clamped value is kept, so the getter reports what the backend was given.
  musicVolume_ = clampVolume(volume);
  backend_->setMusicVolume(musicVolume_);
}

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace kelp
