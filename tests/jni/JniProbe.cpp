// What the JVM tests look at inside the game that the phone's library runs. This library links the
// phone's library itself (never a second copy of the engine), so it sees the very context,
// profile and bridge that the native entries drive.

#include <jni.h>

#include <cstdint>
#include <vector>

#include "core/CUser.h"
#include "core/CustomerService.h"
#include "core/StoreKeys.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "engine/render/ReloadRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "scene/GameScene2.h"

namespace {

kelp::Context& context() {
  return kelp::Context::current();
}

/// FNV-1a over the frame's pixels: equal pictures, equal sums.
jlong checksum(const std::vector<unsigned char>& pixels) {
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char byte : pixels) hash = (hash ^ byte) * 1099511628211ull;
  return static_cast<jlong>(hash);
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
  jfloat xy[2] = {aim.x, aim.y};
  jfloatArray result = env->NewFloatArray(2);
  if (result) env->SetFloatArrayRegion(result, 0, 2, xy);
  return result;
}

/// The call the service dialog's call button makes, `times` times within one native call, so that
/// local references left behind would pile up where the machine's checks see them.
JNIEXPORT void JNICALL Java_com_zentoq_pelavo_test_JniProbe_pressServiceCall(JNIEnv*, jclass, jint times) {
  for (jint press = 0; press < times; ++press) CustomerService::call();
}

}  // extern "C"
