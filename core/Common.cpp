/*
 * Holds what the game's scenes share: the grade table and its rules, common textures, tool-fish
 * sprites, button and animation factories, sound, saved settings and the daily sign-in. initCommon
 * has to run before any grade rule, since it fills the table that gradeRow searches; the rules for
 * the current player take their grade from CUser. Settings go through the engine's store, and some
 * setters only write while others also flush, so the former reach disk with a later flush. Common
 * also ends the life of the player profile when it is destroyed.
 */
#include "core/Common.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdio>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CSVParser.h"
#include "core/CUser.h"
#include "core/CellNumbers.h"
#include "core/ConfigInfo.h"
#include "core/NeverDestroyed.h"
#include "core/StoreKeys.h"
#include "core/WallClock.h"
#include "engine/actions/Animation.h"
#include "engine/actions/AnimationCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/Audio.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Context.h"
#include "engine/platform/Store.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr char kGradeTableFile[] = "config/userGrade.csv";
constexpr char kNoPackingFolder[] = "image/noPackingImages/";
constexpr char kCommonUiSheet[] = "image/common_ui";

// Sound settings are on until the player switches them off.
constexpr bool kDefaultMusicOn = true;
constexpr bool kDefaultSoundOn = true;
// The effects a fishing scene plays often; loading them up front spares the first shot a disk wait.
constexpr int kFirstFrequentEffect = 5;
constexpr int kLastFrequentEffect = 18;

// Buttons find their picture by this tag, to swap or tint it.
constexpr int kButtonSpriteTag = 100;

// Tool type and frame of each tool-fish decoration, in the order they are made.
struct ToolFishFrame {
  int type;
  const char* frameName;
};
// Types 2 and 3 show the same frame but still get a sprite each, because the sprites are filed by
// type. The order of the rows has no effect on lookup.
constexpr std::array<ToolFishFrame, 7> kToolFishFrames = {{{1, "ef_b4_02.png"},
                                                           {2, "ef_t04_03.png"},
                                                           {3, "ef_t04_03.png"},
                                                           {5, "card_21.png"},
                                                           {6, "card_31.png"},
                                                           {4, "card_11.png"},
                                                           {7, "ef_s_s_29.png"}}};

constexpr int kDefaultUserBei = 1;
constexpr int kDefaultSceneIndex = 1;
constexpr int kDefaultSceneUnlockIndex = 1;
constexpr int kDefaultCannon = 1;
constexpr bool kDefaultReceivedHandelCoins = true;
constexpr int kDefaultHandelCoinsLostTime = 300;
// Passed to getBackgroundFileName in place of a stage number, this selects the scene held in
// sceneCurIndex_.
constexpr int kCurrentStage = -1;

constexpr std::array<const char*, 4> kSceneTitles = {"start_scene1.png", "start_scene2.png",
                                                     "start_scene3.png", "start_scene4.png"};

// Backgrounds are scrambled JPEGs; the names are made once so callers may keep the pointers.
const std::array<std::string, 4>& sceneBackgrounds() {
  static const std::array<std::string, 4> names = {Common::getPathWithFileName("background/t_bg_1", false),
                                                   Common::getPathWithFileName("background/t_bg_2", false),
                                                   Common::getPathWithFileName("background/t_bg_3", false),
                                                   Common::getPathWithFileName("background/t_bg_4", false)};
  return names;
}

// Card types as the grade table numbers them: 3, 4, 5 for skill cards 1, 2, 3.
constexpr int kFirstCardType = 3;
constexpr std::array<const char*, 3> kCardFrames = {"card_11.png", "card_21.png", "card_31.png"};

// The sign-in ladder restarts after its seventh day.
constexpr int kSignLadderDays = 7;

// A stored time stamp is decimal seconds; text that is not exactly a whole number reads 0 (1970).
std::time_t parseTimeStamp(const std::string& text) {
  // from_chars takes no leading space or plus sign, and the check on `stop` rejects trailing text.
  // So "86400" gives 86400, while "", "12x" and a number too large for long all give 0.
  long seconds = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, seconds);
  return error == std::errc() && stop == end ? static_cast<std::time_t>(seconds) : 0;
}

// All fields are 0 for an instant the calendar cannot show.
bool isDate(const DateTimeData& date) {
  // Real months are stored as 1 to 12, so a month of 0 can only come from the empty value that
  // getDateTimeByTimeStamp returns on failure.
  return date.month != 0;
}

