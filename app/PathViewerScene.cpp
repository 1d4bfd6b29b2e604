/*
 * Shows the swim paths and fish formations one at a time, with the whole path set dotted behind
 * the chosen one and real fish swimming it. A key changes the file, item or direction, and show
 * then redraws the sketches, builds a fresh fish controller, works out the route and starts the
 * swim. After that update drives the controller and launches waiting tide members, and repeats the
 * swim once the water has been empty for a while. The route found by show is reused by each
 * repeat, so it must be set before swim is called.
 */
#include "app/PathViewerScene.h"

#include <cstdio>

#include "app/AppDelegate.h"
#include "app/PathSketch.h"
#include "core/ConfigInfo.h"
#include "engine/base/Color.h"
#include "engine/nodes/TextLabel.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "fish/FishControler.h"
#include "fish/FishGroup.h"
#include "fish/FishGroupData.h"
#include "fish/FishPath.h"
#include "fish/SceneFishData.h"

namespace {

constexpr int kFileCount = 4;
// The file_ value indexes this table and wraps at kFileCount, so the names must keep the order of
// the File enum.
constexpr const char* kFileNames[kFileCount] = {"FishPath.xml", "FishPathTide.xml", "FishGroup.xml",
                                                "FishGroupTide.xml"};
constexpr const char* kHelp =
    "Left/Right: step    Up/Down: file    Space: again    Return: reversed    Esc: quit";
// The controller's rhythm, as the fishing scene drives it.
constexpr float kFishTick = 0.1f;
// Seconds the water stays empty before the same swim starts over.
constexpr float kPauseBeforeAgain = 1.0f;
constexpr float kCaptionSize = 20;
constexpr kelp::Color3B kSetColour{70, 130, 170};
constexpr kelp::Color3B kItemColour{255, 220, 90};
constexpr kelp::Color3B kStartColour{90, 240, 120};
constexpr kelp::Color3B kEndColour{255, 90, 80};

// The library is asked for index 0, 1, 2 and so on until it returns null, so the first gap ends
// the count.
int formationCount(bool tide) {
  int count = 0;
  while (FishGroup::getInstance()->getGroup(count, tide)) ++count;
  return count;
}

// Text beyond 255 characters is cut off. The values pass through C varargs, so a std::string has
// to be given as its c_str().
std::string format(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

}  // namespace

kelp::Scene* PathViewerScene::scene() {
  kelp::Scene* scene = kelp::Scene::create();
  PathViewerScene* layer = create();
  if (!scene || !layer) return nullptr;
  scene->addChild(layer);
  return scene;
}

PathViewerScene* PathViewerScene::create() {
  PathViewerScene* layer = kelp::makeAutoreleased<PathViewerScene>();
  return layer->init() ? layer : nullptr;
}

PathViewerScene::~PathViewerScene() = default;

// The tables and both libraries must be loaded before show runs at the end, because show counts
// items, draws paths and builds a controller from them.
bool PathViewerScene::init() {
  if (!Layer::init()) return false;
  const CSVTable fishTable = ConfigInfo::getInstance()->getSceneFishConfig(0);
  for (size_t row = 0; row < fishTable.size(); ++row) {
    // Each row lives in its own allocation, so the raw pointers that rebuild hands to the
    // controller do not move with the vector.
    fishRows_.push_back(std::make_unique<SceneFishData>(SceneFishData::fromRow(fishTable, row)));
  }
  const CSVTable groupTable = ConfigInfo::getInstance()->getFishGroupConfig();
  for (size_t row = 0; row < groupTable.size(); ++row) {
    groupRows_.push_back(std::make_unique<FishGroupData>(FishGroupData::fromRow(groupTable, row)));
  }
  FishPath::getInstance()->loadPath();
  FishGroup::getInstance()->loadFishGroup();
  const kelp::Size size = getContentSize();
  // The z orders stack the picture: water 0, the whole set 1, the chosen path 2, the fish 3 and
  // the texts 4.
  addChild(kelp::LayerColor::create({8, 34, 66, 255}, size.width, size.height), 0);
  setSketch_ = PathSketch::create();
  itemSketch_ = PathSketch::create();
  addChild(setSketch_, 1);
  addChild(itemSketch_, 2);
  captionLabel_ = kelp::TextLabel::create("", "", kCaptionSize);
  // Either label may be null, in which case the viewer runs on without that text.
  if (kelp::TextLabel* help = kelp::TextLabel::create(kHelp, "", kCaptionSize * 0.8f)) {
    help->setAnchorPoint({0, 0});
    help->setPosition(12, 10);
    addChild(help, 4);
  }
  if (captionLabel_) {
    captionLabel_->setAnchorPoint({0, 1});
    captionLabel_->setPosition(12, size.height - 10);
    addChild(captionLabel_, 4);
  }
  setKeypadEnabled(true);
  scheduleUpdate();
  show();
  return true;
}

void PathViewerScene::onEnter() {
  Layer::onEnter();
  // Registered only while the scene is entered; onExit takes the listener out again, so the key
  // dispatcher holds no pointer to a layer that has left.
  kelp::Context::current().keys().addListener(this);
}

void PathViewerScene::onExit() {
  kelp::Context::current().keys().removeListener(this);
  Layer::onExit();
}

int PathViewerScene::getItemCount() const {
  if (formations()) return formationCount(tide());
  const FishPath* library = FishPath::getInstance();
  // The sum matches the numbering of samplePath: Bezier paths first, then direct ones.
  return library->getBezierSize(tide()) + library->getDirectSize(tide());
}

void PathViewerScene::keyPressed(kelp::Key key) {
  const int count = getItemCount();
  switch (key) {
    case kelp::Key::Left:
    case kelp::Key::Right:
      // Adding count - 1 steps back without a negative remainder: with 5 items, Left on item 0
      // gives 4. The test for an empty file avoids a remainder by zero.
      if (count > 0) item_ = (item_ + (key == kelp::Key::Right ? 1 : count - 1)) % count;
      reversed_ = false;
      break;
    case kelp::Key::Up:
    case kelp::Key::Down:
      // The same wrap over the files: Up on file 0 gives (0 + 3) % 4, the last file.
      file_ = static_cast<File>((static_cast<int>(file_) + (key == kelp::Key::Down ? 1 : kFileCount - 1)) %
                                kFileCount);
      item_ = 0;
      reversed_ = false;
      break;
    case kelp::Key::Return:
      reversed_ = !reversed_;
      break;
    case kelp::Key::Space:
      // Only the swim starts again; the route, sketches and caption are still those of the current
      // item, so show is not needed.
      rebuild();
      swim();
      return;
  }
  show();
}

void PathViewerScene::keyBackClicked() {
  kelp::Context::current().director().end();
}

void PathViewerScene::show() {
  // The backdrop is costly and depends only on the tide flag, so it is redrawn when that flag
  // changes or when nothing has been drawn yet.
  if (drawnTide_ != tide() || setSketch_->getChildrenCount() == 0) drawSet();
  // This comes before routeOf, which reads the tide table from the new controller.
  rebuild();
  itemSketch_->clear();
  route_ = Route{};
  // An empty file has item 0 and count 0: the sketch stays clear, the route stays at its defaults
  // and no swim starts here.
  if (item_ >= getItemCount()) {
    caption_ = std::string(kFileNames[static_cast<int>(file_)]) + "   holds nothing to show";
  } else {
    if (formations()) {
      route_ = routeOf(item_);
      caption_ = describeFormation(item_, route_);
    } else {
      route_.path = item_;
      route_.reversed = reversed_;
      caption_ = describePath(item_);
    }
    if (reversed_) caption_ += "   reversed";
    sketchRoute();
    swim();
  }
  if (captionLabel_) captionLabel_->setString(caption_);
}

void PathViewerScene::sketchRoute() {
  itemSketch_->addPath(route_.path, tide(), kItemColour, 5, 1);
  std::vector<kelp::Point> points = PathSketch::samplePath(route_.path, tide(), 5);
  // Without points there is no front or back to mark.
  if (points.empty()) return;
  // The marks follow the swim: a reversed path starts where it was drawn to end.
  itemSketch_->addDot(route_.reversed ? points.back() : points.front(), kStartColour, 3);
  itemSketch_->addDot(route_.reversed ? points.front() : points.back(), kEndColour, 3);
}

void PathViewerScene::drawSet() {
  drawnTide_ = tide();
  setSketch_->clear();
  const FishPath* library = FishPath::getInstance();
  const int paths = library->getBezierSize(drawnTide_) + library->getDirectSize(drawnTide_);
  // Smaller dots, set wider apart than the 5 units of the chosen path, keep the set in the
  // background.
  for (int index = 0; index < paths; ++index) setSketch_->addPath(index, drawnTide_, kSetColour, 14, 0.6f);
}

void PathViewerScene::rebuild() {
  // A fresh controller per swim, as each fishing scene builds its own: nothing of the last swim (fish
  // on their way, formation members still waiting) can leak into the next.
  if (swimLayer_) swimLayer_->removeFromParentAndCleanup(true);
  swimLayer_ = kelp::Node::create();
  addChild(swimLayer_, 3);
  // The controller gets plain pointers; fishRows_ keeps ownership and must not be changed while a
  // controller uses them.
  std::vector<SceneFishData*> rows;
  for (const auto& row : fishRows_) rows.push_back(row.get());
  controler_ = FishControler::create(swimLayer_, 0, rows);
  // Tide members still waiting and both clocks belong to the last swim, so they start from zero
  // with the new controller.
  pending_.clear();
  fishClock_ = 0;
  idleTime_ = 0;
}

// A single path gets one fish, a normal formation goes to the controller whole, and a tide
// formation is queued here and let in by update.
void PathViewerScene::swim() {
  if (!formations()) {
    controler_->showSingleFish(fishTypeForPath(item_), {0, 0}, item_, route_.reversed, -1, false, false,
                               tide());
  } else if (!tide()) {
    controler_->addGroupFish(item_, route_.speed, route_.path, route_.reversed);
  } else {
    launchTideFormation();
  }
}

// A tide lets in only the members with a delay, each when its delay has run out.
void PathViewerScene::launchTideFormation() {
  const _Group* group = FishGroup::getInstance()->getGroup(item_, true);
  for (int m = 0; m < group->memberCount; ++m) {
    const _GroupFish& member = group->members[static_cast<size_t>(m)];
    // The delay is copied, so update can count it down without touching the shared group data.
    if (member.delay > 0) pending_.push_back({member.delay, member.type, {member.x, member.y}});
  }
}

PathViewerScene::Route PathViewerScene::routeOf(int formation) const {
  Route route;
  route.reversed = reversed_;
  route.source = "no table row names it";
  if (!tide()) {
    for (size_t row = 0; row < groupRows_.size(); ++row) {
      const FishGroupData& data = *groupRows_[row];
      // Table numbers start at 1 and formations at 0, so formation 0 matches groupNumber 1. The
      // first row that also lists a path wins, and its first path is the one shown.
      if (data.groupNumber != formation + 1 || data.paths.empty()) continue;
      route.path = data.paths.front();
      route.speed = static_cast<float>(data.speed);
      route.source = format("config/fishGroup.csv row %zu", row);
      break;
    }
  } else {
    for (const auto& [id, tideList] : controler_->getTideTable()) {
      for (const auto& group : tideList->tideGroups) {
        // The source text doubles as the found flag: it begins with "no" until a match replaces it
        // with the table's name. Rewording the default would break this test, and later matches
        // would be skipped or taken wrongly.
        if (group->formationIndex != formation || !route.source.starts_with("no")) continue;
        route.path = group->pathType;
        // The two flags cancel out: a group the table already reverses swims forward when the
        // viewer reverses it too.
        route.reversed = group->reversed != reversed_;
        route.source = format("config/fishTide.csv tide %d", id);
      }
    }
  }
  // A random path is drawn anew for every swim; show the set's first path instead.
  if (route.path < 0) {
    route.path = 0;
    route.source += ", random path shown as path 0";
  }
  return route;
}

int PathViewerScene::fishTypeForPath(int index) const {
  // The fish table is searched against the normal set only; a tide path goes straight to the
  // fallback below.
  const int bezierCount = FishPath::getInstance()->getBezierSize(false);
  if (!tide()) {
    for (const auto& row : fishRows_) {
      for (int b : row->bezierPaths) {
        if (b == index) return row->id;
      }
      // A stored direct entry e names path index B + e - 1.
      for (int e : row->directPaths) {
        // With 30 Bezier paths, entry 1 is index 30, the first direct path.
        if (bezierCount + e - 1 == index) return row->id;
      }
    }
  }
  // No row names the path, so the index is spread over the types below kSharkType and within the
  // table. With five rows and a larger kSharkType, index 7 gives type 2.
  return fishRows_.empty() ? 0 : index % std::min<int>(static_cast<int>(fishRows_.size()), Fish::kSharkType);
}

std::string PathViewerScene::describePath(int index) const {
  const FishPath* library = FishPath::getInstance();
  const int bezierCount = library->getBezierSize(tide());
  const char* file = kFileNames[static_cast<int>(file_)];
  if (const _BezierPath* path = index < bezierCount ? library->getBezierPath(index, tide()) : nullptr) {
    float seconds = 0;
    // The time shown is that of the whole swim, so the delays of the segments count as well as
    // their durations.
    for (int s = 0; s < path->segmentCount; ++s) seconds += path->durations[s] + path->delays[s];
    return format("%s   path index %d of %d: Bezier path %d, %d segment(s), %.1f s   fish type %d", file,
                  index, getItemCount(), index + 1, path->segmentCount, seconds, fishTypeForPath(index));
  }
  const _DirectPath* line = library->getDirectPath(index - bezierCount, tide());
  // The index counts from 0 over both kinds, the path number from 1 within its kind: with 30
  // Bezier paths, index 32 is direct path 3.
  return format("%s   path index %d of %d: direct path %d, %.1f s   fish type %d", file, index,
                getItemCount(), index - bezierCount + 1, line ? line->duration : 0.0f,
                fishTypeForPath(index));
}

std::string PathViewerScene::describeFormation(int index, const Route& route) const {
  const _Group* group = FishGroup::getInstance()->getGroup(index, tide());
  int delayed = 0;
  for (int m = 0; m < group->memberCount; ++m)
    delayed += group->members[static_cast<size_t>(m)].delay > 0 ? 1 : 0;
  std::string members = tide() ? format("%d members, %d enter in a tide", group->memberCount, delayed)
                               : format("%d members", group->memberCount);
  return format("%s   formation index %d of %d, %s   on path %d of %s (%s)",
                kFileNames[static_cast<int>(file_)], index, getItemCount(), members.c_str(), route.path,
                tide() ? "FishPathTide.xml" : "FishPath.xml", route.source.c_str());
}

bool PathViewerScene::idle() const {
  // All three must be empty: members queued here, fish in the water and fish the controller still
  // holds back. Otherwise a pause between arrivals would count as the end of the swim.
  return pending_.empty() && controler_->getFishes()->count() == 0 && controler_->getDelayFish().empty();
}

void PathViewerScene::update(float dt) {
  // Frame time is saved up and spent in fixed ticks: from a clock of 0, a frame of 0.25 s runs two
  // ticks and leaves about 0.05 for the next frame.
  for (fishClock_ += dt; fishClock_ >= kFishTick; fishClock_ -= kFishTick) controler_->updateFish(kFishTick);
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->delay -= dt;
    // A member enters once its delay has dropped below zero; one at exactly 0 waits for the next
    // frame.
    if (it->delay >= 0) {
      ++it;
      continue;
    }
    controler_->showSingleFish(it->type, it->offset, route_.path, route_.reversed, -1, false, false, true);
    // erase returns the entry after the removed one, so the loop does not advance by itself here.
    it = pending_.erase(it);
  }
  // Any activity sets the count back to 0, so the pause has to be unbroken. The rebuild below
  // resets it too, which stops a restart on every following frame.
  idleTime_ = idle() ? idleTime_ + dt : 0;
  if (idleTime_ >= kPauseBeforeAgain) {
    rebuild();
    swim();
  }
}

int runPathViewer(const kelp::DesktopShell::Options& options) {
  // The lambdas hold the delegate by reference, so it is a local of this function and outlives
  // both the run and the shutdown after it.
  AppDelegate delegate(&PathViewerScene::scene);
  int status = kelp::DesktopShell::run(
      options, [&] { return delegate.applicationDidFinishLaunching(); },
      [&] { delegate.applicationDidEnterBackground(); }, [&] { delegate.applicationWillEnterForeground(); });
  // The viewer's controller goes with the scene, while Common and the context still live.
  kelp::Context::current().director().shutdown();
  return status;
}
