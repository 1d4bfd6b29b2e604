#include "engine/platform/OpenUrl.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace kelp {

bool openURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  std::fprintf(stderr, "kelp: %s cannot be opened: %s\n", url.c_str(), SDL_GetError());
  return false;
}

}  // namespace kelp
