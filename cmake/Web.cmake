# The page: the engine and the game compiled to WebAssembly with emscripten, their C libraries built
# from Debian's sources into the build tree, and the assets of the desktop build packed beside them.

set(PELAVO_WEB_DEPS "${CMAKE_BINARY_DIR}/deps")
if(NOT EXISTS "${PELAVO_WEB_DEPS}/prefix/.complete")
  message(STATUS "Building the web's C libraries from Debian's sources into ${PELAVO_WEB_DEPS}")
  execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/web-deps.sh" "${PELAVO_WEB_DEPS}"
                  RESULT_VARIABLE deps_status)
  if(deps_status)
    message(FATAL_ERROR "scripts/web-deps.sh failed (${deps_status})")
  endif()
endif()
set(ENV{PKG_CONFIG_LIBDIR} "${PELAVO_WEB_DEPS}/prefix/lib/pkgconfig")
list(APPEND CMAKE_FIND_ROOT_PATH "${PELAVO_WEB_DEPS}/prefix")
find_package(PkgConfig REQUIRED)

set(PELAVO_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH
    "The built assets the page carries (the default preset's asset folder)")
if(NOT EXISTS "${PELAVO_WEB_ASSETS}/config/fishList.csv")
  message(FATAL_ERROR "No built assets in ${PELAVO_WEB_ASSETS}: build the default preset first "
                      "(bash scripts/play-web.sh does both)")
endif()

# The page's files: the assets at /assets, which is where the engine's search path looks.
set(PELAVO_BUILD_ASSETS_DIR "/assets")
set(PELAVO_INSTALL_ASSETS_DIR "/assets")
set(PELAVO_RELATIVE_ASSETS_DIR "../assets")
# The game throws when a required asset is missing and the launch catches it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_subdirectory(engine)
# pkg-config leaves out what a static libpng needs below it.
target_link_libraries(kelp PUBLIC "${PELAVO_WEB_DEPS}/prefix/lib/libz.a")
include(cmake/Game.cmake)
add_subdirectory(app/web)
