#pragma once
// Entering a fishing stage without passing through the stage select (the program's --stage, tests).

namespace kelp {
class Scene;
}

/// The fishing scene of `stage` (1 to 4, stored as the current stage; 0 keeps the stored one). The
/// caller makes sure the stage is unlocked, as the stage select does.
kelp::Scene* enterStageDirectly(int stage);
