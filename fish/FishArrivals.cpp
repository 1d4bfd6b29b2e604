/*
 * Decides when fish arrive in groups: random formations, configured tides, and waves of circling
 * fish that take turns with the tides. Two clocks advanced by countTime start them, and a running
 * tide holds back both. Members with a delay wait in lists that are counted down by dt, then go to
 * the controller to be shown. A formation stays in runningGroups_ until countDownFormation has
 * accounted for its members, and only then can the timer start another. A tide ends once its last
 * fish is launched, not when the fish are gone.
 */
#include "fish/FishArrivals.h"

#include <stdlib.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "core/CellNumbers.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/TableRow.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "fish/FishGroup.h"
#include "fish/SpawnDraws.h"

namespace {

constexpr kelp::Point kCircleCentre{568, 320};
constexpr float kInnerRadius = 136.32f;
constexpr float kOuterRadius = 568;
constexpr const char* kTideTableFile = "config/fishTide.csv";

std::vector<int> splitCell(const std::string& cell) {
  std::vector<int> values;
  Common::StringSplit(cell, values, '_');
  return values;
}

}  // namespace

FishArrivals::FishArrivals(FishControler& controller) : controller_(controller) {}

void FishArrivals::readGroupRows() {
  if (!groupRows_.empty()) return;
  const CSVTable table = ConfigInfo::getInstance()->getFishGroupConfig();
  for (size_t row = 0; row < table.size(); ++row) {
    groupRows_.push_back(std::make_unique<FishGroupData>(FishGroupData::fromRow(table, row)));
  }
}

void FishArrivals::countTime(float dt) {
  groupTimer_ += dt;
  tideTimer_ += dt;
}

void FishArrivals::launchFormationWhenDue(bool room) {
  if (groupTimer_ < kFormationSeconds || tideRunning()) return;
  // Reset even when nothing can be launched, so a refused formation waits a whole new interval.
  // During a tide the clock is left running, so one may fall due straight afterwards.
  groupTimer_ = 0;
  if (runningGroups_.empty() && room) launchRandomFormation();
}

void FishArrivals::runCycleWhenDue() {
  if (tideRunning()) return;
  // After an upgrade the tide is due at whichever limit is reached first, counted from
  // showTideForUpgrade, which zeroes the clock.
  if (tideTimer_ < kCycleSeconds && !(upgradeTide_ && tideTimer_ >= kUpgradeCycleSeconds)) return;
  tideTimer_ = 0;
  upgradeTide_ = false;
  showTide();
}

// --- Formations ---

void FishArrivals::launchRandomFormation() {
  if (groupRows_.empty()) return;
  // The draw must stay below 1, or the index would run past the end: with 5 rows, 0.5 gives 2.5,
  // cut to row 2.
  const FishGroupData& row =
      *groupRows_[static_cast<size_t>(SpawnDraws::uniform() * static_cast<double>(groupRows_.size()))];
  if (row.paths.empty()) return;
  const int path =
      row.paths[static_cast<size_t>(SpawnDraws::uniform() * static_cast<double>(row.paths.size()))];
  // The index is one lower than the table's number: group 1 is index 0.
  addGroupFish(row.groupNumber - 1, static_cast<float>(row.speed), path, false);
}

void FishArrivals::addGroupFish(int index, float speed, int path, bool reversed) {
  if (runningGroups_.count(index)) return;
  if (path == -1) controller_.getRandomPathValue(path, reversed);
  const _Group* group = FishGroup::getInstance()->getGroup(index);
  // A formation without members would never finish and so hold back every later one.
  if (!group || group->memberCount == 0 || !controller_.pathExists(path, false)) return;
  // Entered before any fish is made, because a member that fails to appear is counted down at once
  // and must find its formation here.
  runningGroups_[index] = _RunFishGroup{group->memberCount, path, speed};
  const auto members = std::span(group->members).first(static_cast<size_t>(group->memberCount));
  const bool delayed =
      std::any_of(members.begin(), members.end(), [](const _GroupFish& m) { return m.delay > 0; });
  if (delayed) {
    addDelayGroup(index, path, reversed);
  } else {
    addLineupGroup(index, path, reversed);
  }
}

