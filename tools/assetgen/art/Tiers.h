#pragma once

#include "tools/assetgen/Draw.h"

namespace assetgen::art {

// The 17 cannons come in tiers of metal; bullets and nets share their cannon's colour.
inline draw::Rgb cannonColour(int cannon) {
  if (cannon <= 4) return draw::hex(0xd08a4a);   // copper
  if (cannon <= 8) return draw::hex(0x4f8fe0);   // steel blue
  if (cannon <= 12) return draw::hex(0xf0b82e);  // gold
  if (cannon <= 15) return draw::hex(0xa25ce6);  // violet crystal
  return draw::hex(0xe23a5a);                    // dragon red
}

inline draw::Rgb trimColour(int cannon) {
  if (cannon <= 4) return draw::hex(0xf3d28a);
  if (cannon <= 8) return draw::hex(0xdbe9ff);
  if (cannon <= 12) return draw::hex(0xfff3b0);
  if (cannon <= 15) return draw::hex(0x7ff6ff);
  return draw::hex(0xffd84a);
}

constexpr int kCannonCount = 17;

}  // namespace assetgen::art
