# The game library and the scrambling setting that its image loader shares with the scrambling tool.

# The loader derives its key from this phrase, and the tool scrambles with the same key: change both at once
# by changing it here, then rebuild the assets.
set(PELAVO_SCRAMBLE_KEY_PHRASE "pelavo-reef-2026" CACHE STRING "Phrase the scrambled-image key is derived from")
set(PELAVO_SCRAMBLE_SWAPS "8" CACHE STRING "Number of byte exchanges per scrambling step")
if(NOT PELAVO_SCRAMBLE_SWAPS MATCHES "^[0-9]+$")
  message(FATAL_ERROR "PELAVO_SCRAMBLE_SWAPS must be a non-negative integer, got '${PELAVO_SCRAMBLE_SWAPS}'")
endif()

file(GLOB PELAVO_GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/*.cpp
  ${CMAKE_SOURCE_DIR}/fish/*.cpp
  ${CMAKE_SOURCE_DIR}/combat/*.cpp
  ${CMAKE_SOURCE_DIR}/scene/*.cpp
  ${CMAKE_SOURCE_DIR}/frontend/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp)
# The program's entry points link the library; they are not part of it, nor is the program's own
# leak-checker setting (the tests carry theirs). The Java-facing sources need the JDK's headers and go
# only into the phone's library.
list(FILTER PELAVO_GAME_SOURCES EXCLUDE REGEX "/app/(main|LeakSuppressions|Jni[A-Za-z]*)\\.cpp$")
if(EMSCRIPTEN)
  # The page has its own entry point and no window of its own for the path viewer or a phone's shell.
  list(FILTER PELAVO_GAME_SOURCES EXCLUDE REGEX "/app/(WebMain|PathViewerScene|PhoneApp)\\.cpp$")
else()
  list(FILTER PELAVO_GAME_SOURCES EXCLUDE REGEX "/app/WebMain\\.cpp$")
endif()

pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)

add_library(pelavo_game STATIC ${PELAVO_GAME_SOURCES})
target_link_libraries(pelavo_game PUBLIC kelp PkgConfig::TINYXML2)
target_compile_definitions(pelavo_game PRIVATE
  PELAVO_VERSION="${PROJECT_VERSION}"
  PELAVO_SCRAMBLE_KEY_PHRASE="${PELAVO_SCRAMBLE_KEY_PHRASE}"
  PELAVO_SCRAMBLE_SWAPS=${PELAVO_SCRAMBLE_SWAPS})
if(PELAVO_FUZZ)
  # Coverage feedback for the fuzzers, which spend their time inside this library's parsers.
  target_compile_options(pelavo_game PRIVATE -fsanitize=fuzzer-no-link)
endif()

# The desktop build checks the headers and builds the scrambling tool; the page needs neither.
if(NOT EMSCRIPTEN)
  include(cmake/HeaderCheck.cmake)
  pelavo_check_headers(pelavo_world_headers fish combat)
  add_subdirectory(tools/scramble)
endif()
