/*
 * Folds the game's state into one 64-bit number, byte by byte, so both the values and their order
 * count. The profile goes in first; without a running scene the hash ends there.
 */
#include "app/GameStateHash.h"

#include <cstring>

#include "combat/Bullet.h"
#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "engine/base/Array.h"
#include "engine/nodes/Sprite.h"
#include "fish/Fish.h"
#include "fish/FishControler.h"
#include "scene/GameScene2.h"

namespace {

class Fnv {
 public:
  template <class T>
  void add(T value) {
    // The value's own width is hashed, so a getter that changes its return type changes the hash
    // even for equal numbers.
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
  }
  void addPosition(const Moving& moving) {
    kelp::Sprite* sprite = moving.getSprite();
    // A missing sprite still adds two floats, so each object contributes the same number of bytes.
    add(sprite ? sprite->getPosition().x : -1.0f);
    add(sprite ? sprite->getPosition().y : -1.0f);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t GameStateHash::now() {
  Fnv hash;
  CUser* user = CUser::getInstance();
  hash.add(user->getUserCoins());
  hash.add(user->getUserGrade());
  hash.add(user->getWinCoinsThisGrade());
  GameScene2* scene = GameScene2::getInstance();
  if (!scene || !scene->isRunning()) return hash.value();
  for (const kelp::Ref<Fish>& fish : *scene->getFishControler()->getFishes()) {
    hash.add(fish->getFishType());
    hash.add(fish->getCaught());
    hash.addPosition(*fish);
  }
  for (const kelp::Ref<Bullet>& bullet : *scene->getCannonControler()->getBullets())
    hash.addPosition(*bullet);
  return hash.value();
}
