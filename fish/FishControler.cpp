/*
 * Carries each fish from its spawn to its removal. On a tick, updateFish() advances the timers and
 * lets single fish and arrivals start; addSingleFish() settles row, path, gold and tool,
 * showSingleFish() creates and registers the fish, and runPath() sets it swimming with a call-back
 * into fishMoveOut() as its last step. A catch goes through setFishDead(), whose death sequence
 * ends in the same fishMoveOut(). That method gives back what the launch took, namely the alive
 * count, the golden flag and the shark and tool pointers, so a fish has to leave through it.
 * init() must come before the first tick, which already writes to the golden shader.
 */
#include "fish/FishControler.h"

#include <stdlib.h>

#include <utility>

#include "core/CUser.h"
#include "core/Common.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "fish/FishAssetLoader.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"
#include "fish/PathLaunch.h"

FishControler* FishControler::create(kelp::Node* parent, int stageNumber,
                                     const std::vector<SceneFishData*>& fishList) {
  auto* controller = new FishControler(parent, stageNumber);
  // Handed to the pool before init(), so a controller whose sheets fail to load by throwing is
  // still destroyed, and its destructor gives back the sheet use already counted.
  controller->autorelease();
  return controller->init(fishList) ? controller : nullptr;
}

FishControler::FishControler(kelp::Node* parent, int stageNumber)
    : parent_(parent), stageNumber_(stageNumber) {}

FishControler::~FishControler() {
  // The fish go first, so that art held only through them counts as unused when the loader drops
  // its textures.
  fishes_.reset();
  FishAssetLoader::releaseUnused();
}

bool FishControler::init(const std::vector<SceneFishData*>& fishList) {
  setFishes(kelp::Array<Fish>::create());
  // Must precede the seeding below, which takes the total weight of this list.
  draws_.setFishList(fishList);
  const FishAssetLoader::Sheets sheets = FishAssetLoader::loadSheets(parent_);
  setFishBatchNode(sheets.fish);
  setFishSharkBatchNode(sheets.shark);
  for (size_t i = 0; i < fishList.size(); ++i)
    FishAssetLoader::buildAnimations(fishList[i]->id, i == Fish::kSharkType);
  // Every scene built over the same fish list replays the same fish.
  srand48(draws_.getTotalWeight());
  arrivals_.readGroupRows();
  arrivals_.loadTideConfig();
  FishPath::getInstance()->loadPath();
  FishGroup::getInstance()->loadFishGroup();
  FishAssetLoader::Shaders shaders = FishAssetLoader::makeShaders();
  goldenShader_ = std::move(shaders.golden);
  hitShader_ = std::move(shaders.hit);
  return true;
}

// --- The update tick ---

void FishControler::updateFish(float dt) {
  goldenTime_ += dt;
  goldenShader_->setUniform(kGoldenTimeUniform, goldenTime_);
  // Stage 0 skips the timers and the spawning, but the sheen above and the delayed members and
  // running tide below still advance, so a formation or tide started by a direct call plays out
  // there too.
  if (stageNumber_ != 0) {
    spawnTimer_ += dt;
    toolTimer_ += dt;
    arrivals_.countTime(dt);
    spawnSingleFish();
    arrivals_.launchFormationWhenDue(aliveFishCount() <= kMaxAliveForSpawn);
    arrivals_.runCycleWhenDue();
    showSharkWhenCentred();
  }
  arrivals_.launchDueDelayFish(dt);
  arrivals_.runTide(dt);
}