// Days since 1970-01-01 of a calendar date. Dates subtract to the number of midnights between them,
// whatever the clock did at those midnights (a daylight-saving day has 23 or 25 hours).
long dayNumber(const DateTimeData& date) {
  // Years are counted from March, which puts the leap day at the end and lets one formula give the
  // day of the year. For 1970-01-01, y is 1969, era 4, yearOfEra 369, dayOfYear 306 and dayOfEra
  // 135080; 4 * 146097 + 135080 - 719468 is 0.
  long y = date.year - (date.month <= 2 ? 1 : 0);
  // Integer division rounds toward zero, so negative years are shifted by 399 first to round down:
  // year -1 belongs to era -1, not 0.
  long era = (y >= 0 ? y : y - 399) / 400;
  long yearOfEra = y - era * 400;
  long dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::unique_ptr<Common>& instanceSlot() {
  static NeverDestroyed<std::unique_ptr<Common>> instance;
  return instance.value;
}

kelp::Store& store() {
  return kelp::Context::current().store();
}

bool isStage(int stage) {
  return stage >= 1 && stage <= static_cast<int>(kSceneTitles.size());
}

// The id is padded to at least two digits: 5 gives "music/05.mp3" and 18 gives "music/18.mp3".
std::string soundFile(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "music/%02d.mp3", id);
  return name;
}

// A button sized to its picture, the picture at its centre, filed under `parent`.
kelp::ControlButton* buttonShowing(kelp::Sprite* picture, kelp::Node* parent, int tag,
                                   kelp::ControlHandler action, kelp::Object* target, int z) {
  kelp::ControlButton* button = kelp::ControlButton::create();
  kelp::Size size = picture->getContentSize();
  button->setPreferredSize(size);
  picture->setPosition(size.width / 2, size.height / 2);
  button->addChild(picture);
  button->setTag(tag);
  button->addTarget(target, action, kelp::kControlEventTouchUpInside);
  parent->addChild(button, z);
  return button;
}

kelp::ControlButton* buttonWithTaggedPicture(kelp::Sprite* picture, kelp::Node* parent, int tag,
                                             kelp::ControlHandler action, kelp::Object* target, int z) {
  // A picture that could not be made gives no button at all, and `parent` is left unchanged, so
  // callers of the factories must expect null.
  if (!picture) return nullptr;
  picture->setTag(kButtonSpriteTag);
  return buttonShowing(picture, parent, tag, action, target, z);
}

}  // namespace

Common* Common::getInstance() {
  std::unique_ptr<Common>& slot = instanceSlot();
  if (!slot) slot.reset(new Common());
  return slot.get();
}

void Common::releaseCommon() {
  instanceSlot().reset();
}

// The profile goes with this object, and its destruction saves nothing. Coins and progress changed
// since the last save are lost unless writeAllDataToSd runs before releaseCommon.
Common::~Common() {
  CUser::releaseUser();
}

// initCommon picks the loaded textures by position in this list, so a new name belongs at the end
// and a reordering must be matched there.
std::vector<std::string> Common::launchPictures() {
  return {getNoPackingPathWithFileName("guide_finger", true),
          getNoPackingPathWithFileName("upgrade_bg", true), getNoPackingPathWithFileName("jiesuo", true),
          getNoPackingPathWithFileName("guide_circle", true),
          getNoPackingPathWithFileName("aotu_target_tip", true)};
}

void Common::initCommon() {
  kelp::TextureCache& textures = kelp::Context::current().textures();
  const std::vector<std::string> pictures = launchPictures();
  // They decode on the workers while the grade table is read.
  textures.prefetch(pictures);
  // A bad table throws from here, before any of the shared textures is set.
  loadGradeTable(ConfigInfo::getInstance()->getUserGradeConfig(), kGradeTableFile);
  sceneCurIndex_ = savedSceneIndex();
  sceneUnlockMaxIndex_ = readSceneUnlockMaxIndex();
  // Looked up, not loaded: it is the texture the launch loaded with the common UI sheet.
  setNumberTexture(
      kelp::Context::current().textures().textureForKey(getPathWithFileName(kCommonUiSheet, true)));
  setFingerTexture(textures.addImage(pictures[0]));
  setUpgradeTexture(textures.addImage(pictures[1]));
  setUnlockTexture(textures.addImage(pictures[2]));
  setGuideCircleTexture(textures.addImage(pictures[3]));
  setAutoTargetTip(textures.addImage(pictures[4]));
}

