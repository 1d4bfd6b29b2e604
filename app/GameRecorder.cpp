#include "app/GameRecorder.h"

#include <utility>

#include "engine/platform/Context.h"
#include "engine/scene/Director.h"

GameRecorder::GameRecorder(Recording start) : recording_(std::move(start)) {}

GameRecorder::~GameRecorder() {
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
  recording_.events.push_back({kelp::Context::current().director().getTotalFrames(), kind, id, at});
}

Recording GameRecorder::finish() {
  recording_.frames = kelp::Context::current().director().getTotalFrames();
  return recording_;
}
