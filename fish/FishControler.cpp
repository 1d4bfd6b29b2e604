#include "fish/FishControler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <span>
#include <string>

#include "core/CUser.h"
#include "core/CellNumbers.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/TableRow.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/assets/FileUtils.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "fish/BezierToWithRotated.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"

namespace {

constexpr float kPathWidth = 1136;
constexpr float kPathHeight = 640;
constexpr kelp::Point kCircleCentre{568, 320};
constexpr float kInnerRadius = 136.32f;
constexpr float kOuterRadius = 568;
constexpr const char* kTideTableFile = "config/fishTide.csv";

// A uniform number in [0, 1) from the process-wide generator.
double uniform() {
  return static_cast<double>(lrand48()) / 2147483648.0;
}

// Authored paths start and end exactly on a screen edge; a fish launched there starts (or ends)
// fully outside instead of popping in half-visible.
kelp::Point pushOut(kelp::Point q, float m) {
  if (q.x == 0) {
    q.x = -m;
  } else if (q.x == kPathWidth) {
    q.x = kPathWidth + m;
  } else if (q.y == 0) {
    q.y = -m;
  } else if (q.y == kPathHeight) {
    q.y = kPathHeight + m;
  }
  return q;
}

// Fish whose artwork faces the other way along a Bezier path.
bool mirroredOnBezier(int type) {
  return type == 16 || type == 1 || type == 14 || type == Fish::kSharkType;
}

float degreesOf(kelp::Point from, kelp::Point to) {
  return static_cast<float>(std::atan2(to.x - from.x, to.y - from.y) * 180 / std::numbers::pi);
}

kelp::Speed* pathActionOf(kelp::Node* node) {
  return dynamic_cast<kelp::Speed*>(node->getActionByTag(Fish::kPathActionTag));
}

std::vector<int> splitCell(const std::string& cell) {
  std::vector<int> values;
  Common::StringSplit(cell, values, '_');
  return values;
}

}  // namespace

FishControler* FishControler::create(kelp::Node* parent, int stageNumber,
                                     const std::vector<SceneFishData*>& fishList) {
  auto* controller = new FishControler(parent, stageNumber);
  controller->autorelease();
  return controller->init(fishList) ? controller : nullptr;
}

FishControler::FishControler(kelp::Node* parent, int stageNumber)
    : parent_(parent), stageNumber_(stageNumber) {}

FishControler::~FishControler() {
  fishes_.reset();
  if (!kelp::Context::exists()) return;
  kelp::Context& context = kelp::Context::current();
  context.animations().removeAllAnimations();
  context.spriteFrames().removeUnusedSpriteFrames();
  context.textures().removeUnusedTextures();
}

bool FishControler::init(const std::vector<SceneFishData*>& fishList) {
  setFishes(kelp::Array<Fish>::create());
  fishList_ = fishList;
  cumulativeWeights_.clear();
  totalWeight_ = 0;
  loadFishSheets();
  for (size_t i = 0; i < fishList_.size(); ++i) {
    const SceneFishData& row = *fishList_[i];
    totalWeight_ += row.weight;
    cumulativeWeights_.push_back(totalWeight_);
    buildAnimations(row.id, i == Fish::kSharkType);
    fishDataById_.emplace(row.id, row);
  }
  // Every scene built over the same fish list replays the same fish.
  srand48(totalWeight_);
  if (groupRows_.empty()) readGroupRows();
  loadTideConfig();
  FishPath::getInstance()->loadPath();
  FishGroup::getInstance()->loadFishGroup();
  makeShaders();
  return true;
}

kelp::SpriteBatchNode* FishControler::makeBatchNode(const char* plist, const char* textureName,
                                                    unsigned capacity) {
  kelp::Context& context = kelp::Context::current();
  const std::string texturePath = Common::getPathWithFileName(textureName, true);
  context.spriteFrames().addSpriteFramesWithFile(plist, texturePath);
  kelp::Texture2D* texture = context.textures().addImage(texturePath);
  if (!texture) throw kelp::AssetError("cannot load the fish sheet " + texturePath);
  kelp::SpriteBatchNode* batch = kelp::SpriteBatchNode::createWithTexture(texture, capacity);
  parent_->addChild(batch, 10);
  return batch;
}

