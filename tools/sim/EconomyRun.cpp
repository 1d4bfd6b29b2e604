/*
 * Plays one simulated game from start to end and returns its figures. The run sets up a private
 * settings folder, an engine context and the game's singletons, resolves the starting profile,
 * then ticks the scene frame by frame. In each frame of play the bot acts first, the director
 * ticks, and the ledger then reads what changed. Afterwards the scene goes before the singletons,
 * and the singletons before the context, so that another run can follow in the same process.
 */
#include "tools/sim/EconomyRun.h"

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/DirectStageEntry.h"
#include "combat/CannonControler.h"
#include "core/CUser.h"
#include "core/Common.h"
#include "core/ConfigInfo.h"
#include "core/ScrambledImageKinds.h"
#include "engine/assets/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fish/FishGroup.h"
#include "fish/FishPath.h"
#include "scene/GameScene2.h"
#include "tools/sim/RunLedger.h"
#include "tools/sim/SilentAudio.h"
#include "tools/sim/SimBot.h"

namespace fs = std::filesystem;

namespace {

// A settings store of the run's own, so that no run sees another's profile or the player's.
class ScratchStore {
 public:
  explicit ScratchStore(long seed)
      : folder_(fs::temp_directory_path() /
                ("pelavo-sim-" + std::to_string(::getpid()) + "-" + std::to_string(seed))) {
    // A folder left by an earlier process with the same id and seed would bring its old profile
    // into this run, so it is emptied first.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ::setenv("PELAVO_DATA_DIR", folder_.c_str(), 1);
  }
  ~ScratchStore() {
    ::unsetenv("PELAVO_DATA_DIR");
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

 private:
  fs::path folder_;
};

// The first grade whose top cannon is `cannon`, or 1.
int gradeOfCannon(int cannon) {
  Common* common = Common::getInstance();
  for (int g = 1; g <= common->getMaxGrade(); ++g) {
    if (common->getUserGradeMaxCannon(g) == cannon) return g;
  }
  return 1;
}

// The singletons outlive an engine context, so without this the next run in the process would
// start with this one's coins, grade and tables.
void releaseGame() {
  Common::releaseCommon();
  CUser::releaseUser();
  ConfigInfo::releaseObj();
  FishPath::releaseObj();
  FishGroup::releaseObj();
}

}  // namespace

RunResult EconomyRun::run() {
  // Declared outside the inner block so that the folder and the environment variable last until
  // the context and the singletons are gone.
  ScratchStore store(seed_);
  RunResult result;
  result.seed = seed_;
  {
    kelp::Context context;
    auto search = kelp::FileUtils::defaultSearchPath();
    // The run's own tables go in front of the default folders; those stay in the list for
    // everything else.
    if (!options_.tables.empty()) search.insert(search.begin(), options_.tables);
    context.files().setSearchPath(search);
    registerScrambledImageKinds(context.imageKinds());
    context.setAudioBackend(std::make_unique<SilentAudio>());
    context.director().setFrameSize(1140, 640);
    // What the launch loads before any scene.
    for (const char* sheet : {"image/common_ui", "image/gold"}) {
      context.spriteFrames().addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                     Common::getPathWithFileName(sheet, true));
    }
    Common::getInstance()->initCommon();
    setUpProfile(result);
    play(result);
    // An empty scene replaces the game's and gets a frame before the scene instance is released,
    // and releaseGame comes last, all while the context still exists.
    context.director().replaceScene(kelp::Scene::create());
    context.director().tick(kFrame);
    GameScene2::releaseInstance();
    context.director().tick(kFrame);
    releaseGame();
  }
  return result;
}

void EconomyRun::setUpProfile(RunResult& result) {
  Common* common = Common::getInstance();
  CUser* user = CUser::getInstance();
  // An explicit grade wins over a cannon. With neither given the run starts at grade 1, and a
  // cannon that is no grade's top cannon also gives grade 1.
  int grade =
      options_.grade > 0 ? options_.grade : (options_.cannon > 0 ? gradeOfCannon(options_.cannon) : 1);
  grade = std::min(grade, common->getMaxGrade());
  user->setUserGrade(grade, 0);
  user->setUserCoins(options_.coins);
  const int cannon = options_.cannon > 0 ? options_.cannon : common->getUserGradeMaxCannon(grade);
  common->setUserCannonToSetting(cannon);
  common->setUserBei(options_.multiplier > 0 ? options_.multiplier : common->getMaxBeiUserBei());
  if (options_.sharkCaught) common->setKilledShark();
  result.grade = grade;
  result.cannon = cannon;
  // Read back from the game, since an option of 0 stands for the highest multiplier and the result
  // must hold the resolved one.
  result.multiplier = common->getCurUserBei();
  result.startCoins = options_.coins;
}

void EconomyRun::play(RunResult& result) {
  kelp::Context& context = kelp::Context::current();
  context.director().runWithScene(enterStageDirectly(options_.stage));
  context.director().tick(kFrame);
  GameScene2* scene = GameScene2::getInstance();
  // The fish controller seeds the game's draws from its fish list when it is built; the run's seed
  // takes over from there, so that runs differ while each one replays exactly.
  srand48(seed_);
  // Bot and ledger start after the first tick, because the ledger takes its opening grade,
  // progress and cannon from the built scene.
  SimBot bot(options_, static_cast<unsigned>(seed_));
  RunLedger ledger(scene, options_.holdGrade, result);
  // kFrame as a float lies slightly above 1/60, so 60 seconds divide to just under 3600; rounding
  // keeps the last frame.
  const long frames = std::lround(options_.seconds / kFrame);
  long frame = 0;
  // A shot limit of 0 means none. The ledger counts a shot after its frame, so play stops once the
  // frame that reaches the limit is booked.
  for (; frame < frames && (options_.shots == 0 || ledger.shots() < options_.shots); ++frame) {
    bot.play(scene, context.touches(), frame);
    context.director().tick(kFrame);
    const double seconds = static_cast<double>(frame + 1) * kFrame;
    ledger.afterFrame(scene, seconds, true);
    if ((frame + 1) % 60 == 0) result.coinsEachSecond.push_back(CUser::getInstance()->getUserCoins());
  }
  result.seconds = static_cast<double>(frame) * kFrame;
  bot.release(context.touches());
  // These 300 frames pass the end of play as their time, so a grade reached while coins land is
  // not dated beyond it.
  for (long landing = 0; landing < std::lround(kLandingSeconds / kFrame); ++landing) {
    context.director().tick(kFrame);
    ledger.afterFrame(scene, result.seconds, false);
  }
  result.endCoins = CUser::getInstance()->getUserCoins();
  result.freeCoins = static_cast<long long>(SimBot::kFreeCoinsPerCollect) * bot.freeCoinsCollected();
  // Starting with 1000 coins, spending 600, collecting 100 free and ending with 900 gives 900 -
  // 1000 + 600 - 100 = 400 credited.
  result.credited = result.endCoins - result.startCoins + result.spent - result.freeCoins;
}
