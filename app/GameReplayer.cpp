/*
 * Feeds recorded events back by step count: beforeStep plays those that are due, and afterStep
 * advances the count and now and then returns a state hash. Each call must bracket one step of the
 * loop, or events land on the wrong step.
 */
#include "app/GameReplayer.h"

#include <utility>

#include "app/GameStateHash.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/Context.h"

GameReplayer::GameReplayer(Recording recording, std::function<void()> background,
                           std::function<void()> foreground)
    : recording_(std::move(recording)),
      background_(std::move(background)),
      foreground_(std::move(foreground)) {}

void GameReplayer::beforeStep() {
  // An event stamped 5 plays once five steps are done, before the sixth. Events sharing a stamp
  // play in recorded order.
  while (next_ < recording_.events.size() && recording_.events[next_].frame <= steps_)
    play(recording_.events[next_++]);
}

std::optional<std::uint64_t> GameReplayer::afterStep() {
  // The count rises first, so the first hash follows step 60.
  if (++steps_ % kHashFrames != 0) return std::nullopt;
  return GameStateHash::now();
}

void GameReplayer::play(const Recording::Event& event) {
  using Kind = Recording::Event::Kind;
  kelp::TouchDispatcher& touches = kelp::Context::current().touches();
  switch (event.kind) {
    case Kind::Began:
      return touches.touchBegan(event.id, event.at);
    case Kind::Moved:
      return touches.touchMoved(event.id, event.at);
    case Kind::Ended:
      return touches.touchEnded(event.id, event.at);
    case Kind::Cancelled:
      return touches.touchCancelled(event.id, event.at);
    case Kind::BackKey:
      return touches.dispatchBackKey();
    case Kind::Background:
      // As the shell goes to the background: the touches still down end first.
      touches.cancelAllTouches();
      if (background_) background_();
      return;
    case Kind::Foreground:
      if (foreground_) foreground_();
      return;
  }
}