void FishControler::loadFishSheets() {
  setFishBatchNode(makeBatchNode("fishes/fish_frame.plist", "fishes/fish_frame", 29));
  // Every ordinary fish shares this batch: room for a full screen up front.
  fishBatchNode_->reserveCapacity(100);
  setFishSharkBatchNode(makeBatchNode("fishes/shark.plist", "fishes/shark", 29));
}

namespace {

// The frames printf-named by `pattern` with 1, 2, ... 13, up to the first that the cache lacks, as an
// animation under `name`; nothing is filed when not even the first frame exists.
void fileAnimation(const char* pattern, int id, const std::string& name) {
  kelp::Context& context = kelp::Context::current();
  std::vector<kelp::SpriteFrame*> frames;
  for (int j = 1; j <= 13; ++j) {
    char frameName[48];
    if (id >= 0) {
      std::snprintf(frameName, sizeof frameName, pattern, id, j);
    } else {
      std::snprintf(frameName, sizeof frameName, pattern, j);
    }
    kelp::SpriteFrame* frame = context.spriteFrames().spriteFrameByName(frameName);
    if (!frame) break;
    frames.push_back(frame);
  }
  if (frames.empty()) return;
  context.animations().addAnimation(kelp::Animation::create(frames, 0.1f), name);
}

}  // namespace

void FishControler::buildAnimations(int id, bool shark) {
  fileAnimation("%d_%02d.png", id, "fish_" + std::to_string(id));
  if (shark) fileAnimation("sh_s_%04d.png", -1, "shark");
}

void FishControler::readGroupRows() {
  const CSVTable table = ConfigInfo::getInstance()->getFishGroupConfig();
  for (size_t row = 0; row < table.size(); ++row) {
    groupRows_.push_back(std::make_unique<FishGroupData>(FishGroupData::fromRow(table, row)));
  }
}

void FishControler::makeShaders() {
  auto build = [](const char* vertexFile, const char* fragmentFile) {
    kelp::ShaderProgram* program = kelp::ShaderProgram::createWithFiles(vertexFile, fragmentFile);
    program->addAttribute(kelp::ShaderProgram::kAttributePosition, kelp::ShaderProgram::kIndexPosition);
    program->addAttribute(kelp::ShaderProgram::kAttributeColor, kelp::ShaderProgram::kIndexColor);
    program->addAttribute(kelp::ShaderProgram::kAttributeTexCoord, kelp::ShaderProgram::kIndexTexCoord);
    program->link();
    program->updateUniforms();
    return kelp::Ref<kelp::ShaderProgram>(program);
  };
  goldenShader_ = build("fishes/fish.vsh", "fishes/fishgold.fsh");
  hitShader_ = build("fishes/gray.vsh", "fishes/gray.fsh");
}

// --- The update tick ---

void FishControler::updateFish(float dt) {
  goldenTime_ += dt;
  goldenShader_->setUniform(kGoldenTimeUniform, goldenTime_);
  if (stageNumber_ != 0) {
    spawnTimer_ += dt;
    groupTimer_ += dt;
    toolTimer_ += dt;
    tideTimer_ += dt;
    spawnSingleFish();
    if (groupTimer_ >= 20 && !tideRunning()) {
      groupTimer_ = 0;
      if (runningGroups_.empty() && aliveFishCount() <= kMaxAliveForSpawn) launchRandomFormation();
    }
    if (!tideRunning() && (tideTimer_ >= 90 || (upgradeTide_ && tideTimer_ >= 20))) {
      tideTimer_ = 0;
      upgradeTide_ = false;
      showTide();
    }
    showSharkWhenCentred();
  }
  launchDueDelayFish(dt);
  runTide(dt);
}

