#include "app/JniBridge.h"

#include <cstdio>

namespace {

constexpr const char* kCorvane = "com/zentoq/pelavo/Corvane";

struct BridgeState {
  JavaVM* vm = nullptr;
  bool reported = false;
};

BridgeState& state() {
  static BridgeState bridge;
  return bridge;
}

/// A local reference released when it goes out of scope, on every path out of a call.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject object) : env_(env), object_(object) {}
  ~LocalRef() {
    if (object_) env_->DeleteLocalRef(object_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return object_; }

 private:
  JNIEnv* env_;
  jobject object_;
};

/// True when a lookup found nothing or the call left a Java exception, which is cleared: a pending
/// exception would fail every later call into the machine.
bool failed(JNIEnv* env, bool missing, const char* what) {
  bool threw = env->ExceptionCheck();
  if (threw) env->ExceptionClear();
  if (!threw && !missing) return false;
  if (!state().reported) {
    state().reported = true;
    std::fprintf(stderr, "pelavo: the customer-service call is not available: %s\n", what);
  }
  return true;
}

}  // namespace

void JniBridge::setJavaVM(JavaVM* vm) {
  state().vm = vm;
}

JNIEnv* JniBridge::env() {
  JavaVM* vm = state().vm;
  void* env = nullptr;
  if (!vm || vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return nullptr;
  return static_cast<JNIEnv*>(env);
}

void JniBridge::callCustomerPhone() {
  JNIEnv* env = JniBridge::env();
  if (!env) return;
  LocalRef type(env, env->FindClass(kCorvane));
  if (failed(env, !type.get(), "class com/zentoq/pelavo/Corvane not found")) return;
  auto corvaneClass = static_cast<jclass>(type.get());
  jmethodID getInstance =
      env->GetStaticMethodID(corvaneClass, "getInstance", "()Lcom/zentoq/pelavo/Corvane;");
  if (failed(env, !getInstance, "no static method Corvane.getInstance()")) return;
  LocalRef corvane(env, env->CallStaticObjectMethod(corvaneClass, getInstance));
  // A shell that has no Corvane yet has nothing to call; that is no fault.
  if (failed(env, false, "Corvane.getInstance() threw") || !corvane.get()) return;
  jmethodID call = env->GetMethodID(corvaneClass, "callCustomerPhone", "()V");
  if (failed(env, !call, "no method Corvane.callCustomerPhone()")) return;
  env->CallVoidMethod(corvane.get(), call);
  failed(env, false, "Corvane.callCustomerPhone() threw");
}
