/*
 * Stamps each touch dispatcher input with the number of steps finished so far and appends it to
 * the recording.
 */
#include "app/GameRecorder.h"

#include <utility>

#include "engine/platform/Context.h"

GameRecorder::GameRecorder(Recording start) : recording_(std::move(start)) {}

GameRecorder::~GameRecorder() {
  // The tap captures this recorder, so it must not outlive it; the context may already be gone.
  if (attached_ && kelp::Context::exists()) kelp::Context::current().touches().setInputTap(nullptr);
}

void GameRecorder::attach() {
  attached_ = true;
  kelp::Context::current().touches().setInputTap(
      [this](kelp::TouchDispatcher::Input input, int id, kelp::Vec2 at) {
        note(Recording::kindOf(input), id, at);
      });
}

void GameRecorder::note(Recording::Event::Kind kind, int id, kelp::Vec2 at) {
  recording_.events.push_back({steps_, kind, id, at});
}

Recording GameRecorder::finish() {
  recording_.frames = steps_;
  return recording_;
}