void FishControler::spawnSingleFish() {
  if (spawnTimer_ < 1.0f || tideRunning()) return;
  spawnTimer_ = 0;
  if (aliveFishCount() > kMaxAliveForSpawn) return;
  for (int attempt = 0; attempt < 3; ++attempt) {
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
  if (!shark_ || tideRunning()) return;
  const float x = shark_->getSprite()->getPositionX();
  const float half = kelp::Context::current().director().getWinSize().width / 2;
  if (x > half - 20 && x < half + 20) {
    Common::playEffect(18);
    shark_->doShowSharkAction();
  }
}

// --- Single fish ---

int FishControler::getFishIdByRandomChance() const {
  const int r = static_cast<int>(uniform() * totalWeight_);
  for (size_t i = 0; i < fishList_.size(); ++i) {
    if (r > cumulativeWeights_[i]) continue;
    const SceneFishData& row = *fishList_[i];
    if (row.id == -1) continue;
    if (row.maxAlive > 0 && getAliveCount(row.id) >= row.maxAlive) return -1;
    return row.id;
  }
  return -1;
}

int FishControler::getPathType(const SceneFishData& row) const {
  const int nB = static_cast<int>(row.bezierPaths.size());
  const int n = nB + static_cast<int>(row.directPaths.size());
  if (n == 0) return -1;
  const int bezierCount = FishPath::getInstance()->getBezierSize(false);
  auto pathAt = [&](int index) {
    return index < nB ? row.bezierPaths[static_cast<size_t>(index)]
                      : bezierCount + row.directPaths[static_cast<size_t>(index - nB)] - 1;
  };
  const int k = static_cast<int>(uniform() * n);
  int path = pathAt(k > 0 ? k - 1 : 0);
  // Two fish in a row on the first path would swim on top of each other.
  const Fish* newest = fishes_->lastObject();
  if (newest && newest->getPathType() == path && path < 1) path = pathAt(n - 1);
  return path;
}

void FishControler::getRandomPathValue(int& path, bool& reversed) {
  const int n = FishPath::getInstance()->getPathSize();
  if (n <= 0) {
    path = -1;
    return;
  }
  // With very few paths every value may be recent; then a repeat is better than no fish.
  bool anyFree = false;
  for (int v = 0; v < 2 * n && !anyFree; ++v) {
    anyFree = std::find(recentPathValues_.begin(), recentPathValues_.end(), v) == recentPathValues_.end();
  }
  int v = 0;
  do {
    v = static_cast<int>(2 * uniform() * n);
  } while (anyFree &&
           std::find(recentPathValues_.begin(), recentPathValues_.end(), v) != recentPathValues_.end());
  if (recentPathValues_.size() >= kRecentPathValues) recentPathValues_.erase(recentPathValues_.begin());
  recentPathValues_.push_back(v);
  reversed = v > n;
  path = v % n;
}

void FishControler::addSingleFish(bool golden, int type, bool tool) {
  int path = type > 1000 ? type : -1;
  if (fishList_.empty()) return;
  if (type == -1) {
    type = getFishIdByRandomChance();
    if (type == -1) return;
  }
  const int rowIndex = path > 1000 ? circleKind_ : type;
  if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= fishList_.size()) return;
  const SceneFishData& row = *fishList_[static_cast<size_t>(rowIndex)];
  const int id = row.id;
  bool toolNow = false;
  if (!toolFish_ && row.canCarryTool && tool) {
    toolTimer_ = 0;
    toolNow = true;
  }
  if (path <= 999) {
    path = getPathType(row);
    if (path < 0) return;
  }
  if (golden) {
    auto data = fishDataById_.find(id);
    if (data != fishDataById_.end() && data->second.canBeGolden) {
      goldenActive_ = true;
    } else {
      golden = false;
    }
  }
  const bool reversed = uniform() * 1000 >= 500;
  showSingleFish(id, kelp::Point(0, 0), path, reversed, -1, golden, toolNow, false);
}

bool FishControler::pathExists(int path, bool tide) const {
  if (path > 1000) return path < kCirclePathBase + 4;
  const FishPath* library = FishPath::getInstance();
  const int bezierCount = library->getBezierSize(tide);
  if (path < 0) return false;
  if (path < bezierCount) return library->getBezierPath(path, tide)->segmentCount > 0;
  return library->getDirectPath(path - bezierCount, tide) != nullptr;
}

void FishControler::giveDeadCoins(Fish* fish) const {
  if (fishDataById_.empty()) return;
  auto data = fishDataById_.find(fish->getFishType());
  if (data != fishDataById_.end()) fish->setDeadCoins(data->second.deadCoins);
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
  ++aliveCount_[type];
  kelp::Sprite* sprite = fish->getSprite();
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
  runPath(fish, path, h / 2, h / 2, point, reversed);
  return fish;
}

