#include "engine/base/AutoreleasePool.h"

#include "engine/base/Object.h"

namespace kelp {

void AutoreleasePool::drain() {
  // A release may run a destructor that autoreleases again; keep draining until quiet.
  while (!objects_.empty()) {
    std::vector<Object*> round;
    round.swap(objects_);
    for (Object* object : round) object->release();
  }
}

}  // namespace kelp
