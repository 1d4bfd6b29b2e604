/*
 * Plays sound through a page-side object, Module.kelpAudio, which the C++ methods reach by small
 * JavaScript functions. load() reads a file once and starts a decode in the background; a voice
 * made before the decode ends waits in its sound's list and is started from there. Paused, stopped
 * and ended are flags on the voice, so they hold even while it has no source node. Where the
 * browser has no Web Audio the object is never made, load() returns false and the other calls do
 * nothing.
 */
#include "engine/audio/WebAudioBackend.h"

#include <emscripten.h>

#include <cstdio>
#include <optional>

// The page's side: one AudioContext, a gain per kind of sound, the decoded buffers by file name and
// the voices that sound. A voice remembers where it stands so that a pause can resume it there.
// clang-format off
EM_JS(void, kelpAudioOpen, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) {
    console.error('kelp audio: this browser has no Web Audio; playing silently');
    // Module.kelpAudio stays unset here, so kelpAudioIsOpen returns 0 and load() refuses every
    // file.
    return;
  }
  const ctx = new Context();
  const audio = {
    ctx: ctx, sounds: new Map(), effects: new Map(), music: null, nextId: 1,
    musicGain: ctx.createGain(), effectsGain: ctx.createGain(),
  };
  audio.musicGain.connect(ctx.destination);
  audio.effectsGain.connect(ctx.destination);
  // Browsers start a page's sound suspended and let it run only from inside a user's gesture.
  const gestures = ['pointerdown', 'touchend', 'keydown'];
  const resume = () => {
    ctx.resume().then(() => {
      if (ctx.state === 'running') gestures.forEach((g) => window.removeEventListener(g, resume, true));
    });
  };
  gestures.forEach((g) => window.addEventListener(g, resume, true));
  audio.start = (voice) => {
    const sound = audio.sounds.get(voice.file);
    if (!sound || !sound.buffer || voice.paused || voice.stopped) return;
    const source = ctx.createBufferSource();
    source.buffer = sound.buffer;
    source.loop = voice.loop;
    source.connect(voice.gain);
    const offset = voice.offset % sound.buffer.duration;
    source.onended = () => {
      if (voice.source !== source) return;
      voice.source = null;
      voice.ended = true;
      if (voice.id) audio.effects.delete(voice.id);
    };
    source.start(0, offset);
    voice.startedAt = ctx.currentTime - offset;
    voice.source = source;
  };
  audio.halt = (voice) => {
    if (!voice.source) return;
    voice.source.onended = null;
    voice.source.stop();
    voice.source = null;
  };
  audio.pause = (voice) => {
    if (voice.paused || voice.ended) return;
    if (voice.source) voice.offset = ctx.currentTime - voice.startedAt;
    audio.halt(voice);
    voice.paused = true;
  };
  audio.resume = (voice) => {
    if (!voice.paused) return;
    voice.paused = false;
    audio.start(voice);
  };
  audio.stop = (voice) => {
    voice.stopped = true;
    audio.halt(voice);
  };
  audio.voice = (file, loop, gain, id) => {
    const voice = { file: file, loop: loop, gain: gain, id: id, offset: 0, startedAt: 0, source: null,
                    paused: false, stopped: false, ended: false };
    const sound = audio.sounds.get(file);
    if (sound.buffer) audio.start(voice);
    else sound.waiting.push(voice);
    return voice;
  };
  Module.kelpAudio = audio;
});

// The sound is registered before decoding starts, so voices can queue in `waiting`. When the
// decode ends, the identity check drops a result whose sound was forgotten or loaded anew in the
// meantime. A voice paused while waiting is skipped by audio.start and starts at its resume
// instead. A failed decode marks the waiting voices as ended, so such music no longer counts as
// playing.
EM_JS(void, kelpAudioLoad, (const char* name, const unsigned char* bytes, int size), {
  const audio = Module.kelpAudio;
  if (!audio) return;
  const file = UTF8ToString(name);
  const sound = { buffer: null, failed: false, waiting: [] };
  audio.sounds.set(file, sound);
  // decodeAudioData takes the buffer over, so it gets a copy of the wasm memory's bytes.
  const copy = HEAPU8.slice(bytes, bytes + size).buffer;
  audio.ctx.decodeAudioData(copy).then((buffer) => {
    if (audio.sounds.get(file) !== sound) return;
    sound.buffer = buffer;
    sound.waiting.forEach((voice) => audio.start(voice));
    sound.waiting = [];
  }, (error) => {
    sound.failed = true;
    sound.waiting.forEach((voice) => { voice.ended = true; if (voice.id) audio.effects.delete(voice.id); });
    sound.waiting = [];
    console.error('kelp audio: ' + file + ': cannot decode sound (' + error + ')');
  });
});

// A sound still being decoded counts as usable, because a voice can wait for it.
EM_JS(int, kelpAudioUsable, (const char* name), {
  const audio = Module.kelpAudio;
  const sound = audio && audio.sounds.get(UTF8ToString(name));
  return sound && !sound.failed ? 1 : 0;
});

// Only effect voices are stopped. Removing the sound's entry also makes a decode still under way
// discard its result.
EM_JS(void, kelpAudioForget, (const char* name), {
  const audio = Module.kelpAudio;
  if (!audio) return;
  const file = UTF8ToString(name);
  audio.effects.forEach((voice, id) => {
    if (voice.file !== file) return;
    audio.stop(voice);
    audio.effects.delete(id);
  });
  audio.sounds.delete(file);
});

// Call only after load() has returned true: audio.voice uses the sound's entry without testing
// that it exists. The id 0 marks a voice outside the effects map, so its end removes nothing
// there.
EM_JS(void, kelpAudioPlayMusic, (const char* name, int loop), {
  const audio = Module.kelpAudio;
  if (audio.music) audio.stop(audio.music);
  audio.music = audio.voice(UTF8ToString(name), loop !== 0, audio.musicGain, 0);
});