void Common::loadGradeTable(const CSVTable& table, const std::string& fileName) {
  // Failing at load keeps gradeRow's promise simple: once initCommon has passed, there is at least
  // one row to fall back on.
  if (table.empty()) throw kelp::AssetError(fileName + ": the grade table holds no grade");
  for (std::size_t row = 0; row < table.size(); ++row) {
    UserGradeData data = UserGradeData::fromRow(table, fileName, row);
    // The first row of a grade counts and a repeated one is dropped whole, its stage too; likewise the
    // first grade that names a stage keeps it.
    int grade = data.grade;
    int scene = data.unlockScene;
    // The grade and stage were copied out beforehand because `data` may be moved from even when
    // the insertion is refused.
    if (!gradeTable_.emplace(grade, std::move(data)).second) continue;
    // Stage 0 means that the grade unlocks none, so it gets no entry and getUnlockSceneGrade(0)
    // answers 0.
    if (scene != 0) unlockSceneMap_.emplace(scene, grade);
  }
}

// ---------------------------------------------------------------- shared textures

kelp::Texture2D* Common::getNumberTexture() const {
  return numberTexture_.get();
}
void Common::setNumberTexture(kelp::Texture2D* texture) {
  numberTexture_ = texture;
}
kelp::Texture2D* Common::getFingerTexture() const {
  return fingerTexture_.get();
}
void Common::setFingerTexture(kelp::Texture2D* texture) {
  fingerTexture_ = texture;
}
kelp::Texture2D* Common::getUpgradeTexture() const {
  return upgradeTexture_.get();
}
void Common::setUpgradeTexture(kelp::Texture2D* texture) {
  upgradeTexture_ = texture;
}
kelp::Texture2D* Common::getUnlockTexture() const {
  return unlockTexture_.get();
}
void Common::setUnlockTexture(kelp::Texture2D* texture) {
  unlockTexture_ = texture;
}
kelp::Texture2D* Common::getGuideCircleTexture() const {
  return guideCircleTexture_.get();
}
void Common::setGuideCircleTexture(kelp::Texture2D* texture) {
  guideCircleTexture_ = texture;
}
kelp::Texture2D* Common::getAutoTargetTip() const {
  return autoTargetTip_.get();
}
void Common::setAutoTargetTip(kelp::Texture2D* texture) {
  autoTargetTip_ = texture;
}

// ---------------------------------------------------------------- sound

void Common::playMusic(int id) {
  // The setting is read on each call, so switching it affects the next start of music; music that
  // is already playing is not stopped here.
  if (store().getBool(storekey::kMusicOn, kDefaultMusicOn))
    kelp::Context::current().audio().playMusic(soundFile(id), true);
}

void Common::playEffect(int id) {
  if (store().getBool(storekey::kSoundOn, kDefaultSoundOn))
    kelp::Context::current().audio().playEffect(soundFile(id));
}

void Common::PreLoadFrequentEffect() {
  // Loads the 14 files from 5 to 18, both ends included, whether or not sound is switched on.
  kelp::Audio& audio = kelp::Context::current().audio();
  for (int id = kFirstFrequentEffect; id <= kLastFrequentEffect; ++id) audio.preloadEffect(soundFile(id));
}

// ---------------------------------------------------------------- factories

kelp::ControlButton* Common::createImageBgBtn(kelp::Node* parent, const std::string& frameName, int tag,
                                              kelp::ControlHandler action, kelp::Object* target, int z) {
  return buttonWithTaggedPicture(kelp::Sprite::createWithSpriteFrameName(frameName), parent, tag, action,
                                 target, z);
}

kelp::ControlButton* Common::createImageBgTextBtn(kelp::Node* parent, const std::string& bgFrameName,
                                                  const std::string& textFrameName, int tag,
                                                  kelp::ControlHandler action, kelp::Object* target, int z) {
  kelp::Sprite* background = kelp::Sprite::createWithSpriteFrameName(bgFrameName);
  kelp::Sprite* text = kelp::Sprite::createWithSpriteFrameName(textFrameName);
  // Both pictures are needed. The check comes before anything is attached, so a missing text
  // picture does not leave a bare button in `parent`.
  if (!background || !text) return nullptr;
  kelp::Size size = background->getContentSize();
  text->setPosition(size.width / 2, size.height / 2);
  background->addChild(text);
  return buttonShowing(background, parent, tag, action, target, z);
}

kelp::ControlButton* Common::createBtnWithFilePath(kelp::Node* parent, const std::string& fileName, int tag,
                                                   kelp::ControlHandler action, kelp::Object* target, int z) {
  // The picture is a separate file, not a sheet frame: name "jiesuo" is read from
  // "image/noPackingImages/jiesuo.data".
  return buttonWithTaggedPicture(kelp::Sprite::create(getNoPackingPathWithFileName(fileName, true)), parent,
                                 tag, action, target, z);
}

