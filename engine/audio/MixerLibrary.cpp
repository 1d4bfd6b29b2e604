/*
 * Opens the SDL_mixer shared library at run time and fills one process-wide table with its
 * functions. The first load() does the work under a once flag, and later calls get the same table
 * or the same error text. The table is published through an atomic pointer only when every
 * function was found, so loaded() never hands out a half-filled one.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace kelp {

namespace {

std::once_flag g_loadOnce;
MixerLibrary g_library;
std::string g_problem;
// Atomic because loaded() reads it without passing through the once flag.
std::atomic<const MixerLibrary*> g_loaded = nullptr;

// The pointer's type comes from the table's field, so the name asked for must be the function that
// field was declared from.
template <typename Function>
bool find(void* object, const char* name, Function& function, std::string& problem) {
  void* address = dlsym(object, name);
  if (!address) {
    problem = std::string(KELP_MIXER_LIBRARY " has no ") + name;
    return false;
  }
  function = reinterpret_cast<Function>(address);
  return true;
}

// The chain stops at the first missing name, which is the one the problem text reports.
bool findAll(void* object, MixerLibrary& mix, std::string& problem) {
  return find(object, "Mix_Init", mix.init, problem) && find(object, "Mix_Quit", mix.quit, problem) &&
         find(object, "Mix_OpenAudio", mix.openAudio, problem) &&
         find(object, "Mix_CloseAudio", mix.closeAudio, problem) &&
         find(object, "Mix_AllocateChannels", mix.allocateChannels, problem) &&
         find(object, "Mix_HasMusicDecoder", mix.hasMusicDecoder, problem) &&
         find(object, "Mix_LoadWAV_RW", mix.loadWavRw, problem) &&
         find(object, "Mix_FreeChunk", mix.freeChunk, problem) &&
         find(object, "Mix_LoadMUS_RW", mix.loadMusRw, problem) &&
         find(object, "Mix_FreeMusic", mix.freeMusic, problem) &&
         find(object, "Mix_PlayMusic", mix.playMusic, problem) &&
         find(object, "Mix_HaltMusic", mix.haltMusic, problem) &&
         find(object, "Mix_PauseMusic", mix.pauseMusic, problem) &&
         find(object, "Mix_ResumeMusic", mix.resumeMusic, problem) &&
         find(object, "Mix_PausedMusic", mix.pausedMusic, problem) &&
         find(object, "Mix_PlayingMusic", mix.playingMusic, problem) &&
         find(object, "Mix_VolumeMusic", mix.volumeMusic, problem) &&
         find(object, "Mix_PlayChannelTimed", mix.playChannelTimed, problem) &&
         find(object, "Mix_HaltChannel", mix.haltChannel, problem) &&
         find(object, "Mix_Pause", mix.pause, problem) && find(object, "Mix_Resume", mix.resume, problem) &&
         find(object, "Mix_Volume", mix.volume, problem);
}

void loadOnce() {
  // Lazily bound: what it calls is found as it first calls it, not all of it while it loads.
  void* object = dlopen(KELP_MIXER_LIBRARY, RTLD_LAZY | RTLD_LOCAL);
  if (!object) {
    // Copied at once, since the text belongs to the loader and a later dl call may replace it.
    g_problem = dlerror();
    return;
  }
  // Never unloaded: its decoders' threads and caches live as long as the process.
  if (findAll(object, g_library, g_problem)) g_loaded = &g_library;
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& problem) {
  // A failed attempt also counts as done: loadOnce returns normally, so the library is not tried
  // again.
  std::call_once(g_loadOnce, loadOnce);
  if (!g_loaded) problem = g_problem;
  return g_loaded;
}

const MixerLibrary* MixerLibrary::loaded() {
  return g_loaded;
}

}  // namespace kelp
