// The content linter fed broken copies of the shipped assets: each break is reported once, at its
// file, line and place, nothing else is reported, and one run lists every problem of a folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Context.h"
#include "tests/support/ScratchFolders.h"
#include "tools/lint/ContentLinter.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are in the file, so apply() can search, edit and write them
// back without any line-end conversion. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// One break of a shipped file: the first `from` in `file` becomes `to` (a null `from` deletes the
/// file). The linter must report it at the edit's line (0 for a file-level problem) with `where` and
/// `message` in the finding, and report `count` problems in all (0: the break cascades, count not fixed).
struct Break {
  const char* file;
  const char* from;
  const char* to;
  bool fileLevel;
  const char* where;
  const char* message;
  size_t count;
};

// Order matters. The program test applies kBreaks[0] and compares the full output with that case's
// text. The one-run test applies the counted cases one after another to a single folder, so a
// case's `from` must survive the earlier edits, and an edit that adds a line must not come above a
// line already recorded for the same file.
const Break kBreaks[] = {
    {"config/fishList.csv", "sprat,0,", "sprat,4,", false, "row 0, cell 1 (id)",
     "row i must hold fish type i", 1},
    {"config/userGrade.csv", "2,2,1,60,", "2,2,,60,", false, "row 1, cell 2", "is empty", 2},
    {"config/cannon.csv", "cannon_label_01.png,1,#", "cannon_label_01.png,1#", false, "row 0",
     "does not end in \",#\"", 2},
    {"config/fishTide.csv", "0_1_0_0,#", "0_1_0_0,#\n", false, "row 3", "text after the last '#'", 2},
    {"config/fishTide.csv", "0_1_0_1,#", "0_1,#", false, "row 0, cell 5",
     "lists 2 entries for the 4 tide groups", 1},
    {"config/fishGroup.csv", "sprat_school,1,", "sprat_school,99,", false, "row 0, cell 1",
     "formation 99 does not exist", 1},
    {"config/fishGroup.csv", "0_1_8_9_14_26_31_32_33", "0_1_8_9_14_26_31_32_300", false, "row 0, cell 3",
     "path 300 is not a swimmable path index of FishPath.xml", 1},
    {"config/fishList.csv", "2_4_6_7_8_11_12_13,", "2_4_6_7_8_11_12_x,", false, "row 0, cell 7",
     "list piece 'x' is not a whole number", 1},
    {"config/cannon.csv", "cannon_05.png", "cannon_5.png", false, "row 4, cell 2",
     "cannon_5.png is not in image/cannon.plist", 1},
    {"FishPath.xml", "p0x=\"0\" p0y=\"300\"", "p0x=\"4\" p0y=\"300\"", false, "Bezier path index 0 <Path_1>",
     "starts at (4, 300), not on an edge", 1},
    {"FishPath.xml", "p0x=\"568\" p0y=\"320\" p1x=\"729.7\"", "p0x=\"560\" p0y=\"320\" p1x=\"729.7\"", false,
     "Bezier path index 8 <Path_9> <Bezier_2>", "the segment before ends at (568, 320)", 1},
    {"FishPathTide.xml", "time=\"14.5\"", "time=\"slow\"", false, "<Path_1> <Bezier_1>",
     "is not a decimal number", 2},
    {"FishGroup.xml", "<Fish_1 type=\"0\"", "<Fish_1 type=\"18\"", false, "formation index 0, member 0",
     "is the shark", 1},
    {"FishGroupTide.xml", "<Fish_1 type=\"0\"", "<Fish_1 type=\"77\"", false, "formation index 0, member 0",
     "fish type 77 has no row", 1},
    {"FishGroupTide.xml", "</FishGroupRoot>", "", true, "", "malformed XML", 0},
    {"music/07.mp3", nullptr, nullptr, true, "", "is missing: it is sound 7", 1},
    {"fishes/gray.fsh", nullptr, nullptr, true, "", "is missing: it is the hit flash's shader", 1},
};

/// A copy of the built assets made of links, in which the tests replace single files.
class LintFolder {
 public:
  // The recursive walk yields paths under the asset folder; making each relative to it and
  // appending it to root() rebuilds the same tree. Folders are real, files are links.
  LintFolder() {
    for (const auto& entry : fs::recursive_directory_iterator(PELAVO_BUILT_ASSETS)) {
      fs::path target = root() / fs::relative(entry.path(), PELAVO_BUILT_ASSETS);
      if (entry.is_directory()) {
        fs::create_directories(target);
      } else {
        fs::create_directories(target.parent_path());
        // The system resolves a relative link target from the link's own folder, so
        // PELAVO_BUILT_ASSETS has to be an absolute path for these links to work.
        fs::create_symlink(entry.path(), target);
      }
    }
  }

  fs::path root() const { return scratch_.assets(); }

