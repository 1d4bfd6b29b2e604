/*
 * Draws a stencil node as a mask and then the children through it. visit() needs its renderer
 * calls in order: open the mask, draw the stencil, close the mask, draw the children, end the
 * clip. The stencil is not a child, so lifecycle calls are forwarded to it by hand, after the base
 * class when entering and before it when leaving.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/platform/Context.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"

namespace kelp {

ClippingNode* ClippingNode::create() {
  ClippingNode* node = makeAutoreleased<ClippingNode>();
  return node->init() ? node : nullptr;
}

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = create();
  if (node) node->setStencil(stencil);
  return node;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil) {
  // While running, the old stencil must get its exit calls before the reference is replaced, and
  // the new one its enter calls, because the base class does not reach a stencil.
  if (stencil_ && isRunning()) {
    stencil_->onExitTransitionDidStart();
    stencil_->onExit();
  }
  stencil_ = stencil;
  if (stencil_ && isRunning()) {
    stencil_->onEnter();
    stencil_->onEnterTransitionDidFinish();
  }
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  if (stencil_) stencil_->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, Color4B parentColor) {
  if (!isVisible()) return;
  if (!stencil_) {
    Node::visit(renderer, parentTransform, parentColor);
    return;
  }
  ShaderProgram* alphaTest = nullptr;
  // At a threshold of 1 or more the program stays null and the mask is drawn without an alpha
  // test.
  if (alphaThreshold_ < 1) {
    alphaTest = Context::current().shaders().alphaTestProgram();
    alphaTest->setUniform("u_alphaThreshold", alphaThreshold_);
  }
  renderer.beginClipMask(alphaTest);
  // White instead of parentColor keeps a faded parent from lowering the alpha that the threshold
  // is tested against.
  stencil_->visit(renderer, parentTransform * nodeToParentTransform(), kWhite4B);
  renderer.endClipMask(inverted_);
  Node::visit(renderer, parentTransform, parentColor);
  renderer.endClip();
}

}  // namespace kelp
