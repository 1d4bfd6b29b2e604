#pragma once
// The scene-graph node: transform, children by z-order, tags, enter/exit, actions and timers.

#include <cstddef>
#include <cstdint>
#include <vector>
#include "engine/base/BitCast.h"

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

namespace kelp {

class Action;
class GridMesh;
class Renderer;

/// A node of the scene graph. Positions are in design units with y up; rotation in degrees, clockwise.
class Node : public Object {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  /// How many nodes exist in the process right now (part of Object::liveCount), so that a soak run
  /// can tell a screen left behind from a texture kept in a cache.
  static std::size_t liveCount() { return live_.load(std::memory_order_relaxed); }
  /// Second-phase initialisation of factories; false means the factory hands out null.
  virtual bool init() { return true; }

  // Transform.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const {
    return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  }
  /// When set, the position places the node's origin rather than its anchor (layers and scenes).
  void ignoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }

  virtual void setScale(float scale);
  float getScale() const { return scaleX_; }
  virtual void setScaleX(float scale);
  virtual void setScaleY(float scale);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  /// Sets both axis angles.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotationX_; }
  /// The x angle turns the node's y axis.
  virtual void setRotationX(float degrees);
  /// The y angle turns the node's x axis.
  virtual void setRotationY(float degrees);
  float getRotationX() const { return rotationX_; }
  float getRotationY() const { return rotationY_; }

  /// Mirrors what the node draws (not its children or its transform).
  virtual void setFlipX(bool flip) { flipX_ = flip; }
  virtual void setFlipY(bool flip) { flipY_ = flip; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  // Colour and opacity; children see a cascading parent's values multiplied into their own.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int getZOrder() const { return zOrder_; }
  /// Moves the node among its siblings; equal z-orders keep the order they reached it in.
  void setZOrder(int z);

  // Children.
  /// A child that already has a parent is taken from it first (without cleanup, so its actions and
  /// timers go on). A null child, or one that would become its own ancestor, is refused with a
  /// message on stderr and nothing changes.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup = true);
  void removeFromParentAndCleanup(bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void reorderChild(Node* child, int zOrder);
  /// The first direct child with `tag`, or null.
  Node* getChildByTag(int tag) const;
  /// Children in drawing order (ascending z, then order of arrival).
  const std::vector<Ref<Node>>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  // Geometry.
  /// Kept between frames and made again only after a change of position, anchor, size, scale or rotation.
  const AffineTransform& nodeToParentTransform() const {
    if (transformDirt_ != kTransformClean) updateTransform();
    return transform_;
  }
  AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
  /// The content rectangle in the parent's coordinates.
  Rect boundingBox() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
  }
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
  }

  // Lifecycle: called when the node joins or leaves the running scene.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  virtual void onExitTransitionDidStart();
  /// Stops actions and timers of this node and its children.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Actions.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // Timers.
  /// Calls `selector` on this node every `interval` seconds (0: every frame) with the elapsed time.
  void schedule(ScheduleSelector selector, float interval = 0, unsigned repeat = kRepeatForever,
                float delay = 0);
  void scheduleOnce(ScheduleSelector selector, float delay) { schedule(selector, 0, 0, delay); }
  void unschedule(ScheduleSelector selector);
  void unscheduleAllSelectors();
  /// Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) {}
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();
  static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

  // Drawing.
  /// Draws this node and its children; the renderer calls it from the scene down. `parentColor`
  /// is the colour (r, g, b) and opacity (a) the parent hands down: white and 255 from a parent
  /// that does not cascade them.
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor);
  /// Draws this node's own content with its world transform.
  virtual void draw(Renderer& renderer, const AffineTransform& worldTransform) {}

  /// While an active grid is set (by a grid action), the node and its children are drawn through it.
  void setGrid(GridMesh* grid);
  GridMesh* getGrid() const { return grid_.get(); }

  /// Opacity and colour that visit() hands to draw(), already cascaded from the parents.
  uint8_t renderOpacity() const { return render_.a; }
  Color3B renderColor() const { return {render_.r, render_.g, render_.b}; }
  /// Both at once, in vertex order.
  const Color4B& renderColorAndOpacity() const { return render_; }

 protected:
  void sortChildrenIfNeeded() const;
  /// True when visit() has nothing to do but draw this node: no children and no grid.
  bool drawsAlone() const { return children_.empty() && !grid_; }
  /// Brings the displayed colour and opacity up to date; a comparison when nothing changed.
  void refreshRenderColor(Color4B parentColor) {
    if (renderColorDirty_ || kelp::bitCast<uint32_t>(parentColor) != kelp::bitCast<uint32_t>(renderFrom_)) {
      updateRenderColor(parentColor);
    }
  }

 private:
  static inline std::atomic<std::size_t> live_{0};
  // What a cached transform needs made again: only the translation after a move, everything after
  // any other change.
  enum TransformDirt : uint8_t { kTransformClean = 0, kTranslationDirty = 1, kTransformDirty = 2 };

  bool isSelfOrDescendantOf(const Node* ancestor) const;
  void insertChild(Node* child, int zOrder, int tag);
  void detachChild(Node* child, bool cleanup);
  void markTransformDirty() { transformDirt_ = kTransformDirty; }
  void updateTransform() const {
    // A move, the common change, only shifts the translation.
    if (transformDirt_ & kTransformDirty) updateShape();
    transform_.tx = position_.x + originShift_.x - anchorShift_.x;
    transform_.ty = position_.y + originShift_.y - anchorShift_.y;
    transformDirt_ = kTransformClean;
  }
  void updateShape() const;
  void updateRenderColor(Color4B from);
  void visitThroughGrid(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor);
  void visitWithChildren(Renderer& renderer, const AffineTransform& world);

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotationX_ = 0, rotationY_ = 0;
  bool ignoreAnchor_ = false;
  bool flipX_ = false, flipY_ = false;
  bool visible_ = true;
  bool running_ = false;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false, cascadeColor_ = false;
  // The displayed colour and opacity, and the parent's values they were made from: made again only
  // when either side changes, so a still frame costs no divisions.
  Color4B render_;
  Color4B renderFrom_;
  bool renderColorDirty_ = true;
  mutable uint8_t transformDirt_ = kTransformDirty;
  mutable AffineTransform transform_;
  // The anchor's share of the translation, and where the origin sits when the anchor is ignored:
  // kept with the rest of the transform for moves.
  mutable Vec2 anchorShift_;
  mutable Vec2 originShift_;
  int tag_ = kInvalidTag;
  int zOrder_ = 0;
  unsigned arrival_ = 0;
  Node* parent_ = nullptr;
  Ref<GridMesh> grid_;
  mutable std::vector<Ref<Node>> children_;
  mutable bool childrenDirty_ = false;
  unsigned nextArrival_ = 0;
};

}  // namespace kelp