void FishArrivals::addLineupGroup(int index, int path, bool reversed) {
  const _Group* group = FishGroup::getInstance()->getGroup(index);
  if (!group) return;
  // Two passes are needed: runPath takes the extent of the whole line-up, known only when the last
  // member has been created. The Refs hold the fish until then.
  std::vector<std::pair<kelp::Ref<Fish>, const _GroupFish*>> created;
  float minX = 0, maxX = 0, lead = 0, tail = 0;
  for (int i = 0; i < group->memberCount; ++i) {
    const _GroupFish& member = group->members[static_cast<size_t>(i)];
    Fish* fish = Fish::createWithType(member.type, 0, 0);
    if (!fish) {
      countDownFormation(index);
      continue;
    }
    fish->setPathType(path);
    controller_.giveDeadCoins(fish);
    fish->setGroupId(index);
    // Only the later formations may hold a shark, whose frame is not on the fish sheet.
    if (index > 17) {
      controller_.getParent()->addChild(fish->getSprite());
    } else {
      controller_.getFishBatchNode()->addChild(fish->getSprite());
    }
    controller_.getFishes()->addObject(fish);
    const float half = fish->getSprite()->getContentSize().height / 2;
    // Members at x = 0, 80 and -60, each with a half height of 20, give maxX 80 with lead 20 and
    // minX -60 with tail 20, so every runPath below gets 20 and 160.
    if (created.empty()) {
      minX = maxX = member.x;
      lead = tail = 0;
    } else if (member.x < minX) {
      minX = member.x;
      tail = half;
    } else if (member.x > maxX) {
      maxX = member.x;
      lead = half;
    }
    created.emplace_back(fish, &member);
  }
  // The whole line-up enters and leaves together: pushed out by its lead and by its whole length.
  for (const auto& [fish, member] : created) {
    controller_.runPath(fish.get(), path, lead, (maxX - minX) + tail, kelp::Point(member->x, member->y),
                        reversed);
  }
}

void FishArrivals::addDelayGroup(int index, int path, bool reversed) {
  const _Group* group = FishGroup::getInstance()->getGroup(index);
  if (!group) return;
  for (int i = 0; i < group->memberCount; ++i) {
    const _GroupFish& member = group->members[static_cast<size_t>(i)];
    const kelp::Point offset(member.x, member.y);
    if (member.delay > 0) {
      delayList_.push_back(
          std::make_unique<_DelayFish>(_DelayFish{member.type, member.delay, offset, path, reversed, index}));
    } else if (!controller_.showSingleFish(member.type, offset, path, reversed, index, false, false, false)) {
      countDownFormation(index);
    }
  }
}

void FishArrivals::launchDueDelayFish(float dt) {
  for (size_t i = 0; i < delayList_.size();) {
    _DelayFish& waiting = *delayList_[i];
    waiting.delay -= dt;
    // A delay of exactly 0 waits one more step: 0.5 with steps of 0.25 goes 0.25, 0, -0.25 and
    // launches on the third.
    if (waiting.delay >= 0) {
      ++i;
      continue;
    }
    // Erasing shifts the next entry into slot i, so i does not advance. The reference `waiting` is
    // no longer usable after that, hence the separate owner.
    const std::unique_ptr<_DelayFish> due = std::move(delayList_[i]);
    delayList_.erase(delayList_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!controller_.showSingleFish(due->fishType, due->offset, due->pathType, due->reversed, due->groupId,
                                    false, false, false)) {
      countDownFormation(due->groupId);
    }
  }
}

void FishArrivals::countDownFormation(int groupId) {
  auto group = runningGroups_.find(groupId);
  if (group == runningGroups_.end()) return;
  if (--group->second.remainingMembers <= 0) runningGroups_.erase(group);
}

float FishArrivals::formationSpeed(int groupId) const {
  auto group = runningGroups_.find(groupId);
  return group != runningGroups_.end() ? group->second.speed : 1.0f;
}

// --- Tides ---

void FishArrivals::loadTideConfig() {
  if (!tideTable_.empty()) return;
  tideTable_ = tidesFromTable(ConfigInfo::getInstance()->getFishTideConfig());
}

