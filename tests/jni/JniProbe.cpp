// What the JVM tests look at inside the game that the phone's library runs, and where its controls
// are drawn so that the tests can touch them as a player would. This library links the phone's
// library itself (never a second copy of the engine), so it sees the very context, scenes, profile
// and bridge that the native entries drive.

#include <jni.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CUser.h"
#include "core/StoreKeys.h"
#include "engine/audio/Audio.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "frontend/ServiceLayer.h"
#include "frontend/SignLayer.h"
#include "frontend/StartScene.h"
#include "scene/GameScene2.h"

// The phone library's own touch entries (app/JniEntry.cpp), called from inside a probe entry so that
// many presses share one native frame.
extern "C" {
JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeTouchesBegin(JNIEnv*, jclass, jint, jfloat,
                                                                              jfloat);
JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeTouchesEnd(JNIEnv*, jclass, jint, jfloat,
                                                                            jfloat);
}

namespace {

namespace tag = StartSceneTag;

kelp::Context& context() {
  return kelp::Context::current();
}

/// FNV-1a over the frame's pixels: equal pictures, equal sums.
jlong checksum(const std::vector<unsigned char>& pixels) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char byte : pixels) hash = (hash ^ byte) * 1099511628211ull;
  return static_cast<jlong>(hash);
}

/// The stage select when it is the running scene.
StartScene* stageSelect() {
  kelp::Scene* scene = context().director().getRunningScene();
  if (!scene || scene->getChildrenCount() == 0) return nullptr;
  return dynamic_cast<StartScene*>(scene->getChildren().front().get());
}

ServiceLayer* serviceDialog() {
  StartScene* start = stageSelect();
  return start ? dynamic_cast<ServiceLayer*>(start->getChildByTag(tag::kServiceLayer)) : nullptr;
}

kelp::Node* onBackground(SwallowsTouchesLayer* popup, int button) {
  return popup && popup->getBackground() ? popup->getBackground()->getChildByTag(button) : nullptr;
}

/// The control a player would touch, by the name the tests use; null while it is not on the stage.
/// A name nobody knows is the test's own fault and throws.
kelp::Node* control(const std::string& name) {
  StartScene* start = stageSelect();
  if (name == "wheel") return start ? start->getChildByTag(tag::kWheel) : nullptr;
  if (name == "service button") return start ? start->getChildByTag(tag::kService) : nullptr;
  if (name == "sign-in today") {
    auto* sign = start ? dynamic_cast<SignLayer*>(start->getChildByTag(tag::kSignLayer)) : nullptr;
    return onBackground(sign, SignLayer::kTodayButtonTag);
  }
  if (name == "call button") return onBackground(serviceDialog(), ServiceLayer::kCallButtonTag);
  if (name == "service close") {
    ServiceLayer* dialog = serviceDialog();
    return dialog ? dialog->getChildByTag(SwallowsTouchesLayer::kCloseButtonTag) : nullptr;
  }
  throw std::invalid_argument("no control called '" + name + "'");
}

/// Where the centre of `node` is drawn, in pixels of the surface (origin top-left, y down): the
/// inverse of the director's convertToGL, which the touch entries apply.
kelp::Vec2 onSurface(const kelp::Node* node) {
  kelp::Size size = node->getContentSize();
  kelp::Vec2 design = node->convertToWorldSpace(kelp::Vec2(size.width / 2, size.height / 2));
  const kelp::Director& director = context().director();
  float scale = director.getContentScaleFactor();
  return {design.x * scale, (director.getVisibleSize().height - design.y) * scale};
}

jfloatArray pair(JNIEnv* env, float x, float y) {
  jfloat xy[2] = {x, y};
  jfloatArray result = env->NewFloatArray(2);
  if (result) env->SetFloatArrayRegion(result, 0, 2, xy);
  return result;
}

