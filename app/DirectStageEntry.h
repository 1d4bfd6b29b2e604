#pragma once
// Entering a fishing stage without passing through the stage select (the program's --stage, tests).

namespace kelp {
class Scene;
}

/// The fishing scene of `stage` (1 to 4, stored as the current stage; 0 keeps the stored one),
/// with the sheet the stage select would have left loaded (it holds the stage titles).
kelp::Scene* enterStageDirectly(int stage);