kelp::Animation* Common::createAnimationWithFileNames(const std::string& name, int first, int step,
                                                      const char* lastFrameName, float delay) {
  kelp::Context& context = kelp::Context::current();
  // The first animation made under a name stays the answer for that name, whatever the other arguments.
  if (kelp::Animation* cached = context.animations().animationByName(name)) return cached;
  const kelp::SpriteFrameCache& frames = context.spriteFrames();
  std::vector<kelp::SpriteFrame*> collected;
  char frameName[256];
  // The numbering ends at the first missing frame, so a gap cuts the animation short. With first 1
  // and step 2 it asks for 1, 3, 5 and so on. `step` must not be 0, or an existing first frame
  // would be collected forever.
  for (int k = first;; k += step) {
    std::snprintf(frameName, sizeof frameName, "%s%d.png", name.c_str(), k);
    kelp::SpriteFrame* frame = frames.spriteFrameByName(frameName);
    if (!frame) break;
    collected.push_back(frame);
  }
  // The closing frame is looked up by its full name, outside the numbering, and is left out
  // quietly when it does not exist.
  if (lastFrameName) {
    if (kelp::SpriteFrame* last = frames.spriteFrameByName(lastFrameName)) collected.push_back(last);
  }
  // Nothing is cached in this case, so a later call under the same name searches again, for
  // instance once the frames have been loaded.
  if (collected.empty()) return nullptr;
  kelp::Animation* animation = kelp::Animation::create(collected, delay);
  context.animations().addAnimation(animation, name);
  return animation;
}

// ---------------------------------------------------------------- tool-fish sprites

void Common::createFishToolMap() {
  // One sprite in the map is enough to make this call do nothing, so the sheets with all the tool
  // frames should be loaded before the first call. A type whose frame was missing then stays
  // without a sprite.
  if (!toolFishSprites_.empty()) return;
  for (const ToolFishFrame& tool : kToolFishFrames) createAndInsertToolFish(tool.type, tool.frameName);
}

void Common::createAndInsertToolFish(int type, const std::string& frameName) {
  if (toolFishSprites_.count(type) != 0) return;
  // No null sprite is ever stored; getFishToolSprite returns null for a type whose frame was not
  // found, just as for an unknown type.
  if (kelp::Sprite* sprite = kelp::Sprite::createWithSpriteFrameName(frameName))
    toolFishSprites_.emplace(type, sprite);
}

kelp::Sprite* Common::getFishToolSprite(int type) const {
  auto found = toolFishSprites_.find(type);
  return found == toolFishSprites_.end() ? nullptr : found->second.get();
}

// ---------------------------------------------------------------- settings

int Common::getCurUserBei() {
  // 0 marks a value not read yet, so the store is asked only until it gives something else.
  if (cachedUserBei_ == 0) cachedUserBei_ = store().getInt(storekey::kUserBei, kDefaultUserBei);
  return cachedUserBei_;
}

void Common::setUserBei(int bei) {
  cachedUserBei_ = bei;
  // Written without a flush, so the choice reaches disk with the next flush made elsewhere.
  store().setInt(storekey::kUserBei, bei);
}

int Common::readSceneUnlockMaxIndex() {
  // Asks the store, not sceneUnlockMaxIndex_; initCommon uses it to fill that member.
  return store().getInt(storekey::kSceneUnlockIndex, kDefaultSceneUnlockIndex);
}

void Common::setCurSceneIndex(int index) {
  sceneCurIndex_ = index;
  store().setInt(storekey::kSceneIndex, index);
  store().flush();
}

void Common::setSceneUnlockMaxIndex(int index) {
  sceneUnlockMaxIndex_ = index;
  store().setInt(storekey::kSceneUnlockIndex, index);
}

bool Common::getReceivedHandelCoins() {
  return store().getBool(storekey::kReceivedHandelCoins, kDefaultReceivedHandelCoins);
}

void Common::setReceivedHandelCoins(bool received) {
  store().setBool(storekey::kReceivedHandelCoins, received);
}

int Common::getHandelCoinsLostTime() {
  return store().getInt(storekey::kHandelCoinsLostTime, kDefaultHandelCoinsLostTime);
}

void Common::setHandelCoinsLostTime(int seconds) {
  store().setInt(storekey::kHandelCoinsLostTime, seconds);
}