// --- Tool fish ---

namespace {

int cardCount(int card) {
  return CUser::getInstance()->getUserRightCardCanUseTime(card);
}

// A player who has the second and third cards but never had the first gets the first one's fish.
bool firstCardMissing() {
  return cardCount(1) == -1 && cardCount(2) != -1 && cardCount(3) != -1;
}

}  // namespace

int FishControler::chooseToolKind(int roll) const {
  if (firstCardMissing()) return 4;
  static constexpr int kKinds[][2] = {{1, 1000}, {2, 2000}, {3, 3000}, {5, 4000},
                                      {6, 5000}, {4, 6000}, {7, 7000}};
  for (const auto& [kind, bound] : kKinds) {
    if (bound >= roll) return kind;
  }
  return 7;
}

bool FishControler::toolCardAllowed(int kind) const {
  if (cardCount(kind - 3) != -1) return true;
  return kind == 4 && firstCardMissing();
}

Fish* FishControler::createToolFish(int type) {
  const int kind = chooseToolKind(static_cast<int>(uniform() * 7000));
  if (kind == 7) {
    // The coin fish carries the coins gathered since the last one; without any it does not appear.
    Fish* fish = coinPool_ != 0 ? Fish::createWithType(type, 7, coinPool_) : nullptr;
    coinPool_ = 0;
    return fish;
  }
  if (kind >= 4 && !toolCardAllowed(kind)) return nullptr;
  return Fish::createWithType(type, kind, 0);
}

// --- Launching on a path ---

void FishControler::runPath(Fish* fish, int path, float a, float b, kelp::Point point, bool reversed) {
  if (path > 1000) {
    launchCircleFish(fish, path);
    return;
  }
  const bool tide = fish->getTideFish();
  const FishPath* library = FishPath::getInstance();
  const int bezierCount = library->getBezierSize(tide);
  std::vector<kelp::FiniteTimeAction*> steps;
  if (path < bezierCount) {
    const _BezierPath* bezier = library->getBezierPath(path, tide);
    if (!bezier || bezier->segmentCount == 0) return;
    addBezierSteps(fish, *bezier, a, b, point, reversed, steps);
  } else {
    const _DirectPath* direct = library->getDirectPath(path - bezierCount, tide);
    if (!direct) return;
    addDirectSteps(fish, *direct, a, b, point, reversed, steps);
  }
  steps.push_back(
      kelp::CallFuncO::create(this, kelp::callfuncOSelector(&FishControler::fishMoveOutCallback), fish));
  kelp::Speed* swim = kelp::Speed::create(kelp::Sequence::create(steps), pathSpeedOf(fish));
  swim->setTag(Fish::kPathActionTag);
  kelp::Sprite* sprite = fish->getSprite();
  if (sprite->getPositionX() <= 40 && fish->getFishType() == Fish::kSharkType) sprite->setRotationY(270);
  sprite->runAction(swim);
}

void FishControler::addBezierSteps(Fish* fish, const _BezierPath& path, float a, float b, kelp::Point point,
                                   bool reversed, std::vector<kelp::FiniteTimeAction*>& steps) {
  kelp::Sprite* sprite = fish->getSprite();
  const int type = fish->getFishType();
  const int last = path.segmentCount - 1;
  auto segment = [&](int i) -> const std::array<kelp::Point, 4>& {
    return path.segments[static_cast<size_t>(i)];
  };
  auto append = [&](int i, kelp::Point end, kelp::Point first, kelp::Point second) {
    steps.push_back(
        BezierToWithRotated::create(path.durations[static_cast<size_t>(i)], {end, first, second}, 0));
    const float delay = path.delays[static_cast<size_t>(i)];
    if (delay != 0) steps.push_back(kelp::DelayTime::create(delay));
  };
  if (!reversed) {
    if (mirroredOnBezier(type)) sprite->setFlipX(true);
    sprite->setPosition(pushOut(segment(0)[0], a) + point);
    for (int i = 0; i <= last; ++i) {
      const kelp::Point end = i == last ? pushOut(segment(i)[3], b) : segment(i)[3];
      append(i, end + point, segment(i)[1] + point, segment(i)[2] + point);
    }
    return;
  }
  // Run end to start; the offset's x counts the other way so the formation keeps its shape.
  auto mirror = [&](kelp::Point q) { return kelp::Point(q.x - point.x, q.y + point.y); };
  sprite->setPosition(mirror(pushOut(segment(last)[3], a)));
  for (int i = last; i >= 0; --i) {
    const kelp::Point end = i == 0 ? pushOut(segment(0)[0], b) : segment(i)[0];
    append(i, mirror(end), mirror(segment(i)[2]), mirror(segment(i)[1]));
  }
  if (!mirroredOnBezier(type)) sprite->setFlipX(true);
}

