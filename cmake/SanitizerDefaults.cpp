// Built into every program of the sanitizer build.
//
// The runtime of clang 14 guesses where a block of thread-local storage that a library loaded at run
// time (the GL driver, the sound back ends) starts by reading the sixteen bytes in front of it as a
// header of an older C library. Today's C library allocates those blocks with malloc, so that header
// is the allocator's own bookkeeping whenever a block happens to start sixteen bytes into a page
// (about one block in 128): the leak checker then scans from a small bogus address and dies with
// "Tracer caught signal 11" after a test has passed. Left untracked, those blocks are still found,
// as allocations made by the dynamic linker, so no leak goes unseen and none is made up.

extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
