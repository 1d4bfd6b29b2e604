#include "engine/platform/OpenUrl.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL2/SDL.h>
#endif

namespace kelp {

#ifdef __EMSCRIPTEN__
// A new tab, so the game's page stays where it is; the new page gets no hold on this one.
// clang-format off
EM_JS(int, kelpOpenInNewTab, (const char* url), {
  const opened = window.open(UTF8ToString(url), '_blank');
  if (opened) opened.opener = null;
  return opened ? 1 : 0;
});
// clang-format on

bool openURL(const std::string& url) {
  if (kelpOpenInNewTab(url.c_str())) return true;
  std::fprintf(stderr, "kelp: %s cannot be opened: the browser blocked the new tab\n", url.c_str());
  return false;
}
#else
bool openURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  std::fprintf(stderr, "kelp: %s cannot be opened: %s\n", url.c_str(), SDL_GetError());
  return false;
}
#endif

}  // namespace kelp
