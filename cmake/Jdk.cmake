# The JDK: jni.h for the phone's native library, javac and java for its test in a real machine.
find_package(Java 11 REQUIRED COMPONENTS Development Runtime)
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  # The JDK that javac belongs to, so that the headers match the machine the test runs.
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" javac)
  cmake_path(GET javac PARENT_PATH jdk_bin)
  cmake_path(GET jdk_bin PARENT_PATH JAVA_HOME)
endif()
# Only the headers are needed: the library is loaded by a machine, never linked against one.
find_package(JNI REQUIRED)