void FishControler::spawnSingleFish() {
  // The timer keeps growing while a tide runs, so single fish return on the first tick after it.
  // It is reset before the count is checked, so a full screen is looked at again only a second
  // later.
  if (spawnTimer_ < 1.0f || arrivals_.tideRunning()) return;
  spawnTimer_ = 0;
  // Asked once for all three attempts: starting from 29 live fish, they can bring the count to 32.
  if (aliveFishCount() > kMaxAliveForSpawn) return;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The count is read afresh for each attempt, so gold is asked for at 0, 12, 24 and so on. An
    // attempt that launches nothing leaves the count as it was, and the next one asks for gold
    // again.
    if (aliveFishCount() % 12 == 0 && !goldenActive_) {
      addSingleFish(true, -1, false);
    } else {
      // Tool fish are granted only to a player who has held the third skill card.
      const bool tool = toolTimer_ >= 30 && CUser::getInstance()->getUserRightCardCanUseTime(3) != -1;
      addSingleFish(false, -1, tool);
    }
  }
}

void FishControler::showSharkWhenCentred() {
  if (!shark_ || arrivals_.tideRunning()) return;
  const float x = shark_->getSprite()->getPositionX();
  const float half = kelp::Context::current().director().getWinSize().width / 2;
  if (x > half - 20 && x < half + 20) {
    Common::playEffect(18);
    shark_->doShowSharkAction();
  }
}

// --- Single fish ---

void FishControler::addSingleFish(bool golden, int type, bool tool) {
  // A type above 1000 is really a path: 1002 keeps path 1002 and takes its row from the current
  // circling wave. Any other type is a row index, with the path still to be drawn.
  int path = type > 1000 ? type : -1;
  const std::vector<SceneFishData>& fishList = draws_.getFishList();
  if (fishList.empty()) return;
  if (type == -1) {
    type = getFishIdByRandomChance();
    if (type == -1) return;
  }
  const int rowIndex = path > 1000 ? arrivals_.getCircleKind() : type;
  if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= fishList.size()) return;
  const SceneFishData& row = fishList[static_cast<size_t>(rowIndex)];
  const int id = row.id;
  bool toolNow = false;
  // Only one tool fish lives at a time. The 30-second wait restarts here, before creation, so an
  // attempt that then yields no fish uses it up as well.
  if (!toolFish_ && row.canCarryTool && tool) {
    toolTimer_ = 0;
    toolNow = true;
  }
  if (path <= 999) {
    path = getPathType(row);
    if (path < 0) return;
  }
  // The golden flag is raised before the fish exists; showSingleFish() lowers it again if creation
  // or the path fails. A type that cannot be golden goes on as an ordinary fish.
  if (golden) {
    const SceneFishData* data = draws_.getFishData(id);
    if (data && data->canBeGolden) {
      goldenActive_ = true;
    } else {
      golden = false;
    }
  }
  const bool reversed = SpawnDraws::drawReversed();
  showSingleFish(id, kelp::Point(0, 0), path, reversed, -1, golden, toolNow, false);
}

bool FishControler::pathExists(int path, bool tide) const {
  if (path > 1000) return path < kCirclePathBase + 4;
  return pathLaunch::pathExists(path, tide);
}

void FishControler::giveDeadCoins(Fish* fish) const {
  if (const SceneFishData* data = draws_.getFishData(fish->getFishType()))
    fish->setDeadCoins(data->deadCoins);
}

