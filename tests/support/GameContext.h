#pragma once
// The engine context the game's tests run in: the scratch assets first on the search path (so a
// test's own tables hide the build's), the build's assets behind them, the scrambled image kinds
// known, and a recording audio backend instead of the sound device.

#include <cstdio>
#include <memory>

#include "ScratchFolders.h"
#include "core/ScrambledImageKinds.h"
#include "engine/platform/Context.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace test_support {

/// Prepares `context` as above; the recording backend it installed, to read what was played.
inline kelp::RecordingAudioBackend* prepareGameContext(kelp::Context& context,
                                                       const ScratchFolders& folders) {
  auto search = kelp::FileUtils::defaultSearchPath();
  search.insert(search.begin(), folders.assets());
  context.files().setSearchPath(search);
  registerScrambledImageKinds(context.imageKinds());
  auto backend = std::make_unique<kelp::RecordingAudioBackend>();
  kelp::RecordingAudioBackend* recording = backend.get();
  context.setAudioBackend(std::move(backend));
  return recording;
}

/// How many times the effect numbered `id` ("music/NN.mp3") was asked to play.
inline int timesEffectPlayed(const kelp::RecordingAudioBackend& audio, int id) {
  char file[32];
  std::snprintf(file, sizeof file, "music/%02d.mp3", id);
  int played = 0;
  for (const kelp::AudioRequest& request : audio.requests()) {
    if (request.kind == kelp::AudioRequestKind::PlayEffect && request.file == file) ++played;
  }
  return played;
}

}  // namespace test_support
