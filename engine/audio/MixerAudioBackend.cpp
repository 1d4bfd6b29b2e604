#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/audio/MixerLibrary.h"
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

// Chunks and music exist only once the library was found.
void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  MixerLibrary::loaded()->freeChunk(chunk);
}
void MixerAudioBackend::MusicDeleter::operator()(_Mix_Music* music) const {
  MixerLibrary::loaded()->freeMusic(music);
}

MixerAudioBackend::MixerAudioBackend(const FileUtils& files, WorkerPool* workers)
    : files_(files), workers_(workers) {
  if (!workers_) {
    openDevice();
    return;
  }
  // Loading the mixer and opening the device take milliseconds, and without a sound server SDL
  // tries one first for a tenth of a second: the launch builds and shows its first scene meanwhile.
  opening_ = true;
  opened_ = std::async(std::launch::async, [this] {
              openDevice();
              std::optional<MusicRequest> music;
              {
                std::lock_guard<std::mutex> lock(handover_);
                opening_ = false;
                music = std::move(pendingMusic_);
              }
              // Every other request waits for this thread's end, so the music starts before them.
              if (music && open_) startMusic(music->file, music->loop);
              forgetThreadState();
              return open_;
            }).share();
}

MixerAudioBackend::~MixerAudioBackend() {
  closeDevice();
}

void MixerAudioBackend::awaitDevice() const {
  if (opened_.valid()) opened_.wait();
}

bool MixerAudioBackend::knownClosed() const {
  if (opened_.valid() && opened_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  return !open_;
}

bool MixerAudioBackend::isSilent() const {
  awaitDevice();
  return !open_;
}

void MixerAudioBackend::openDevice() {
  std::string problem;
  mix_ = MixerLibrary::load(problem);
  if (!mix_) {
    std::fprintf(stderr, "kelp audio: SDL_mixer cannot be loaded (%s); playing silently\n", problem.c_str());
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "kelp audio: no audio device (%s); playing silently\n", SDL_GetError());
    return;
  }
  int decoders = mix_->init(MIX_INIT_MP3);
  if (mix_->openAudio(kFrequency, MIX_DEFAULT_FORMAT, kStereo, bufferFrames()) != 0) {
    std::fprintf(stderr, "kelp audio: no audio device (%s); playing silently\n", Mix_GetError());
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  mix_->allocateChannels(kChannels);
  if (!(decoders & MIX_INIT_MP3) || !mix_->hasMusicDecoder("MP3")) {
    std::fprintf(stderr, "kelp audio: SDL_mixer has no MP3 decoder; MP3 sounds will not play\n");
  }
}

void MixerAudioBackend::silence() {
  mix_->haltChannel(-1);
  haltMusic();
  // Decoding needs the open device; what it made is freed with the rest.
  for (auto& [file, decoding] : decoding_) decoding.wait();
  decoding_.clear();
  chunks_.clear();
}

void MixerAudioBackend::beginClose() {
  awaitDevice();
  if (!open_ || !workers_) return;
  silence();
  open_ = false;
  // Only the mixer's own closing goes to the worker; SDL's subsystems are shut on this thread.
  closing_ = workers_->submit([mix = mix_] {
    mix->closeAudio();
    forgetThreadState();
  });
}

void MixerAudioBackend::closeDevice() {
  awaitDevice();
  if (open_) {
    silence();
    mix_->closeAudio();
    open_ = false;
  } else if (closing_.valid()) {
    closing_.wait();
  } else {
    return;
  }
  mix_->quit();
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
  loaded.chunk.reset(MixerLibrary::loaded()->loadWavRw(
      SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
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
  {
    std::lock_guard<std::mutex> lock(handover_);
    if (opening_) {
      pendingMusic_ = MusicRequest{file, loop};
      return;
    }
  }
  awaitDevice();
  if (open_) startMusic(file, loop);
}

void MixerAudioBackend::startMusic(const std::string& file, bool loop) {
  haltMusic();
  std::string problem;
  std::optional<Bytes> bytes = readSound(files_, file, problem);
  if (!bytes) {
    reportOnce(file, problem);
    return;
  }
  musicBytes_ = std::move(*bytes);
  SDL_RWops* source = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
  music_.reset(mix_->loadMusRw(source, 1));
  if (!music_) {
    reportOnce(file, std::string("cannot decode music: ") + Mix_GetError());
    return;
  }
  // -1 repeats inside the decoder's stream, which is what keeps the loop free of a gap.
  if (mix_->playMusic(music_.get(), loop ? -1 : 0) != 0) {
    reportOnce(file, std::string("cannot play music: ") + Mix_GetError());
  }
}

void MixerAudioBackend::stopMusic() {
  awaitDevice();
  if (open_) haltMusic();
}

void MixerAudioBackend::haltMusic() {
  mix_->haltMusic();
  music_.reset();
  musicBytes_ = Bytes();
}

void MixerAudioBackend::pauseMusic() {
  awaitDevice();
  if (open_) mix_->pauseMusic();
}

void MixerAudioBackend::resumeMusic() {
  awaitDevice();
  if (open_) mix_->resumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
  awaitDevice();
  return open_ && mix_->playingMusic() && !mix_->pausedMusic();
}

int MixerAudioBackend::playEffect(const std::string& file) {
  awaitDevice();
  if (!open_) return 0;
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return 0;
  int channel = mix_->playChannelTimed(-1, chunk, 0, -1);
  return channel < 0 ? 0 : channel + 1;
}

void MixerAudioBackend::preloadEffect(const std::string& file) {
  if (knownClosed() || chunks_.count(file) || decoding_.count(file)) return;
  if (!workers_) {
    chunkFor(file);
    return;
  }
  // The launch goes on while the device opens: the worker waits for it, since decoding needs it.
  decoding_[file] = workers_->submit([&files = files_, file, opened = opened_] {
    LoadedChunk loaded;
    if (opened.get()) loaded = loadChunk(files, file);
    forgetThreadState();
    return loaded;
  });
}

void MixerAudioBackend::unloadEffect(const std::string& file) {
  awaitDevice();
  if (!open_) return;
  if (auto decoding = decoding_.find(file); decoding != decoding_.end()) {
    decoding->second.wait();
    decoding_.erase(decoding);
  }
  // Mix_FreeChunk halts every channel still playing the chunk before freeing it.
  chunks_.erase(file);
}

void MixerAudioBackend::stopAllEffects() {
  awaitDevice();
  if (open_) mix_->haltChannel(-1);
}

void MixerAudioBackend::pauseAllEffects() {
  awaitDevice();
  if (open_) mix_->pause(-1);
}

void MixerAudioBackend::resumeAllEffects() {
  awaitDevice();
  if (open_) mix_->resume(-1);
}

void MixerAudioBackend::setMusicVolume(float volume) {
  awaitDevice();
  if (open_) mix_->volumeMusic(mixerVolume(volume));
}

void MixerAudioBackend::setEffectsVolume(float volume) {
  awaitDevice();
  if (open_) mix_->volume(-1, mixerVolume(volume));
}

}  // namespace kelp