Fish* FishControler::showSingleFish(int type, kelp::Point point, int path, bool reversed, int groupId,
                                    bool golden, bool tool, bool tide) {
  Fish* fish = nullptr;
  if (golden) {
    fish = Fish::createGoldenFishWithType(type, hitShader_.get(), goldenShader_.get());
  } else if (tool) {
    fish = createToolFish(type);
  } else {
    fish = Fish::createWithType(type, 0, 0);
  }
  if (!fish) {
    // Only a single golden fish owns the flag. Formation members never clear it, here or in
    // fishMoveOut().
    if (golden && groupId == -1) goldenActive_ = false;
    return nullptr;
  }
  fish->setPathType(path);
  if (!tool) {
    fish->setTideFish(tide);
    giveDeadCoins(fish);
  }
  if (path == -1) getRandomPathValue(path, reversed);
  if (!pathExists(path, tide)) {
    if (golden && groupId == -1) goldenActive_ = false;
    return nullptr;
  }
  if (tool) toolFish_ = fish;
  fish->setGroupId(groupId);
  if (type == Fish::kSharkType) shark_ = fish;
  // Counted under the type that fishMoveOut() looks up again; both failure exits lie above, so a
  // fish that was refused leaves no count behind.
  ++aliveCount_[type];
  kelp::Sprite* sprite = fish->getSprite();
  // A batch draws all its children with one shader program, so a golden fish, which has its own,
  // must hang directly on the layer.
  if (golden || tool) {
    parent_->addChild(sprite);
  } else if (type == Fish::kSharkType) {
    sharkBatchNode_->addChild(sprite);
  } else {
    fishBatchNode_->addChild(sprite);
  }
  fishes_->addObject(fish);
  // The artwork points along +y, so the frame's height is the fish's length.
  const float h = sprite->getContentSize().height;
  // Half the length at either end takes the whole fish out of view: a frame 120 high starts and
  // ends 60 further out.
  runPath(fish, path, h / 2, h / 2, point, reversed);
  return fish;
}

// --- Tool fish ---

Fish* FishControler::createToolFish(int type) {
  const int kind = SpawnDraws::drawToolKind();
  if (kind == 7) {
    // The coin fish carries the coins gathered since the last one; without any it does not appear.
    Fish* fish = coinPool_ != 0 ? Fish::createWithType(type, 7, coinPool_) : nullptr;
    coinPool_ = 0;
    return fish;
  }
  // Kinds from 4 up, apart from 7 handled above, need the player's card; lower kinds pass
  // unchecked. Null makes showSingleFish() give up the attempt.
  if (kind >= 4 && !SpawnDraws::toolCardAllowed(kind)) return nullptr;
  return Fish::createWithType(type, kind, 0);
}

// --- Launching on a path ---

void FishControler::runPath(Fish* fish, int path, float a, float b, kelp::Point point, bool reversed) {
  if (path > 1000) {
    arrivals_.launchCircleFish(fish, path);
    return;
  }
  std::vector<kelp::FiniteTimeAction*> steps;
  if (!pathLaunch::addPathSteps(fish, path, a, b, point, reversed, steps)) return;
  steps.push_back(
      kelp::CallFuncO::create(this, kelp::callfuncOSelector(&FishControler::fishMoveOutCallback), fish));
  // The Speed wrapper lets stopMove() halt the swim without losing its progress. At factor 2 a
  // path of 10 seconds takes 5.
  kelp::Speed* swim = kelp::Speed::create(kelp::Sequence::create(steps), pathSpeedOf(fish));
  swim->setTag(Fish::kPathActionTag);
  kelp::Sprite* sprite = fish->getSprite();
  if (sprite->getPositionX() <= 40 && fish->getFishType() == Fish::kSharkType) sprite->setRotationY(270);
  sprite->runAction(swim);
}

float FishControler::pathSpeedOf(const Fish* fish) const {
  // Members of a formation share its factor so that they keep their spacing; only single fish use
  // the speed of their own row.
  if (fish->getGroupId() != -1) return arrivals_.formationSpeed(fish->getGroupId());
  const SceneFishData* data = draws_.getFishData(fish->getFishType());
  return data ? data->speed : 1.0f;
}

// --- Leaving, dying, freezing ---

void FishControler::fishMoveOutCallback(kelp::Object* fish) {
  fishMoveOut(static_cast<Fish*>(fish));
}

void FishControler::circleFishMoveCallback(kelp::Object* fish) {
  circleFishMoveAction(static_cast<Fish*>(fish));
}

