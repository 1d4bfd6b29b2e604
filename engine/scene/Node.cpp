/*
 * Keeps a tree of nodes and carries transforms, colours and lifecycle calls down through it.
 * Setters only mark cached state dirty; the transform, the render colour and the child order are
 * made again when next read or drawn. A parent owns its children through Ref, while parent_ is a
 * plain pointer that has to be cleared whenever the link ends. Entering and leaving the running
 * scene resumes and pauses the timers and actions held for the node by the context's scheduler and
 * action manager. Drawing starts in visit(), which settles the colour and world transform before
 * draw() reads them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/platform/Context.h"
#include "engine/render/GridMesh.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Scheduler.h"

namespace kelp {

namespace {
Scheduler& scheduler() {
  return Context::current().scheduler();
}
ActionManager& actions() {
  return Context::current().actionManager();
}
}  // namespace

Node* Node::create() {
  Node* node = makeAutoreleased<Node>();
  return node->init() ? node : nullptr;
}

Node::Node() {
  live_.fetch_add(1, std::memory_order_relaxed);
}

Node::~Node() {
  live_.fetch_sub(1, std::memory_order_relaxed);
  // A child held by another Ref outlives this node, so its plain back pointer must not be left
  // dangling.
  for (const Ref<Node>& child : children_) child->parent_ = nullptr;
}

void Node::setPosition(const Vec2& position) {
  position_ = position;
  // Or-ed in so that a pending full rebuild survives the move: 2 | 1 is 3, and updateTransform()
  // still sees the shape bit.
  transformDirt_ |= kTranslationDirty;
}
void Node::setAnchorPoint(const Vec2& anchor) {
  anchor_ = anchor;
  markTransformDirty();
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
  ignoreAnchor_ = ignore;
  markTransformDirty();
}
void Node::setContentSize(const Size& size) {
  contentSize_ = size;
  markTransformDirty();
}
void Node::setScale(float scale) {
  scaleX_ = scaleY_ = scale;
  markTransformDirty();
}
void Node::setScaleX(float scale) {
  scaleX_ = scale;
  markTransformDirty();
}
void Node::setScaleY(float scale) {
  scaleY_ = scale;
  markTransformDirty();
}
void Node::setRotation(float degrees) {
  rotationX_ = rotationY_ = degrees;
  markTransformDirty();
}
void Node::setRotationX(float degrees) {
  rotationX_ = degrees;
  markTransformDirty();
}
void Node::setRotationY(float degrees) {
  rotationY_ = degrees;
  markTransformDirty();
}

void Node::setOpacity(uint8_t opacity) {
  opacity_ = opacity;
  renderColorDirty_ = true;
}
void Node::setColor(const Color3B& color) {
  color_ = color;
  renderColorDirty_ = true;
}

uint8_t Node::getDisplayedOpacity() const {
  // Walks up for as long as parents cascade, without using the colours cached by visit(), so it is
  // right between frames too. Division truncates: 128 under a parent showing 128 gives 16384 / 255
  // = 64.
  if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
  return static_cast<uint8_t>(opacity_ * parent_->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
  if (!parent_ || !parent_->cascadeColor_) return color_;
  Color3B p = parent_->getDisplayedColor();
  return {static_cast<uint8_t>(color_.r * p.r / 255), static_cast<uint8_t>(color_.g * p.g / 255),
          static_cast<uint8_t>(color_.b * p.b / 255)};
}

void Node::setZOrder(int z) {
  if (parent_) {
    parent_->reorderChild(this, z);
  } else {
    zOrder_ = z;
  }
}

void Node::addChild(Node* child) {
  addChild(child, child ? child->zOrder_ : 0);
}
void Node::addChild(Node* child, int zOrder) {
  addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
  // The question is put to the new parent: if it is the child or sits below it, the link would
  // close a loop and the walks up through parent_ would never end.
  if (!child || isSelfOrDescendantOf(child)) {
    std::fprintf(
        stderr, "kelp: %s\n",
        child ? "a node cannot become a child of itself or of its own subtree" : "a null child is not added");
    return;
  }
  // One node, one parent: a node that already has one moves, keeping its actions and timers
  // (a shared decoration follows whoever shows it last). Held so the move cannot free it.
  Ref<Node> keep(child);
  // This also covers a child already under this node: it is taken out and inserted again with a
  // new arrival number.
  if (child->parent_) child->parent_->detachChild(child, false);
  insertChild(child, zOrder, tag);
  // Runs after the insertion, so the child's callbacks already find their parent. Under a node
  // that is not running, the child waits for this node's own onEnter().
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

bool Node::isSelfOrDescendantOf(const Node* ancestor) const {
  for (const Node* node = this; node; node = node->parent_) {
    if (node == ancestor) return true;
  }
  return false;
}

void Node::insertChild(Node* child, int zOrder, int tag) {
  child->zOrder_ = zOrder;
  child->tag_ = tag;
  // Numbers only grow, so among equal z-orders the latest child sorts last and is drawn on top.
  child->arrival_ = nextArrival_++;
  child->parent_ = this;
  children_.emplace_back(child);
  childrenDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
  // A node that is not a direct child is left alone, which makes a second removal harmless.
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keep the child alive until it has been told it left.
  Ref<Node> keep(child);
  // The callbacks and cleanup come before the link is cut, so the child can still reach its parent
  // from them.
  if (running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // Looked up only now, since the callbacks may have changed children_ and made an earlier
  // iterator invalid.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Ref<Node>> leaving;
  // The list is emptied first, so callbacks that add or remove children cannot disturb this loop;
  // the local Refs keep the leaving nodes alive through it.
  leaving.swap(children_);
  for (const Ref<Node>& child : leaving) {
    if (running_) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
  assert(child && child->parent_ == this);
  child->zOrder_ = zOrder;
  // A new arrival number puts the child after its equals even when z stays the same, so reordering
  // to the current z brings it to the front of that group.
  child->arrival_ = nextArrival_++;
  childrenDirty_ = true;
}

Node* Node::getChildByTag(int tag) const {
  // Searches the list as it is stored, without sorting it; with duplicate tags the match can
  // therefore change once the children have been sorted.
  for (const Ref<Node>& child : children_) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
    // Example: children with (z, arrival) of (1,0), (0,1), (1,2) end up as (0,1), (1,0), (1,2).
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

const std::vector<Ref<Node>>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return children_;
}

void Node::updateShape() const {
  // Clockwise-positive angles: the y angle turns the x axis, the x angle turns the y axis.
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  float cx = 1, sx = 0, cy = 1, sy = 0;
  if (rotationX_ != 0 || rotationY_ != 0) {
    // The angles are negated because y points up, where a positive angle turns counter-clockwise.
    // At 90 degrees and scale 1 the x axis (a, b) becomes (0, -1), pointing down.
    cx = std::cos(-rotationX_ * kRadians);
    sx = std::sin(-rotationX_ * kRadians);
    cy = std::cos(-rotationY_ * kRadians);
    sy = std::sin(-rotationY_ * kRadians);
  }
  transform_ = {cy * scaleX_, sy * scaleX_, -sx * scaleY_, cx * scaleY_, 0, 0};
  Vec2 anchorPoints = getAnchorPointInPoints();
  const AffineTransform& t = transform_;
  // Where the scaled and turned anchor lands; updateTransform() subtracts it so that the anchor
  // stays put. For size 100 by 50, anchor (0.5, 0.5) and scale 2 the shift is (100, 50), so
  // position (200, 100) gives translation (100, 50).
  anchorShift_ = {t.a * anchorPoints.x + t.c * anchorPoints.y, t.b * anchorPoints.x + t.d * anchorPoints.y};
  // With the anchor ignored, the unscaled anchor offset is added back: the same node gets
  // translation (150, 75), and its middle stays at (250, 125) at any scale.
  originShift_ = ignoreAnchor_ ? anchorPoints : Vec2();
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each parent multiplies from the left, so a point passes through the innermost transform first.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

Rect Node::boundingBox() const {
  return nodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
  // Set before the walk: a child added by a callback is entered by addChild(), and the snapshot
  // leaves it out, so it is not entered twice.
  running_ = true;
  resumeSchedulerAndActions();
  // A child's onEnter may add or remove siblings; walk a snapshot.
  for (const Ref<Node>& child : std::vector<Ref<Node>>(children_)) {
    // Skips a child that an earlier sibling's callback took away.
    if (child->parent_ == this) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  for (const Ref<Node>& child : std::vector<Ref<Node>>(children_)) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  for (const Ref<Node>& child : std::vector<Ref<Node>>(children_)) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  pauseSchedulerAndActions();
  running_ = false;
  for (const Ref<Node>& child : std::vector<Ref<Node>>(children_)) {
    if (child->parent_ == this) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  // Reaches the whole subtree whether or not it is running, since paused timers and actions must
  // go as well.
  for (const Ref<Node>& child : std::vector<Ref<Node>>(children_)) child->cleanup();
}

Action* Node::runAction(Action* action) {
  assert(action && "running a null action");
  // On a node outside the running scene the action is added paused and waits for onEnter() to
  // resume it.
  actions().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() {
  actions().removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
  actions().removeAction(action);
}
void Node::stopActionByTag(int tag) {
  actions().removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
  return actions().getActionByTag(tag, this);
}
size_t Node::numberOfRunningActions() const {
  return actions().numberOfRunningActionsInTarget(this);
}

void Node::schedule(ScheduleSelector selector, float interval, unsigned repeat, float delay) {
  // Handed over paused while the node is not running, as with actions.
  scheduler().schedule(this, selector, interval, repeat, delay, !running_);
}
void Node::unschedule(ScheduleSelector selector) {
  scheduler().unschedule(this, selector);
}
void Node::unscheduleAllSelectors() {
  scheduler().unscheduleAll(this);
}
void Node::scheduleUpdate() {
  // Node::update is virtual, so the timer reaches a subclass's override. Scheduling it again adds
  // no second timer.
  schedule(scheduleSelector(&Node::update));
}
void Node::unscheduleUpdate() {
  unschedule(scheduleSelector(&Node::update));
}

void Node::pauseSchedulerAndActions() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

void Node::setGrid(GridMesh* grid) {
  grid_ = grid;
}

void Node::updateRenderColor(Color4B from) {
  // A parent value of 255 leaves the channel as it is; 200 under 128 gives 25600 / 255 = 100.
  render_ = {static_cast<uint8_t>(color_.r * from.r / 255), static_cast<uint8_t>(color_.g * from.g / 255),
             static_cast<uint8_t>(color_.b * from.b / 255), static_cast<uint8_t>(opacity_ * from.a / 255)};
  // Remembered so that refreshRenderColor() can skip these divisions until either side changes.
  renderFrom_ = from;
  renderColorDirty_ = false;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) {
  // Hides the whole subtree, since children are only visited from here.
  if (!visible_) return;
  if (grid_ && grid_->isActive()) {
    visitThroughGrid(renderer, parentTransform, parentColor);
    return;
  }
  // Must come before draw(), which reads the cached render colour.
  refreshRenderColor(parentColor);
  AffineTransform world = parentTransform * nodeToParentTransform();
  if (children_.empty()) {
    draw(renderer, world);
  } else {
    visitWithChildren(renderer, world);
  }
}

void Node::visitThroughGrid(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) {
  // Held for the whole draw, so that before and after always come in pairs.
  Ref<GridMesh> grid = grid_;
  grid->beforeDraw(renderer);
  updateRenderColor(parentColor);
  visitWithChildren(renderer, parentTransform * nodeToParentTransform());
  grid->afterDraw(renderer);
}

void Node::visitWithChildren(Renderer& renderer, const AffineTransform& world) {
  // Channels that do not cascade stay at 255, which multiplies a child's value by one.
  Color4B handed = kWhite4B;
  if (cascadeColor_) handed.r = render_.r, handed.g = render_.g, handed.b = render_.b;
  if (cascadeOpacity_) handed.a = render_.a;
  sortChildrenIfNeeded();
  size_t i = 0;
  // Relies on the sort: children with negative z are drawn behind this node's own content, and the
  // second loop goes on from the same index with z of 0 and up in front.
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world, handed);
  draw(renderer, world);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, handed);
}

}  // namespace kelp