bool Common::getKilledShark() {
  return store().getBool(storekey::kKilledSharkFirstly, false);
}

void Common::setKilledShark() {
  store().setBool(storekey::kKilledSharkFirstly, true);
  store().flush();
}

int Common::getUserCannonFromSetting() {
  return store().getInt(storekey::kUserCurCannon, kDefaultCannon);
}

void Common::setUserCannonToSetting(int cannon) {
  store().setInt(storekey::kUserCurCannon, cannon);
  store().flush();
}

void Common::writeAllDataToSd() {
  // The order matters: the profile only hands its values to the store, and the flush that follows
  // is what carries them to disk.
  CUser::getInstance()->writeAllDataToSd();
  store().flush();
}

// ---------------------------------------------------------------- daily sign-in

int Common::getContinueSignDay() {
  // Returns the ladder day just reached, or 0 when today earns nothing. Signing in on Monday and
  // Tuesday gives 1 and 2, a second call on Tuesday gives 0, and skipping Wednesday makes Thursday
  // give 1. A nonzero answer has already been recorded, so the caller gets it once per date.
  std::time_t now = WallClock::now().tv_sec;
  DateTimeData today = getDateTimeByTimeStamp(now);
  if (!isDate(today)) return 0;
  std::string firstDay = store().getString(storekey::kSignFirstDayTime, "");
  if (firstDay.empty()) return recordSignIn(now, 1, false);
  // Despite the key's name, this stamp is the latest sign-in, because recordSignIn overwrites it
  // each time.
  DateTimeData lastSigned = getDateTimeByTimeStamp(parseTimeStamp(firstDay));
  // A missing or unreadable reward stamp parses as 0, a date around the start of 1970, so it does
  // not block a sign-in made on a present-day clock.
  DateTimeData lastReward =
      getDateTimeByTimeStamp(parseTimeStamp(store().getString(storekey::kSignRewardDatestamp, "")));
  // Comparing against the last reward, not just the last sign-in, keeps a clock moved back and forth
  // from paying one date twice.
  if (isDate(lastReward) && dayNumber(today) <= dayNumber(lastReward)) return 0;
  if (!isDate(lastSigned)) return recordSignIn(now, 1, false);
  long gap = dayNumber(today) - dayNumber(lastSigned);
  if (gap == 0) return 0;
  // Besides a missed day, this covers a negative gap, where the clock now stands before the last
  // sign-in; both restart the ladder at day 1.
  if (gap != 1) return recordSignIn(now, 1, false);
  int day = store().getInt(storekey::kSignContinueDay, 0);
  // A stored 3 becomes 4, while 7 wraps to 1. A missing or out-of-range count also becomes 1, but
  // is still recorded as climbed because yesterday was signed.
  return recordSignIn(now, day >= 1 && day < kSignLadderDays ? day + 1 : 1, true);
}

int Common::recordSignIn(std::time_t now, int day, bool climbed) {
  // One stamp goes into both keys. getContinueSignDay uses the first to measure the gap and the
  // second to refuse a date that was already paid.
  std::string stamp = std::to_string(static_cast<long>(now));
  store().setString(storekey::kSignFirstDayTime, stamp);
  store().setString(storekey::kSignRewardDatestamp, stamp);
  store().setInt(storekey::kSignContinueDay, day);
  // Only a climbed day is copied for whoever outside the game reads the copy.
  if (climbed && store().getBool(storekey::kSignWithNoNetWork, false))
    store().setInt(storekey::kSignWithNoNetWorkDayTime, day);
  store().flush();
  return day;
}

// ---------------------------------------------------------------- grade rules

const UserGradeData& Common::gradeRow(int grade) const {
  if (gradeTable_.empty())
    throw std::logic_error("the grade table is read by initCommon before any grade rule");
  // Picks the highest listed grade that is not above the one asked for. With rows 1, 2 and 5,
  // grade 4 uses row 2 and grade 9 uses row 5; grade 0 lies below them all and uses row 1.
  auto above = gradeTable_.upper_bound(grade);
  return above == gradeTable_.begin() ? above->second : std::prev(above)->second;
}

const UserGradeData& Common::currentGradeRow() const {
  return gradeRow(CUser::getInstance()->getUserGrade());
}

int Common::getMaxGrade() const {
  // Counts the distinct grades, which equals the highest grade only while the table numbers them
  // from 1 without gaps.
  return static_cast<int>(gradeTable_.size());
}