std::map<int, std::unique_ptr<_GroupTideList>> FishArrivals::tidesFromTable(const CSVTable& table) {
  std::map<int, std::unique_ptr<_GroupTideList>> tides;
  for (size_t row = 0; row < table.size(); ++row) {
    auto cell = [&](size_t col) -> const std::string& {
      return requireCell(table, kTideTableFile, row, col);
    };
    cell(5);
    const int id = cellToInt(cell(1));
    const std::vector<int> formations = splitCell(cell(2));
    const std::vector<int> paths = splitCell(cell(3));
    const std::vector<int> directions = splitCell(cell(5));
    // A row whose lists do not cover every formation is left out: its tide launches nothing.
    if (paths.size() < formations.size() || directions.size() < formations.size()) continue;
    if (splitCell(cell(4)).size() < formations.size()) continue;
    auto tide = std::make_unique<_GroupTideList>();
    tide->tideId = id;
    for (size_t k = 0; k < formations.size(); ++k) {
      auto group = std::make_unique<_TideGroup>();
      group->formationIndex = formations[k];
      group->pathType = paths[k];
      // Formations 3_4 with paths 7_8 and directions 1_0 give formation 3 reversed on path 7 and
      // formation 4 forward on path 8.
      group->reversed = directions[k] == 1;
      tide->tideGroups.push_back(std::move(group));
    }
    // emplace keeps the first row of an id; a later duplicate is dropped.
    tides.emplace(id, std::move(tide));
  }
  return tides;
}

void FishArrivals::showTide() {
  if (nextTide_ == 0) {
    addCircleFish();
  } else {
    addTideGroup(nextTide_);
  }
  // The turn runs 0, 1, 2, 3, 0, with circling fish at 0 and the tide of that id otherwise. An id
  // missing from the table still uses up its turn.
  nextTide_ = nextTide_ == 3 ? 0 : nextTide_ + 1;
}

void FishArrivals::showTideForUpgrade() {
  upgradeTide_ = true;
  tideTimer_ = 0;
}

void FishArrivals::addTideGroup(int id) {
  auto configured = tideTable_.find(id);
  if (configured == tideTable_.end()) return;
  removeCurrentRunTide();
  // A working copy, because runTide counts the delays down and empties the lists, while tideTable_
  // must serve the same tide again later.
  runningTide_ = std::make_unique<_GroupTideList>();
  runningTide_->tideId = id;
  for (const std::unique_ptr<_TideGroup>& tideGroup : configured->second->tideGroups) {
    const _Group* formation = FishGroup::getInstance()->getGroup(tideGroup->formationIndex, true);
    if (!formation) continue;
    auto running = std::make_unique<_TideGroup>();
    running->formationIndex = tideGroup->formationIndex;
    running->pathType = tideGroup->pathType;
    running->reversed = tideGroup->reversed;
    for (int i = 0; i < formation->memberCount; ++i) {
      const _GroupFish& member = formation->members[static_cast<size_t>(i)];
      // Only members with a positive delay are queued here; a formation with none leaves an empty
      // list, which runTide counts as finished.
      if (member.delay <= 0) continue;
      running->pendingFish.push_back(
          std::make_unique<_DelayFish>(_DelayFish{member.type, member.delay, kelp::Point(member.x, member.y),
                                                  tideGroup->pathType, tideGroup->reversed, -1}));
    }
    runningTide_->tideGroups.push_back(std::move(running));
  }
}

void FishArrivals::runTide(float dt) {
  if (!runningTide_) return;
  size_t remaining = runningTide_->tideGroups.size();
  for (const std::unique_ptr<_TideGroup>& group : runningTide_->tideGroups) {
    auto& pending = group->pendingFish;
    // Tested before launching, so a list emptied in this call counts as finished only in the next
    // one, where the tide can then end.
    if (pending.empty()) {
      --remaining;
      continue;
    }
    for (size_t i = 0; i < pending.size();) {
      pending[i]->delay -= dt;
      if (pending[i]->delay >= 0) {
        ++i;
        continue;
      }
      const std::unique_ptr<_DelayFish> due = std::move(pending[i]);
      pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      controller_.showSingleFish(due->fishType, due->offset, due->pathType, due->reversed, -1, false, false,
                                 true);
    }
  }
  if (remaining == 0) removeCurrentRunTide();
}

void FishArrivals::removeCurrentRunTide() {
  if (!runningTide_) return;
  runningTide_.reset();
  // The wait for the next tide is counted from the end of this one.
  tideTimer_ = 0;
}

// --- Circling waves ---

