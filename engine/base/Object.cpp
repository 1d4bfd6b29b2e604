/*
 * Ends the life of counted objects: release() deletes at zero, while autorelease() hands a
 * reference to the current context's pool.
 */
#include "engine/base/Object.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Context.h"

namespace kelp {

Object::~Object() {
  live_.fetch_sub(1, std::memory_order_relaxed);
}

void Object::release() {
  assert(refs_ > 0 && "released an object that has no references left");
  if (--refs_ == 0) delete this;
}

Object* Object::autorelease() {
  Context::current().pool().add(this);
  return this;
}

}  // namespace kelp
