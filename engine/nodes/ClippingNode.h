#pragma once
// Shows its children only inside (or, inverted, only outside) the shape of a stencil node.

#include "engine/scene/Node.h"

namespace kelp {

/// The stencil node is drawn into the stencil buffer only (it never shows); the children then
/// appear where it drew, or where it did not when inverted. With an alpha threshold below 1 only
/// the stencil's pixels more opaque than the threshold count; at 1 (the default) every pixel it
/// draws counts, whatever its alpha. The stencil takes part in the scene's lifecycle (its actions
/// run) without being a child. Clipping nodes nest up to eight deep.
class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  void setInverted(bool inverted) { inverted_ = inverted; }
  bool isInverted() const { return inverted_; }
  void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
  float getAlphaThreshold() const { return alphaThreshold_; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) override;

 private:
  Ref<Node> stencil_;
  bool inverted_ = false;
  float alphaThreshold_ = 1;
};

}  // namespace kelp