void FishControler::addDirectSteps(Fish* fish, const _DirectPath& path, float a, float b, kelp::Point point,
                                   bool reversed, std::vector<kelp::FiniteTimeAction*>& steps) {
  kelp::Sprite* sprite = fish->getSprite();
  kelp::Point start = reversed ? path.end : path.start;
  kelp::Point end = reversed ? path.start : path.end;
  start = pushOut(start, a);
  end = pushOut(end, b);
  const float dx = reversed ? -point.x : point.x;
  start += kelp::Point(dx, point.y);
  end += kelp::Point(dx, point.y);
  sprite->setRotation(degreesOf(start, end));
  sprite->setPosition(start);
  steps.push_back(kelp::MoveTo::create(path.duration, end));
  if (start.x <= 0) {
    const int type = fish->getFishType();
    if (type == 16 || type == 1) sprite->setRotationY(270);
    if (type == 14) sprite->setFlipX(true);
  }
}

float FishControler::pathSpeedOf(const Fish* fish) const {
  if (fish->getGroupId() == -1) {
    auto data = fishDataById_.find(fish->getFishType());
    return data != fishDataById_.end() ? data->second.speed : 1.0f;
  }
  auto group = runningGroups_.find(fish->getGroupId());
  return group != runningGroups_.end() ? group->second.speed : 1.0f;
}

// --- Leaving, dying, freezing ---

void FishControler::fishMoveOutCallback(kelp::Object* fish) {
  fishMoveOut(static_cast<Fish*>(fish));
}

void FishControler::fishMoveOut(Fish* fish) {
  if (!fish->getSprite()) return;
  const kelp::Ref<Fish> keep(fish);
  auto alive = aliveCount_.find(fish->getFishType());
  if (alive != aliveCount_.end() && --alive->second <= 0) aliveCount_.erase(alive);
  if (fish->getGroupId() != -1) {
    countDownFormation(fish->getGroupId());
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
  fish->getSprite()->removeFromParentAndCleanup(true);
  fish->setSprite(nullptr);
}

void FishControler::countDownFormation(int groupId) {
  auto group = runningGroups_.find(groupId);
  if (group == runningGroups_.end()) return;
  if (--group->second.remainingMembers <= 0) runningGroups_.erase(group);
}

float FishControler::getFishPriceById(int type) const {
  auto data = fishDataById_.find(type);
  return data != fishDataById_.end() ? data->second.price : 0.0f;
}

float FishControler::getFishWinPriceById(int type) const {
  return getFishPriceById(type) * static_cast<float>(Common::getInstance()->getCurUserBei());
}

void FishControler::setFishDead(Fish* fish) {
  kelp::Sprite* sprite = fish->getSprite();
  if (!sprite) return;
  fish->setCaught(true);
  // A frozen fish keeps its stopped path, so it does not drift off when the freeze ends.
  kelp::Speed* path = pathActionOf(sprite);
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
  const int coins = coinFish ? 6 + static_cast<int>(lrand48() % 4) : fish->getDeadCoins();
  const int price = static_cast<int>(coinFish ? static_cast<float>(fish->getWinGold())
                                              : getFishWinPriceById(fish->getFishType()));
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
    if (!fish->getSprite()) continue;
    if (kelp::Speed* path = pathActionOf(fish->getSprite())) path->setSpeed(stop ? 0.0f : 1.0f);
  }
}