  /// Applies the break; the line it touched, 0 for a deleted file.
  int apply(const Break& b) {
    fs::path file = root() / b.file;
    if (!b.from) {
      // Removing a link leaves the file it points to, so the built assets keep their copy.
      fs::remove(file);
      return 0;
    }
    std::string text = readFile(file);
    size_t at = text.find(b.from);
    EXPECT_NE(at, std::string::npos) << b.from << " is no longer in " << b.file << ": update the case";
    // EXPECT_NE only records the failure and carries on; without this return, replace() would
    // throw on npos.
    if (at == std::string::npos) return 0;
    text.replace(at, std::strlen(b.from), b.to);
    // The link has to go first: opening it for writing would follow it and overwrite the built
    // asset that the other tests link to.
    fs::remove(file);
    // The stream is a temporary, closed at the end of this statement, so the linter reads a
    // complete file.
    std::ofstream(file, std::ios::binary) << text;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
  }

 private:
  // As a member it is initialised before the constructor body runs, which already needs root().
  test_support::ScratchFolders scratch_{"pelavo_lint"};
};

// The context stays alive until the linter has finished, and returning by value gives the caller
// findings that do not depend on the temporary linter.
std::vector<LintFinding> lint(const fs::path& folder) {
  kelp::Context context;
  return ContentLinter(folder).run().findings();
}

// File and line must be equal, but place and message need only contain the expected text: "row 0,
// cell 1" also accepts the place "row 0, cell 1 (id)".
bool matches(const LintFinding& f, const Break& b, int line) {
  return f.file == b.file && f.line == (b.fileLevel ? 0 : line) &&
         f.where.find(b.where) != std::string::npos && f.message.find(b.message) != std::string::npos;
}

std::string listed(const std::vector<LintFinding>& findings) {
  std::string text;
  for (const LintFinding& f : findings) {
    text += "  " + f.file + ":" + std::to_string(f.line) + ": " + f.where + ": " + f.message + "\n";
  }
  return text;
}

// The baseline for the other tests: the counts in kBreaks are totals for a folder, so they only
// hold if the unbroken assets give no findings.
TEST(Lint, TheShippedAssetsAreClean) {
  LintFolder folder;
  std::vector<LintFinding> findings = lint(folder.root());
  EXPECT_TRUE(findings.empty()) << listed(findings);
}

TEST(Lint, EachBreakIsReportedAtItsPlace) {
  for (const Break& b : kBreaks) {
    SCOPED_TRACE(std::string(b.file) + ": " + b.message);
    // A fresh folder for each case, so the count below covers this break alone.
    LintFolder folder;
    int line = folder.apply(b);
    std::vector<LintFinding> findings = lint(folder.root());
    // Searches the whole list because one break may give several findings; an empty cell in
    // userGrade.csv, for example, gives two.
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                            [&](const LintFinding& f) { return matches(f, b, line); }))
        << "line " << line << ", found:\n"
        << listed(findings);
    if (b.count != 0) {
      EXPECT_EQ(findings.size(), b.count) << listed(findings);
    }
  }
}

TEST(Lint, OneRunReportsEveryBreakOfAFolder) {
  LintFolder folder;
  // Each line is recorded when its edit is made. The pointers stay valid because kBreaks lives as
  // long as the program.
  std::vector<std::pair<const Break*, int>> applied;
  for (const Break& b : kBreaks) {
    // A break that cascades hides or multiplies the problems around it.
    if (b.count != 0) applied.emplace_back(&b, folder.apply(b));
  }
  std::vector<LintFinding> findings = lint(folder.root());
  for (const auto& [b, line] : applied) {
    // The init captures copy b and line into ordinary variables, because C++17 lambdas cannot
    // capture structured bindings by name.
    auto found = [&, b = b, line = line](const LintFinding& f) { return matches(f, *b, line); };
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), found)) << b->file << ": " << b->message;
  }
}

TEST(Lint, TheProgramExitsOneOnProblemsAndPrintsEachAsFileLinePlace) {
  auto run = [](const std::string& arguments, std::string& output) {
    // Dropping stderr leaves only what the program prints to stdout in `output`.
    std::string command = std::string(PELAVO_LINT_PROGRAM) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose() waits for the program and returns its wait status, not its exit code. A program
    // that did not exit normally yields -1 below, which differs from the expected 0, 1 and 2.
    int status = pipe ? pclose(pipe) : -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  LintFolder folder;
  std::string clean;
  EXPECT_EQ(run(folder.root().string(), clean), 0);
  EXPECT_EQ(clean, "");
  // Breaks the folder that has just passed, so the output must be exactly one line; the "id 4" in
  // it comes from this edit.
  int line = folder.apply(kBreaks[0]);
  std::string broken;
  EXPECT_EQ(run(folder.root().string(), broken), 1);
  EXPECT_EQ(broken,
            "config/fishList.csv:" + std::to_string(line) +
                ": row 0, cell 1 (id): id 4: row i must hold fish type i, the controller finds a type's "
                "row by position\n");
  // Exit code 2 means the program could not lint at all, for want of an argument or of the folder,
  // as opposed to 1 for problems found.
  std::string usage;
  EXPECT_EQ(run("", usage), 2);
  EXPECT_EQ(run((folder.root() / "nowhere").string(), usage), 2);
}

}  // namespace
