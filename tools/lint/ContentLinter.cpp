/*
 * Points the shared context at the asset folder, then tests the files known only by name, loads
 * the sheets, paths, formations and tables, and hands them to the two rule sets. All of them write
 * into the one report, so the order of construction and checking is the order of the findings. The
 * context must be set up first, because the readers take bare file names that are resolved through
 * its search path.
 */
#include "tools/lint/ContentLinter.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/ScrambledImageKinds.h"
#include "engine/assets/FileUtils.h"
#include "engine/platform/Context.h"
#include "fish/FishGroupData.h"
#include "fish/SceneFishData.h"
#include "tools/lint/CombatTableRules.h"
#include "tools/lint/FishTableRules.h"
#include "tools/lint/FormationFile.h"
#include "tools/lint/PathFile.h"
#include "tools/lint/SheetIndex.h"
#include "tools/lint/TableFile.h"

namespace {

// The use is worded to finish the sentence "it is ..." in the report, so it starts with an article
// or a noun and has no full stop.
struct NamedFile {
  std::string name;
  std::string use;
};

// Sound numbers the game plays, with what plays them; 4 and 16 are never asked for.
const std::pair<int, const char*> kSounds[] = {
    {1, "the stage-select music"}, {2, "the fishing music"},   {3, "every button press"},
    {5, "a cannon change"},        {6, "a multiplier change"}, {7, "a shot refused for lack of coins"},
    {8, "the flying coins"},       {9, "a grade upgrade"},     {10, "a sign-in reward"},
    {11, "a sign-in reward"},      {12, "a sign-in reward"},   {13, "the link lightning"},
    {14, "the link lightning"},    {15, "the laser cannon"},   {17, "an ordinary shot"},
    {18, "the shark's show"}};

// Joins the fixed names with those built from a pattern, so a new sound needs only a row in
// kSounds.
std::vector<NamedFile> namedFiles() {
  std::vector<NamedFile> files = {
      {"FishPath.xml", "the paths of single fish and formations"},
      {"FishPathTide.xml", "the paths of the fish tides"},
      {"FishGroup.xml", "the formations (without it none are loaded, not even the tide ones)"},
      {"FishGroupTide.xml", "the formations of the fish tides"},
      {"fishes/fish.vsh", "the golden fish's shader"},
      {"fishes/fishgold.fsh", "the golden fish's shader"},
      {"fishes/gray.vsh", "the hit flash's shader"},
      {"fishes/gray.fsh", "the hit flash's shader"},
      {"fishes/blue_line_bullet.vsh", "the link lightning's shader"},
      {"fishes/blue_line_bullet.fsh", "the link lightning's shader"},
      {"image/highlight.vsh", "the stage select's highlight shader"},
      {"image/highlight.fsh", "the stage select's highlight shader"}};
  // The tables' rules name sheets without an extension; the file to look for has .plist added.
  for (const char* sheet : {"fishes/fish_frame", "fishes/shark", "image/cannon", "image/bullet"}) {
    files.push_back({std::string(sheet) + ".plist", "a sheet the tables name frames of"});
  }
  for (const auto& [id, use] : kSounds) {
    // The number is padded to two digits: sound 1 is music/01.mp3 and sound 18 is music/18.mp3,
    // well within the buffer.
    char name[32];
    std::snprintf(name, sizeof name, "music/%02d.mp3", id);
    files.push_back({name, std::string("sound ") + std::to_string(id) + ", played for " + use});
  }
  return files;
}

}  // namespace

ContentLinter::ContentLinter(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}

// The returned reference points into this linter, so the linter must outlive its use.
const LintReport& ContentLinter::run() {
  kelp::Context& context = kelp::Context::current();
  context.files().setSearchPath({assetDir_});
  // The rules are judged on the files as they stand: a designer's edit is no damage.
  context.files().setManifestCheck(kelp::FileUtils::ManifestCheck::kOff);
  // Registered ahead of the first read below, so the image kinds are known before any file of the
  // folder is opened.
  registerScrambledImageKinds(context.imageKinds());
  checkNamedFiles();
  // These readers stay alive as locals until the end of the run because the rule objects keep
  // references to them, not copies.
  SheetIndex sheets(assetDir_, report_);
  PathFile normalPaths("FishPath.xml", report_);
  PathFile tidePaths("FishPathTide.xml", report_);
  FormationFile normalFormations("FishGroup.xml", report_);
  FormationFile tideFormations("FishGroupTide.xml", report_);
  TableFile fishList(SceneFishData::kFileName, report_);
  TableFile groups(FishGroupData::kFileName, report_);
  TableFile tides("config/fishTide.csv", report_);
  TableFile grades("config/userGrade.csv", report_);
  TableFile cannons("config/cannon.csv", report_);
  // The braces fill the Content struct by position. Several neighbours share a type, such as the
  // normal and tide paths, so swapping two would still compile and check the wrong files against
  // each other.
  FishTableRules({fishList, groups, tides, normalPaths, tidePaths, normalFormations, tideFormations, sheets})
      .check();
  CombatTableRules(grades, cannons, sheets).check();
  return report_;
}

// Absent tables and sheets are reported by their readers; these are the files only named.
void ContentLinter::checkNamedFiles() {
  kelp::FileUtils& files = kelp::Context::current().files();
  for (const NamedFile& file : namedFiles()) {
    // No value means the file could not be had, while a value of zero length means it is there but
    // holds nothing. The two get different messages, and the length may be asked only once a value
    // is known to exist.
    std::optional<kelp::Bytes> bytes = files.getFileData(file.name);
    if (!bytes) {
      report_.add(file.name, 0, "", "is missing: it is " + file.use);
    } else if (bytes->empty()) {
      report_.add(file.name, 0, "", "is empty: it is " + file.use);
    }
  }
}