EM_JS(void, kelpAudioMusic, (int what), {
  const audio = Module.kelpAudio;
  if (!audio || !audio.music) return;
  if (what === 0) {
    audio.stop(audio.music);
    // With no music voice left, a later pause or resume returns early.
    audio.music = null;
  } else if (what === 1) {
    // The position is the clock minus startedAt: started at 10 s and paused at 14 s gives offset
    // 4.
    audio.pause(audio.music);
  } else {
    // A source node can be started only once, so resuming makes a new one at the saved offset,
    // taken modulo the duration: 14 s into a 6 s loop starts at 2.
    audio.resume(audio.music);
  }
});

EM_JS(int, kelpAudioMusicPlaying, (), {
  const audio = Module.kelpAudio;
  const music = audio && audio.music;
  return music && !music.paused && !music.stopped && !music.ended ? 1 : 0;
});

// Ids start at 1, which leaves 0 free for playEffect() to return when the file cannot be loaded.
EM_JS(int, kelpAudioPlayEffect, (const char* name), {
  const audio = Module.kelpAudio;
  const id = audio.nextId++;
  audio.effects.set(id, audio.voice(UTF8ToString(name), false, audio.effectsGain, id));
  return id;
});

// audio.stop detaches onended, the handler that would have removed each voice, so the map has to
// be cleared by hand. Paused voices stay in it for a later resume.
EM_JS(void, kelpAudioEffects, (int what), {
  const audio = Module.kelpAudio;
  if (!audio) return;
  audio.effects.forEach((voice) => {
    if (what === 0) audio.stop(voice);
    else if (what === 1) audio.pause(voice);
    else audio.resume(voice);
  });
  if (what === 0) audio.effects.clear();
});

// The gain node is shared by all voices of its kind, so those already sounding change too.
EM_JS(void, kelpAudioVolume, (int music, float volume), {
  const audio = Module.kelpAudio;
  if (audio) (music ? audio.musicGain : audio.effectsGain).gain.value = volume;
});

EM_JS(int, kelpAudioIsOpen, (), {
  return Module.kelpAudio ? 1 : 0;
});

// Setting the stopped flag also keeps voices that still wait for a decode from starting if it
// finishes after the close.
EM_JS(void, kelpAudioClose, (), {
  const audio = Module.kelpAudio;
  if (!audio) return;
  if (audio.music) audio.stop(audio.music);
  audio.effects.forEach((voice) => audio.stop(voice));
  audio.ctx.close();
  delete Module.kelpAudio;
});
// clang-format on

namespace kelp {

namespace {
// The JavaScript above cannot see these names and compares plain numbers, so change both together.
enum Command { kStop = 0, kPause = 1, kResume = 2 };
}

WebAudioBackend::WebAudioBackend(const FileUtils& files) : files_(files) {
  kelpAudioOpen();
}

WebAudioBackend::~WebAudioBackend() {
  kelpAudioClose();
}

void WebAudioBackend::reportOnce(const std::string& file, const std::string& problem) {
  // insert() reports true only for a new name, so a file gets one message per backend, even if its
  // problem changes later.
  if (reported_.insert(file).second)
    std::fprintf(stderr, "kelp audio: %s: %s\n", file.c_str(), problem.c_str());
}

bool WebAudioBackend::load(const std::string& file) {
  if (!kelpAudioIsOpen()) return false;
  // A file whose decode failed stays in loaded_, so it gives false here without being read again
  // until unloadEffect() removes it.
  if (loaded_.count(file)) return kelpAudioUsable(file.c_str()) != 0;
  std::optional<Bytes> bytes = files_.getFileData(file);
  if (!bytes || bytes->empty()) {
    reportOnce(file, bytes ? "sound file is empty" : "sound file not found");
    return false;
  }
  // Marked only once there are bytes to hand over, so a missing or empty file is looked up again
  // at the next call.
  loaded_.insert(file);
  kelpAudioLoad(file.c_str(), bytes->data(), static_cast<int>(bytes->size()));
  return true;
}

void WebAudioBackend::playMusic(const std::string& file, bool loop) {
  // Stopping first means that a file which cannot be loaded leaves silence, not the previous
  // music.
  stopMusic();
  if (load(file)) kelpAudioPlayMusic(file.c_str(), loop ? 1 : 0);
}

void WebAudioBackend::stopMusic() {
  kelpAudioMusic(kStop);
}

void WebAudioBackend::pauseMusic() {
  kelpAudioMusic(kPause);
}

void WebAudioBackend::resumeMusic() {
  kelpAudioMusic(kResume);
}

bool WebAudioBackend::isMusicPlaying() const {
  return kelpAudioMusicPlaying() != 0;
}

int WebAudioBackend::playEffect(const std::string& file) {
  return load(file) ? kelpAudioPlayEffect(file.c_str()) : 0;
}

void WebAudioBackend::preloadEffect(const std::string& file) {
  load(file);
}

void WebAudioBackend::unloadEffect(const std::string& file) {
  if (loaded_.erase(file)) kelpAudioForget(file.c_str());
}

void WebAudioBackend::stopAllEffects() {
  kelpAudioEffects(kStop);
}

void WebAudioBackend::pauseAllEffects() {
  kelpAudioEffects(kPause);
}

void WebAudioBackend::resumeAllEffects() {
  kelpAudioEffects(kResume);
}

void WebAudioBackend::setMusicVolume(float volume) {
  kelpAudioVolume(1, volume);
}

void WebAudioBackend::setEffectsVolume(float volume) {
  kelpAudioVolume(0, volume);
}

}  // namespace kelp
