// Preloaded into a program (LD_PRELOAD) to say when its first and last pictures were shown:
// wraps SDL_GL_SwapWindow and keeps "FIRST_NS LAST_NS" (CLOCK_MONOTONIC, the end of the first and
// of the last swap) in the file named by SWAP_CLOCK_FILE. The file is mapped shared and rewritten
// in memory at every swap, so it holds the last one however the process ends (a game that ends
// with _exit runs no destructor). It needs nothing of the program, so it times any build of it,
// old ones too. scripts/launch-times.py runs a program with it.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;
typedef void (*SwapFn)(SDL_Window*);

// Two numbers of up to 20 digits, padded with spaces, and a newline.
enum { kRecordSize = 42 };

static long long firstSwap = -1;
static char* record = NULL;

static long long nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static char* mapRecord(void) {
  const char* path = getenv("SWAP_CLOCK_FILE");
  if (!path) return NULL;
  int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return NULL;
  void* memory = MAP_FAILED;
  if (ftruncate(fd, kRecordSize) == 0)
    memory = mmap(NULL, kRecordSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  return memory == MAP_FAILED ? NULL : (char*)memory;
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static SwapFn real = NULL;
  // Through an object pointer, the way POSIX hands out a function's address from dlsym.
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  long long lastSwap = nowNs();
  if (firstSwap < 0) {
    firstSwap = lastSwap;
    record = mapRecord();
  }
  if (!record) return;
  char text[kRecordSize + 1];
  snprintf(text, sizeof text, "%20lld %20lld\n", firstSwap, lastSwap);
  for (int i = 0; i < kRecordSize; ++i) record[i] = text[i];
}