int Common::getUserGradeMaxCannon(int grade) const {
  return gradeRow(grade).maxCannon;
}

void Common::getCurUserGradeCannonRange(int& min, int& max) const {
  const UserGradeData& row = currentGradeRow();
  min = row.minCannon;
  max = row.maxCannon;
}

int Common::getUpgradeReward(int grade) const {
  return gradeRow(grade).upgradeReward;
}

int Common::getUpgradeNeedWinCoins(int grade) const {
  return gradeRow(grade).upgradeNeedWinCoins;
}

float Common::getCurUserWinBei(int grade) const {
  return gradeRow(grade).winBei;
}

void Common::getUserGradeUnlockData(int grade, int& cannon, int& function, int& card, int& scene) const {
  const UserGradeData& row = gradeRow(grade);
  cannon = row.unlockCannon;
  function = row.unlockFunction;
  card = row.unlockCard;
  scene = row.unlockScene;
}

int Common::getUserGradeUnlockScene(int grade) const {
  return gradeRow(grade).unlockScene;
}

int Common::getMaxBeiUserBei() const {
  // Takes the last entry, which is the largest only if the row lists its values in ascending
  // order. The list must not be empty, and changeNextUserBei relies on that too.
  return currentGradeRow().beiList.back();
}

void Common::changeNextUserBei(bool reset) {
  const std::vector<int>& list = currentGradeRow().beiList;
  // Reads the cached value directly, so before the first getCurUserBei or setUserBei it is 0 and
  // the step starts at the front of the list, whatever is saved.
  int bei = cachedUserBei_;
  if (reset || bei == 0) {
    bei = list.front();
  } else if (auto at = std::find(list.begin(), list.end(), bei); at != list.end()) {
    // Steps through the list in a ring: with 1, 2, 5, the value 2 moves to 5 and 5 returns to 1. A
    // value that is not in the current grade's list is kept until a reset.
    bei = std::next(at) == list.end() ? list.front() : *std::next(at);
  }
  setUserBei(bei);
}

int Common::getUnlockSceneGrade(int stage) const {
  auto found = unlockSceneMap_.find(stage);
  // 0 says that no grade unlocks this stage, so callers must not treat it as a grade.
  return found == unlockSceneMap_.end() ? 0 : found->second;
}

// ---------------------------------------------------------------- image names

const char* Common::getSceneTitleFileName(int stage) {
  return isStage(stage) ? kSceneTitles[static_cast<std::size_t>(stage - 1)] : nullptr;
}

const char* Common::getBackgroundFileName(int stage) const {
  return stageBackgroundFileName(stage == kCurrentStage ? sceneCurIndex_ : stage);
}

const char* Common::stageBackgroundFileName(int stage) {
  // The pointer leads into the static name list and stays valid after the call. Stages outside 1
  // to 4 give null.
  return isStage(stage) ? sceneBackgrounds()[static_cast<std::size_t>(stage - 1)].c_str() : nullptr;
}

int Common::savedSceneIndex() {
  return store().getInt(storekey::kSceneIndex, kDefaultSceneIndex);
}

const char* Common::getCardFileName(int type) {
  int slot = type - kFirstCardType;
  return (slot >= 0 && slot < static_cast<int>(kCardFrames.size()))
             ? kCardFrames[static_cast<std::size_t>(slot)]
             : nullptr;
}

// ---------------------------------------------------------------- naming and conversions

std::string Common::getPathWithFileName(const std::string& name, bool isData) {
  return name + (isData ? ".data" : ".d2");
}

std::string Common::getNoPackingPathWithFileName(const std::string& name, bool isData) {
  return getPathWithFileName(kNoPackingFolder + name, isData);
}

DateTimeData Common::getDateTimeByTimeStamp(std::time_t seconds) {
  // Re-read the zone each time: the device's zone may change while the game runs.
  tzset();
  std::tm local{};
  // tm_year counts from 1900, so the second test keeps the addition below from overflowing int.
  // Either failure returns all zeros, which isDate recognises.
  if (!localtime_r(&seconds, &local) || local.tm_year > INT_MAX - 1900) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void Common::StringSplit(const std::string& text, std::vector<int>& out, char delimiter) {
  std::vector<std::string> pieces;
  // Results are appended to `out`, which is not cleared. Empty pieces vanish, so "1;;3" cut at ";"
  // adds just 1 and 3; "MAX" arrives as 800, and other words read 0.
  CSVParser::StringSplit(text, pieces, delimiter);
  for (const std::string& piece : pieces) out.push_back(cellToInt(piece));
}
