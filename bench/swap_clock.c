// Preloaded into a program (LD_PRELOAD) to say when its first and last pictures were shown:
// wraps SDL_GL_SwapWindow and, as the process ends, writes "FIRST_NS LAST_NS" (CLOCK_MONOTONIC,
// the end of the first and of the last swap) to the file named by SWAP_CLOCK_FILE. It needs
// nothing of the program, so it times any build of it, old ones too. scripts/launch-times.py
// runs a program with it.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Window SDL_Window;
typedef void (*SwapFn)(SDL_Window*);

static long long firstSwap = -1;
static long long lastSwap = -1;

static long long nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static SwapFn real = NULL;
  // Through an object pointer, the way POSIX hands out a function's address from dlsym.
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  lastSwap = nowNs();
  if (firstSwap < 0) firstSwap = lastSwap;
}

// Runs after main and the program's own static destructors: the library was loaded first.
__attribute__((destructor)) static void writeSwapTimes(void) {
  const char* path = getenv("SWAP_CLOCK_FILE");
  if (!path || firstSwap < 0) return;
  FILE* file = fopen(path, "w");
  if (!file) return;
  fprintf(file, "%lld %lld\n", firstSwap, lastSwap);
  fclose(file);
}
