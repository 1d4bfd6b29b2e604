#include "engine/Context.h"

#include <cassert>

#include "engine/FileUtils.h"

namespace kelp {

namespace {
Context* g_current = nullptr;
}

struct Context::Services {
  FileUtils files;
};

Context::Context() : services_(std::make_unique<Services>()) {
  assert(g_current == nullptr && "only one kelp::Context may live at a time");
  g_current = this;
}

Context::~Context() {
  g_current = nullptr;
}

Context& Context::current() {
  assert(g_current != nullptr && "no kelp::Context is alive");
  return *g_current;
}

bool Context::exists() { return g_current != nullptr; }

FileUtils& Context::files() { return services_->files; }

}  // namespace kelp
