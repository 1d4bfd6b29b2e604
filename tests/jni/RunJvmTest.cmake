# Runs one JVM test of the phone's library: a fresh data folder, the offscreen video and dummy audio
# drivers, the machine's own JNI checks. Fails on a non-zero exit, on any JNI warning, and, given
# ONCE, unless stderr says ONCE exactly one time. PRELOAD is the sanitizer runtime of a sanitizer build.
# -DJAVA= -DCLASSPATH= -DLIBRARY_PATH= -DMAIN= -DDATA_DIR= -DASSETS_DIR= [-DONCE=] [-DPRELOAD=]
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
set(sanitizer_env "")
if(DEFINED PRELOAD)
  set(sanitizer_env LD_PRELOAD=${PRELOAD} ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1)
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          PELAVO_DATA_DIR=${DATA_DIR} PELAVO_ASSETS=${ASSETS_DIR} ${sanitizer_env}
          ${JAVA} -Xcheck:jni -Djava.library.path=${LIBRARY_PATH} -cp ${CLASSPATH} ${MAIN}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MAIN} failed: ${status}")
endif()
# -Xcheck:jni reports misuse ("WARNING in native method") and local references left behind ("WARNING:
# JNI local refs") without failing the run.
if("${out}${err}" MATCHES "(WARNING|FATAL ERROR) in native method|WARNING: JNI local refs")
  message(FATAL_ERROR "${MAIN}: the JNI checks complained")
endif()
if(DEFINED ONCE)
  string(REGEX MATCHALL "${ONCE}" said "${err}")
  list(LENGTH said times)
  if(NOT times EQUAL 1)
    message(FATAL_ERROR "${MAIN}: '${ONCE}' on stderr ${times} times instead of once")
  endif()
endif()