int FishControler::getAliveCount(int type) const {
  auto alive = aliveCount_.find(type);
  return alive != aliveCount_.end() ? alive->second : 0;
}

// --- Formations ---

void FishControler::launchRandomFormation() {
  if (groupRows_.empty()) return;
  const FishGroupData& row =
      *groupRows_[static_cast<size_t>(uniform() * static_cast<double>(groupRows_.size()))];
  if (row.paths.empty()) return;
  const int path = row.paths[static_cast<size_t>(uniform() * static_cast<double>(row.paths.size()))];
  addGroupFish(row.groupNumber - 1, static_cast<float>(row.speed), path, false);
}

void FishControler::addGroupFish(int index, float speed, int path, bool reversed) {
  if (runningGroups_.count(index)) return;
  if (path == -1) getRandomPathValue(path, reversed);
  const _Group* group = FishGroup::getInstance()->getGroup(index);
  if (!group || !pathExists(path, false)) return;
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

void FishControler::addLineupGroup(int index, int path, bool reversed) {
  const _Group* group = FishGroup::getInstance()->getGroup(index);
  if (!group) return;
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
    giveDeadCoins(fish);
    fish->setGroupId(index);
    // Only the later formations may hold a shark, whose frame is not on the fish sheet.
    if (index > 17) {
      parent_->addChild(fish->getSprite());
    } else {
      fishBatchNode_->addChild(fish->getSprite());
    }
    fishes_->addObject(fish);
    const float half = fish->getSprite()->getContentSize().height / 2;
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
    runPath(fish.get(), path, lead, (maxX - minX) + tail, kelp::Point(member->x, member->y), reversed);
  }
}

void FishControler::addDelayGroup(int index, int path, bool reversed) {
  const _Group* group = FishGroup::getInstance()->getGroup(index);
  if (!group) return;
  for (int i = 0; i < group->memberCount; ++i) {
    const _GroupFish& member = group->members[static_cast<size_t>(i)];
    const kelp::Point offset(member.x, member.y);
    if (member.delay > 0) {
      delayList_.push_back(
          std::make_unique<_DelayFish>(_DelayFish{member.type, member.delay, offset, path, reversed, index}));
    } else if (!showSingleFish(member.type, offset, path, reversed, index, false, false, false)) {
      countDownFormation(index);
    }
  }
}

void FishControler::launchDueDelayFish(float dt) {
  for (size_t i = 0; i < delayList_.size();) {
    _DelayFish& waiting = *delayList_[i];
    waiting.delay -= dt;
    if (waiting.delay >= 0) {
      ++i;
      continue;
    }
    const std::unique_ptr<_DelayFish> due = std::move(delayList_[i]);
    delayList_.erase(delayList_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!showSingleFish(due->fishType, due->offset, due->pathType, due->reversed, due->groupId, false, false,
                        false)) {
      countDownFormation(due->groupId);
    }
  }
}

// --- Tides ---

void FishControler::loadTideConfig() {
  if (!tideTable_.empty()) return;
  const CSVTable table = ConfigInfo::getInstance()->getFishTideConfig();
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
      group->reversed = directions[k] == 1;
      tide->tideGroups.push_back(std::move(group));
    }
    tideTable_.emplace(id, std::move(tide));
  }
}

void FishControler::showTide() {
  if (nextTide_ == 0) {
    addCircleFish();
  } else {
    addTideGroup(nextTide_);
  }
  nextTide_ = nextTide_ == 3 ? 0 : nextTide_ + 1;
}

void FishControler::showTideForUpgrade() {
  upgradeTide_ = true;
  tideTimer_ = 0;
}

void FishControler::addTideGroup(int id) {
  auto configured = tideTable_.find(id);
  if (configured == tideTable_.end()) return;
  removeCurrentRunTide();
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
      if (member.delay <= 0) continue;
      running->pendingFish.push_back(
          std::make_unique<_DelayFish>(_DelayFish{member.type, member.delay, kelp::Point(member.x, member.y),
                                                  tideGroup->pathType, tideGroup->reversed, -1}));
    }
    runningTide_->tideGroups.push_back(std::move(running));
  }
}

