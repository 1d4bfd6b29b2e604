// The phone library's native entries: what com.zentoq.pelavo.PelavoNative declares. The Java shell
// calls them all on its renderer thread.

#include <jni.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <vector>

#include "app/JniBridge.h"
#include "app/PhoneApp.h"
#include "core/CustomerService.h"
#include "core/NeverDestroyed.h"
#include "engine/platform/PhoneShell.h"
#include "frontend/StartScene.h"

namespace {

#ifdef __ANDROID__
constexpr kelp::PhoneShell::Surface kSurface = kelp::PhoneShell::Surface::System;
#else
// Off the phone (the JVM test) the library draws into an offscreen window of its own.
constexpr kelp::PhoneShell::Surface kSurface = kelp::PhoneShell::Surface::OwnWindow;
#endif

/// The game lives until the process ends: a phone ends it without running anything, and nothing of
/// the game may be torn down by the exit handlers (see NeverDestroyed).
std::optional<PhoneApp>& phoneApp() {
  static NeverDestroyed<std::optional<PhoneApp>> app;
  return app.value;
}

/// Runs `body` on the game, if it exists. A C++ exception must not cross into the machine: it becomes
/// a Java exception with the same message, which stops the shell with that message.
template <typename Body>
void onGame(JNIEnv* env, Body&& body) {
  if (!phoneApp()) return;
  try {
    body(*phoneApp());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pelavo: %s\n", error.what());
    jclass type = env->FindClass("java/lang/IllegalStateException");
    if (type) env->ThrowNew(type, error.what());
  }
}

/// One call per touch of a move or a cancel: the arrays hold the touches' ids and pixel positions.
template <typename Each>
void forEachTouch(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys, Each&& each) {
  jsize count = env->GetArrayLength(ids);
  if (env->GetArrayLength(xs) < count || env->GetArrayLength(ys) < count) return;
  std::vector<jint> id(static_cast<size_t>(count));
  std::vector<jfloat> x(id.size()), y(id.size());
  env->GetIntArrayRegion(ids, 0, count, id.data());
  env->GetFloatArrayRegion(xs, 0, count, x.data());
  env->GetFloatArrayRegion(ys, 0, count, y.data());
  for (size_t i = 0; i < id.size(); ++i) each(id[i], x[i], y[i]);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  JniBridge::setJavaVM(vm);
  CustomerService::setCall(&JniBridge::callCustomerPhone);
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeInit(JNIEnv* env, jclass, jint width,
                                                                      jint height) {
  // The phone opens where the desktop program does: on the stage select, which starts the stages.
  if (!phoneApp()) phoneApp().emplace(kSurface, &StartScene::scene);
  onGame(env, [&](PhoneApp& app) { app.rendererInitialised(width, height); });
}

JNIEXPORT jboolean JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeRender(JNIEnv* env, jclass,
                                                                            jfloat seconds) {
  bool goesOn = true;
  onGame(env, [&](PhoneApp& app) { goesOn = app.frame(seconds); });
  return goesOn ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeTouchesBegin(JNIEnv* env, jclass, jint id,
                                                                              jfloat x, jfloat y) {
  onGame(env, [&](PhoneApp& app) { app.shell().touchBegan(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeTouchesEnd(JNIEnv* env, jclass, jint id,
                                                                            jfloat x, jfloat y) {
  onGame(env, [&](PhoneApp& app) { app.shell().touchEnded(id, x, y); });
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeTouchesMove(JNIEnv* env, jclass,
                                                                             jintArray ids, jfloatArray xs,
                                                                             jfloatArray ys) {
  onGame(env, [&](PhoneApp& app) {
    forEachTouch(env, ids, xs, ys, [&](int id, float x, float y) { app.shell().touchMoved(id, x, y); });
  });
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                               jintArray ids, jfloatArray xs,
                                                                               jfloatArray ys) {
  onGame(env, [&](PhoneApp& app) {
    forEachTouch(env, ids, xs, ys, [&](int id, float x, float y) { app.shell().touchCancelled(id, x, y); });
  });
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeBackKey(JNIEnv* env, jclass) {
  onGame(env, [](PhoneApp& app) { app.shell().backKey(); });
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeOnPause(JNIEnv* env, jclass) {
  onGame(env, [](PhoneApp& app) { app.pause(); });
}

JNIEXPORT void JNICALL Java_com_zentoq_pelavo_PelavoNative_nativeOnResume(JNIEnv* env, jclass) {
  onGame(env, [](PhoneApp& app) { app.resume(); });
}

}  // extern "C"