void FishArrivals::addCircleFish() {
  // One draw, 7 or 8, serves the three waves started here.
  circleKind_ = 8 - static_cast<int>(lrand48() & 1);
  startCircleFishAnimation();
  // The later waves are called on the controller, which the actions keep alive while they wait.
  auto wave = [this] {
    return kelp::CallFunc::create(&controller_,
                                  kelp::callfuncSelector(&FishControler::startCircleFishAnimation));
  };
  // With the wave already started above, the three come at 0, 1.2 and 2.4 seconds.
  controller_.getParent()->runAction(
      kelp::Sequence::create({kelp::DelayTime::create(1.2f), wave(), kelp::DelayTime::create(1.2f), wave()}));
}

void FishArrivals::startCircleFishAnimation() {
  for (int slot = FishControler::kCirclePathBase; slot < FishControler::kCirclePathBase + 4; ++slot) {
    controller_.addSingleFish(false, slot, false);
  }
}

void FishArrivals::launchCircleFish(Fish* fish, int path) {
  kelp::Sprite* sprite = fish->getSprite();
  sprite->setPosition(kCircleCentre);
  sprite->setRotation(-90);
  const int slot = path - FishControler::kCirclePathBase;
  fish->setCircleFishStartIndex(slot);
  fish->setCircleFishNextTargetPos(getCircleFishPos(slot));
  sprite->runAction(kelp::CallFuncO::create(
      &controller_, kelp::callfuncOSelector(&FishControler::circleFishMoveCallback), fish));
}

std::vector<kelp::Point> FishArrivals::getCircleFishPos(int k) {
  if (innerRing_.empty()) {
    // Slots 0 to 3: below, left of, above and right of the middle.
    const kelp::Point directions[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const kelp::Point& d : directions) {
      innerRing_.push_back(kCircleCentre + d * kInnerRadius);
      outerRing_.push_back(kCircleCentre + d * kOuterRadius);
    }
  }
  auto slot = [](int i) { return static_cast<size_t>(i % 4); };
  // For k = 0 the fish visits (568, 183.68), (431.68, 320) and (568, 456.32) on the inner ring,
  // then (1136, 320) and (568, -248) on the outer one. The remainder by 4 lets slots 1 to 3 wrap
  // round.
  return {innerRing_[slot(k)], innerRing_[slot(k + 1)], innerRing_[slot(k + 2)], outerRing_[slot(k + 3)],
          outerRing_[slot(k)]};
}

void FishArrivals::circleFishMoveAction(Fish* fish) {
  kelp::Sprite* sprite = fish->getSprite();
  if (!sprite) return;
  const int s = fish->getCircleFishChangePathTime();
  const int k = fish->getCircleFishStartIndex();
  const std::vector<kelp::Point> targets = fish->getCircleFishNextTargetPos();
  // Five targets mean steps 0 to 4; at 5 the fish is handed to fishMoveOutCallback.
  if (s >= static_cast<int>(targets.size())) {
    sprite->runAction(kelp::CallFuncO::create(
        &controller_, kelp::callfuncOSelector(&FishControler::fishMoveOutCallback), fish));
    return;
  }
  std::vector<kelp::FiniteTimeAction*> steps;
  if (s > 0) {
    // Turns the fish towards its next target. For k = 0, steps 1 to 4 give -45, 45, 45 + 63 = 108
    // and 225; step 0 keeps the rotation set at launch.
    float angle = static_cast<float>((k + s - 1) * 90 - 45);
    if (s == 1) angle = static_cast<float>(k * 90 - 45);
    if (s == 3) angle = sprite->getRotation() + 63;
    steps.push_back(kelp::RotateTo::create(0.7f, angle));
  }
  steps.push_back(kelp::EaseSineOut::create(kelp::MoveTo::create(0.5f, targets[static_cast<size_t>(s)])));
  steps.push_back(kelp::CallFuncO::create(
      &controller_, kelp::callfuncOSelector(&FishControler::circleFishMoveCallback), fish));
  // The Speed wrapper and the path tag let Fish::getPathAction find this move, so a hit can slow a
  // circling fish and freezeOnPath can stop it.
  kelp::Speed* move = kelp::Speed::create(kelp::Sequence::create(steps), 1.0f);
  move->setTag(Fish::kPathActionTag);
  sprite->runAction(move);
  fish->setCircleFishChangePathTime(s + 1);
}