void FishControler::fishMoveOut(Fish* fish) {
  // The sprite is cleared at the end of this method, so a second call for the same fish stops here
  // and nothing is counted down twice.
  if (!fish->getSprite()) return;
  // The list may hold the last reference, and the fish is still needed after its removal from
  // there.
  const kelp::Ref<Fish> keep(fish);
  auto alive = aliveCount_.find(fish->getFishType());
  if (alive != aliveCount_.end() && --alive->second <= 0) aliveCount_.erase(alive);
  if (fish->getGroupId() != -1) {
    arrivals_.countDownFormation(fish->getGroupId());
  } else if (fish->getGolden()) {
    goldenActive_ = false;
  }
  if (fish->getFishType() == Fish::kSharkType) shark_ = nullptr;
  // Only the tool fish itself frees its place: an ordinary fish may carry a tool type too (the first
  // card-3 drop gives one), and forgetting the live tool fish for it would let a second one share
  // its decoration.
  if (fish == toolFish_) toolFish_ = nullptr;
  fishes_->removeObject(fish);
  // A tool fish that swims off uncaught gives its shared decoration back for the next one.
  fish->removeFishAllChildNode();
  // The cleanup also stops the sprite's remaining actions, so no later call-back fires for this
  // fish.
  fish->getSprite()->removeFromParentAndCleanup(true);
  fish->setSprite(nullptr);
}

float FishControler::getFishPriceById(int type) const {
  const SceneFishData* data = draws_.getFishData(type);
  return data ? data->price : 0.0f;
}

float FishControler::getFishWinPriceById(int type) const {
  return getFishPriceById(type) * static_cast<float>(Common::getInstance()->getCurUserBei());
}

void FishControler::setFishDead(Fish* fish) {
  kelp::Sprite* sprite = fish->getSprite();
  if (!sprite) return;
  fish->setCaught(true);
  // A frozen fish keeps its stopped path, so it does not drift off when the freeze ends.
  kelp::Speed* path = fish->getPathAction();
  // Stopping the path also drops its closing call-back, leaving the death sequence below to retire
  // the fish. Until that ends, the fish stays in the list and in the alive count.
  if (path && path->getSpeed() > 0) sprite->stopAction(path);
  kelp::FiniteTimeAction* look = nullptr;
  if (fish->getGolden()) {
    sprite->setShaderProgram(hitShader_.get());
    look = kelp::DelayTime::create(0.2f);
  } else {
    look = Fish::getFishCaughtColor();
  }
  fish->removeFishAllChildNode();
  const bool coinFish = fish->getFishToolType() == 7;
  // A coin fish shows 6 to 9 coins and pays the gold it carries, without the multiplier. Other
  // fish pay price times multiplier, cut to a whole number: 2.5 times 3 pays 7.
  const int coins = coinFish ? 6 + static_cast<int>(lrand48() % 4) : fish->getDeadCoins();
  const int price = static_cast<int>(coinFish ? static_cast<float>(fish->getWinGold())
                                              : getFishWinPriceById(fish->getFishType()));
  // Without a screen nothing is shown or paid, but the fish still dies and is retired.
  if (screen_) {
    screen_->showCoinsWon(coins, sprite->getPosition(), look->getDuration(), price,
                          fish->getFishGoldMoveDone());
  }
  sprite->runAction(kelp::Sequence::create(
      {look, kelp::DelayTime::create(0.2f), kelp::FadeOut::create(0.2f),
       kelp::CallFuncO::create(this, kelp::callfuncOSelector(&FishControler::fishMoveOutCallback), fish)}));
}

void FishControler::stopMove(bool stop) {
  for (const kelp::Ref<Fish>& fish : fishes_->snapshot()) {
    // A caught fish dies, or waits for its lightning link, where it was caught: a thaw must not
    // carry it off.
    if (!fish->getSprite() || (!stop && fish->getCaught())) continue;
    // Speed 0 keeps the action in place, so a thawed fish swims on from where it stopped. Fish
    // without a path action are passed over.
    if (kelp::Speed* path = fish->getPathAction()) path->setSpeed(stop ? 0.0f : 1.0f);
  }
}

int FishControler::getAliveCount(int type) const {
  auto alive = aliveCount_.find(type);
  return alive != aliveCount_.end() ? alive->second : 0;
}