void throwJava(JNIEnv* env, const char* type, const std::string& message) {
  if (jclass found = env->FindClass(type)) env->ThrowNew(found, message.c_str());
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_zentoq_pelavo_test_JniProbe_fishingSceneRuns(JNIEnv*, jclass) {
  GameScene2* layer = GameScene2::getInstance();
  return layer && layer->getParent() == context().director().getRunningScene();
}

JNIEXPORT jlong JNICALL Java_com_zentoq_pelavo_test_JniProbe_totalFrames(JNIEnv*, jclass) {
  return static_cast<jlong>(context().director().getTotalFrames());
}

JNIEXPORT jboolean JNICALL Java_com_zentoq_pelavo_test_JniProbe_frameLoopRuns(JNIEnv*, jclass) {
  return context().director().isAnimating();
}

JNIEXPORT jboolean JNICALL Java_com_zentoq_pelavo_test_JniProbe_musicPlaying(JNIEnv*, jclass) {
  return context().audio().isMusicPlaying();
}

JNIEXPORT jint JNICALL Java_com_zentoq_pelavo_test_JniProbe_gpuObjects(JNIEnv*, jclass) {
  return static_cast<jint>(context().gpuObjects().size());
}

/// The frame last drawn, read back from the GL context.
JNIEXPORT jlong JNICALL Java_com_zentoq_pelavo_test_JniProbe_pictureChecksum(JNIEnv*, jclass) {
  kelp::Size frame = context().director().getFrameSize();
  auto width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (!context().renderer().readPixels(0, 0, width, height, pixels.data())) return 0;
  return checksum(pixels);
}

JNIEXPORT jint JNICALL Java_com_zentoq_pelavo_test_JniProbe_coins(JNIEnv*, jclass) {
  return CUser::getInstance()->getUserCoins();
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_test_JniProbe_addCoins(JNIEnv*, jclass, jint coins) {
  CUser::getInstance()->addUserCoins(coins);
}

/// What a new process would find in the store on disk.
JNIEXPORT jint JNICALL Java_com_zentoq_pelavo_test_JniProbe_savedCoins(JNIEnv*, jclass) {
  return kelp::Store().getInt(storekey::kUserCoin, -1);
}

JNIEXPORT jfloatArray JNICALL Java_com_zentoq_pelavo_test_JniProbe_aimPoint(JNIEnv* env, jclass) {
  kelp::Vec2 aim = GameScene2::getInstance()->getAimPoint();
  return pair(env, aim.x, aim.y);
}

JNIEXPORT jboolean JNICALL Java_com_zentoq_pelavo_test_JniProbe_stageSelectRuns(JNIEnv*, jclass) {
  return stageSelect() != nullptr;
}

/// The stage select answers a tap: its sign-in step is over and no earlier press is being carried out.
JNIEXPORT jboolean JNICALL Java_com_zentoq_pelavo_test_JniProbe_stageSelectTakesTaps(JNIEnv*, jclass) {
  StartScene* start = stageSelect();
  return start && start->getButtonsEnabled() && !start->isBusy();
}

JNIEXPORT jboolean JNICALL Java_com_zentoq_pelavo_test_JniProbe_serviceDialogOpen(JNIEnv*, jclass) {
  return serviceDialog() != nullptr;
}

/// The centre of the named control in surface pixels, or null while it is not on the stage.
JNIEXPORT jfloatArray JNICALL Java_com_zentoq_pelavo_test_JniProbe_onSurface(JNIEnv* env, jclass,
                                                                             jstring name) {
  const char* chars = env->GetStringUTFChars(name, nullptr);
  if (!chars) return nullptr;
  std::string wanted(chars);
  env->ReleaseStringUTFChars(name, chars);
  try {
    kelp::Node* node = control(wanted);
    if (!node) return nullptr;
    kelp::Vec2 at = onSurface(node);
    return pair(env, at.x, at.y);
  } catch (const std::invalid_argument& error) {
    throwJava(env, "java/lang/IllegalArgumentException", error.what());
    return nullptr;
  }
}

/// Taps the open service dialog's call button `times` times through the library's touch entries, all
/// within this one native call, so that local references the call left behind would pile up where
/// the machine's checks see them.
JNIEXPORT void JNICALL Java_com_zentoq_pelavo_test_JniProbe_pressCallButton(JNIEnv* env, jclass type,
                                                                            jint times) {
  kelp::Node* button = control("call button");
  if (!button) {
    throwJava(env, "java/lang/IllegalStateException", "no service dialog is open");
    return;
  }
  kelp::Vec2 at = onSurface(button);
  for (jint press = 0; press < times && !env->ExceptionCheck(); ++press) {
    Java_com_zentoq_pelavo_PelavoNative_nativeTouchesBegin(env, type, 0, at.x, at.y);
    Java_com_zentoq_pelavo_PelavoNative_nativeTouchesEnd(env, type, 0, at.x, at.y);
  }
}

}  // extern "C"