void FishControler::runTide(float dt) {
  if (!runningTide_) return;
  size_t remaining = runningTide_->tideGroups.size();
  for (const std::unique_ptr<_TideGroup>& group : runningTide_->tideGroups) {
    auto& pending = group->pendingFish;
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
      showSingleFish(due->fishType, due->offset, due->pathType, due->reversed, -1, false, false, true);
    }
  }
  if (remaining == 0) removeCurrentRunTide();
}

void FishControler::removeCurrentRunTide() {
  if (!runningTide_) return;
  runningTide_.reset();
  tideTimer_ = 0;
}

// --- Circling waves ---

void FishControler::addCircleFish() {
  circleKind_ = 8 - static_cast<int>(lrand48() & 1);
  startCircleFishAnimation();
  auto* next = kelp::CallFunc::create(this, kelp::callfuncSelector(&FishControler::startCircleFishAnimation));
  auto* last = kelp::CallFunc::create(this, kelp::callfuncSelector(&FishControler::startCircleFishAnimation));
  parent_->runAction(
      kelp::Sequence::create({kelp::DelayTime::create(1.2f), next, kelp::DelayTime::create(1.2f), last}));
}

void FishControler::startCircleFishAnimation() {
  for (int slot = kCirclePathBase; slot < kCirclePathBase + 4; ++slot) addSingleFish(false, slot, false);
}

void FishControler::launchCircleFish(Fish* fish, int path) {
  kelp::Sprite* sprite = fish->getSprite();
  sprite->setPosition(kCircleCentre);
  sprite->setRotation(-90);
  const int slot = path - kCirclePathBase;
  fish->setCircleFishStartIndex(slot);
  fish->setCircleFishNextTargetPos(getCircleFishPos(slot));
  sprite->runAction(
      kelp::CallFuncO::create(this, kelp::callfuncOSelector(&FishControler::circleFishMoveCallback), fish));
}

std::vector<kelp::Point> FishControler::getCircleFishPos(int k) {
  if (innerRing_.empty()) {
    // Slots 0 to 3: below, left of, above and right of the middle.
    const kelp::Point directions[] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const kelp::Point& d : directions) {
      innerRing_.push_back(kCircleCentre + d * kInnerRadius);
      outerRing_.push_back(kCircleCentre + d * kOuterRadius);
    }
  }
  auto slot = [](int i) { return static_cast<size_t>(i % 4); };
  return {innerRing_[slot(k)], innerRing_[slot(k + 1)], innerRing_[slot(k + 2)], outerRing_[slot(k + 3)],
          outerRing_[slot(k)]};
}

void FishControler::circleFishMoveCallback(kelp::Object* fish) {
  circleFishMoveAction(static_cast<Fish*>(fish));
}

void FishControler::circleFishMoveAction(Fish* fish) {
  kelp::Sprite* sprite = fish->getSprite();
  if (!sprite) return;
  const int s = fish->getCircleFishChangePathTime();
  const int k = fish->getCircleFishStartIndex();
  const std::vector<kelp::Point> targets = fish->getCircleFishNextTargetPos();
  if (s >= static_cast<int>(targets.size())) {
    sprite->runAction(
        kelp::CallFuncO::create(this, kelp::callfuncOSelector(&FishControler::fishMoveOutCallback), fish));
    return;
  }
  std::vector<kelp::FiniteTimeAction*> steps;
  if (s > 0) {
    float angle = static_cast<float>((k + s - 1) * 90 - 45);
    if (s == 1) angle = static_cast<float>(k * 90 - 45);
    if (s == 3) angle = sprite->getRotation() + 63;
    steps.push_back(kelp::RotateTo::create(0.7f, angle));
  }
  steps.push_back(kelp::EaseSineOut::create(kelp::MoveTo::create(0.5f, targets[static_cast<size_t>(s)])));
  steps.push_back(
      kelp::CallFuncO::create(this, kelp::callfuncOSelector(&FishControler::circleFishMoveCallback), fish));
  kelp::Speed* move = kelp::Speed::create(kelp::Sequence::create(steps), 1.0f);
  move->setTag(Fish::kPathActionTag);
  sprite->runAction(move);
  fish->setCircleFishChangePathTime(s + 1);
}
