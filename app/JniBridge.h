#pragma once
// The game's way into the Java side of the phone's shell.

#include <jni.h>

/// Keeps the virtual machine the library was loaded into and makes the calls the game has for Java
/// objects. Calls come on the renderer thread, which the machine knows; on a thread it does not know,
/// or before the library was loaded by a machine, they do nothing.
class JniBridge {
 public:
  static void setJavaVM(JavaVM* vm);
  /// The calling thread's interface to the machine, or null.
  static JNIEnv* env();
  /// Corvane.getInstance().callCustomerPhone(), releasing the local references it made. A class or
  /// method the shell lacks, or a Java exception, is cleared and reported once on stderr; the game
  /// goes on.
  static void callCustomerPhone();
};
