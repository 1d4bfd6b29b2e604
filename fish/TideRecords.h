#pragma once
// The controller's records of waiting fish, running formations and fish tides.

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

/// A fish still waiting to enter: a delayed formation member or a tide fish.
struct _DelayFish {
  int fishType = 0;
  /// Seconds still to wait.
  float delay = 0;
  kelp::Point offset;
  int pathType = 0;
  bool reversed = false;
  /// The formation it belongs to; -1 for a tide fish.
  int groupId = -1;
};

/// One formation of a tide: in the tide table its configuration, in the running tide also its waiting fish.
struct _TideGroup {
  /// Position in "FishGroupTide.xml".
  int formationIndex = 0;
  /// Path index of the tide set, or -1 for a random path value per fish.
  int pathType = 0;
  bool reversed = false;
  std::vector<std::unique_ptr<_DelayFish>> pendingFish;
};

/// One tide: its id and its formations.
struct _GroupTideList {
  int tideId = 0;
  std::vector<std::unique_ptr<_TideGroup>> tideGroups;
};

/// A formation whose members are still on screen or still to enter.
struct _RunFishGroup {
  int remainingMembers = 0;
  int pathType = 0;
  float speed = 1;
};
