#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/base/WorkerPool.h"

namespace kelp {

namespace {

constexpr int kFrequency = 44100;
constexpr int kStereo = 2;
// 8.7 ms a buffer: a shot sounds with the tap that fired it, and closing the device, for which SDL
// lets two buffers drain, takes 16 ms rather than 22, which the program's exit waits for. Under a
// heavily loaded CPU a sound server starved a 256-frame stream into gaps many times a minute; this
// size kept up as well as 512 did.
constexpr int kChunkFrames = 384;
// SDL's silent driver, on a machine with no sound device, takes only powers of two and would round
// 384 up to 512, which it then lets drain for 22 ms as it closes. Nothing is heard through it, so
// it gets the power of two below.
constexpr int kSilentDriverFrames = 256;
// Shots, nets and coins overlap far beyond SDL_mixer's default of 8 channels.
constexpr int kChannels = 32;

// SDL keeps per-thread state (its error text) for the threads it did not make itself until told;
// a worker's jobs tell it when they are done with SDL.
void forgetThreadState() {
  SDL_TLSCleanup();
}

int bufferFrames() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && std::strcmp(driver, "dummy") == 0 ? kSilentDriverFrames : kChunkFrames;
}

int mixerVolume(float volume) {
  return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}
void MixerAudioBackend::MusicDeleter::operator()(_Mix_Music* music) const {
  Mix_FreeMusic(music);
}

MixerAudioBackend::MixerAudioBackend(const FileUtils& files, WorkerPool* workers)
    : files_(files), workers_(workers) {
  openDevice();
}

MixerAudioBackend::~MixerAudioBackend() {
  closeDevice();
}

void MixerAudioBackend::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "kelp audio: no audio device (%s); playing silently\n", SDL_GetError());
    return;
  }
  int decoders = Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kStereo, bufferFrames()) != 0) {
    std::fprintf(stderr, "kelp audio: no audio device (%s); playing silently\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  if (!(decoders & MIX_INIT_MP3) || !Mix_HasMusicDecoder("MP3")) {
    std::fprintf(stderr, "kelp audio: SDL_mixer has no MP3 decoder; MP3 sounds will not play\n");
  }
}

void MixerAudioBackend::silence() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  music_.reset();
  // Decoding needs the open device; what it made is freed with the rest.
  for (auto& [file, decoding] : decoding_) decoding.wait();
  decoding_.clear();
  chunks_.clear();
}

void MixerAudioBackend::beginClose() {
  if (!open_ || !workers_) return;
  silence();
  open_ = false;
  // Only the mixer's own closing goes to the worker; SDL's subsystems are shut on this thread.
  closing_ = workers_->submit([] {
    Mix_CloseAudio();
    forgetThreadState();
  });
}

void MixerAudioBackend::closeDevice() {
  if (open_) {
    silence();
    Mix_CloseAudio();
    open_ = false;
  } else if (closing_.valid()) {
    closing_.get();
  } else {
    return;
  }
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::reportOnce(const std::string& file, const std::string& problem) {
  if (reported_.insert(file).second)
    std::fprintf(stderr, "kelp audio: %s: %s\n", file.c_str(), problem.c_str());
}

std::optional<Bytes> MixerAudioBackend::readSound(const FileUtils& files, const std::string& file,
                                                  std::string& problem) {
  std::optional<Bytes> bytes = files.getFileData(file);
  if (!bytes) {
    problem = "sound file not found";
  } else if (bytes->empty()) {
    problem = "sound file is empty";
    bytes.reset();
  }
  return bytes;
}

MixerAudioBackend::LoadedChunk MixerAudioBackend::loadChunk(const FileUtils& files, const std::string& file) {
  LoadedChunk loaded;
  std::optional<Bytes> bytes = readSound(files, file, loaded.problem);
  if (!bytes) return loaded;
  // Effects are decoded whole on load, so the bytes may go once Mix_LoadWAV_RW returns.
  loaded.chunk.reset(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
  if (!loaded.chunk) loaded.problem = std::string("cannot decode sound: ") + Mix_GetError();
  return loaded;
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& file) {
  if (auto found = chunks_.find(file); found != chunks_.end()) return found->second.get();
  LoadedChunk loaded;
  if (auto decoding = decoding_.find(file); decoding != decoding_.end()) {
    loaded = decoding->second.get();
    decoding_.erase(decoding);
  } else {
    loaded = loadChunk(files_, file);
  }
  // A null chunk remembers a file that could not be loaded, so the disk isn't asked again.
  if (!loaded.problem.empty()) reportOnce(file, loaded.problem);
  return (chunks_[file] = std::move(loaded.chunk)).get();
}

void MixerAudioBackend::playMusic(const std::string& file, bool loop) {
  if (!open_) return;
  stopMusic();
  std::string problem;
  std::optional<Bytes> bytes = readSound(files_, file, problem);
  if (!bytes) {
    reportOnce(file, problem);
    return;
  }
  musicBytes_ = std::move(*bytes);
  SDL_RWops* source = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
  music_.reset(Mix_LoadMUS_RW(source, 1));
  if (!music_) {
    reportOnce(file, std::string("cannot decode music: ") + Mix_GetError());
    return;
  }
  // -1 repeats inside the decoder's stream, which is what keeps the loop free of a gap.
  if (Mix_PlayMusic(music_.get(), loop ? -1 : 0) != 0) {
    reportOnce(file, std::string("cannot play music: ") + Mix_GetError());
  }
}

void MixerAudioBackend::stopMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  music_.reset();
  musicBytes_.clear();
}

void MixerAudioBackend::pauseMusic() {
  if (open_) Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
  if (open_) Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
  return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

int MixerAudioBackend::playEffect(const std::string& file) {
  if (!open_) return 0;
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  return channel < 0 ? 0 : channel + 1;
}

void MixerAudioBackend::preloadEffect(const std::string& file) {
  if (!open_ || chunks_.count(file) || decoding_.count(file)) return;
  if (!workers_) {
    chunkFor(file);
    return;
  }
  decoding_[file] = workers_->submit([&files = files_, file] {
    LoadedChunk loaded = loadChunk(files, file);
    forgetThreadState();
    return loaded;
  });
}

void MixerAudioBackend::unloadEffect(const std::string& file) {
  if (!open_) return;
  if (auto decoding = decoding_.find(file); decoding != decoding_.end()) {
    decoding->second.wait();
    decoding_.erase(decoding);
  }
  // Mix_FreeChunk halts every channel still playing the chunk before freeing it.
  chunks_.erase(file);
}

void MixerAudioBackend::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void MixerAudioBackend::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void MixerAudioBackend::setMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

void MixerAudioBackend::setEffectsVolume(float volume) {
  if (open_) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace kelp
