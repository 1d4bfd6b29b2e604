#pragma once
// SDL2_mixer's functions, from the library loaded as the first sound device opens rather than with
// the program: the mixer links a dozen decoders and theirs (the MIDI synthesiser alone brings GLib,
// D-Bus and a sound server's client), which took 8 ms of every start to load and relocate before
// main ran.

#include <SDL_mixer.h>

#include <string>

namespace kelp {

/// The mixer's functions kelp plays through, named after SDL_mixer's without the prefix.
struct MixerLibrary {
  decltype(&Mix_Init) init;
  decltype(&Mix_Quit) quit;
  decltype(&Mix_OpenAudio) openAudio;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_HasMusicDecoder) hasMusicDecoder;
  decltype(&Mix_LoadWAV_RW) loadWavRw;
  decltype(&Mix_FreeChunk) freeChunk;
  decltype(&Mix_LoadMUS_RW) loadMusRw;
  decltype(&Mix_FreeMusic) freeMusic;
  decltype(&Mix_PlayMusic) playMusic;
  decltype(&Mix_HaltMusic) haltMusic;
  decltype(&Mix_PauseMusic) pauseMusic;
  decltype(&Mix_ResumeMusic) resumeMusic;
  decltype(&Mix_PausedMusic) pausedMusic;
  decltype(&Mix_PlayingMusic) playingMusic;
  decltype(&Mix_VolumeMusic) volumeMusic;
  decltype(&Mix_PlayChannelTimed) playChannelTimed;
  decltype(&Mix_HaltChannel) haltChannel;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_Volume) volume;

  /// Loads the library and finds its functions, once for the process (any thread may call, and
  /// later calls wait for the first); null when it cannot be loaded, `problem` then saying why. The
  /// library stays loaded to the process's end.
  static const MixerLibrary* load(std::string& problem);
  /// The library if load() has found it; null otherwise.
  static const MixerLibrary* loaded();
};

}  // namespace kelp
