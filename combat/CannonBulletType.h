#pragma once
// What the next shot of the cannon is: its ordinary volley, or the special bullet a skill card armed.
// Skill cards 1, 2 and 3 arm the types 1, 2 and 3.

enum CannonBulletType {
  CannonBulletTypeNormal = 0,
  CannonBulletTypeDispersed = 1,
  CannonBulletTypeLaser = 2,
  CannonBulletTypeLine = 3,
};
