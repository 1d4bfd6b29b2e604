/*
 * Turns the command line into a SimOptions, one flag at a time. A flag that needs a value takes
 * the next word through a small lambda, and a helper converts that word and answers false when it
 * cannot. The loop turns such a failure into an error text naming the flag and returns nothing, so
 * a half-filled result never gets out. Fields whose flag is absent keep the defaults of the
 * struct. The spelling of the aims lives in one function, which the parser compares against.
 */
#include "tools/sim/SimOptions.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// The whole text must be a number: "12" passes, "12x" fails because `end` stops at the x, and an
// empty text fails because `end` never moves. `out` is written even on failure, so callers must
// look at the result first.
bool parseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

// A new aim needs a place in this list as well as in aimName, or the command line will not know
// it. `aim` keeps its value when nothing matches.
bool parseAim(const std::string& text, BotAim& aim) {
  for (BotAim candidate : {BotAim::First, BotAim::Nearest, BotAim::Random, BotAim::Dearest}) {
    if (text == aimName(candidate)) {
      aim = candidate;
      return true;
    }
  }
  return false;
}

// "1-17", "3,11,16" or a mix of both.
bool parseCannonList(const std::string& text, std::vector<int>& cannons) {
  // Cannons are appended in the order given and duplicates stay: "1-3,11" gives 1, 2, 3, 11.
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    const size_t dash = part.find('-');
    // Without a dash, substr(0, npos) is the whole part, so "3" becomes the range 3 to 3. atoi
    // gives 0 for text without a leading number, which the test below refuses; "5-" ends in 0 and
    // is refused as a range running backwards.
    const int first = std::atoi(part.substr(0, dash).c_str());
    const int last = dash == std::string::npos ? first : std::atoi(part.substr(dash + 1).c_str());
    if (first < 1 || last < first) return false;
    for (int j = first; j <= last; ++j) cannons.push_back(j);
  }
  return !cannons.empty();
}

// Only the word "held" yields 0, the value that means a held touch; a numeric 0 is refused.
bool parseRate(const std::string& text, double& tapEvery) {
  if (text == "held") {
    tapEvery = 0;
    return true;
  }
  return parseNumber(text.c_str(), tapEvery) && tapEvery > 0;
}

}  // namespace

// The "?" is reached only by a value outside the enumerators. With no default case, a compiler can
// warn when a new aim is left out.
const char* aimName(BotAim aim) {
  switch (aim) {
    case BotAim::First:
      return "first";
    case BotAim::Nearest:
      return "nearest";
    case BotAim::Random:
      return "random";
    case BotAim::Dearest:
      return "dearest";
  }
  return "?";
}

// One string literal, so nobody frees it. Its defaults are typed by hand and must follow those in
// SimOptions.
const char* simUsage() {
  return "usage: pelavo-sim [options]\n"
         "  --stage N          stage 1 to 4 (default 1)\n"
         "  --grade G          starting grade (default: 1, or the grade whose top cannon is --cannon)\n"
         "  --cannon J         cannon (default: the grade's top cannon)\n"
         "  --multiplier M     multiplier (default: the grade's largest)\n"
         "  --coins N          starting coins (default 500, a new profile's)\n"
         "  --hold-grade       keep the grade (and so the cannon and multiplier) while playing\n"
         "  --sweep LIST       one run per cannon of LIST (e.g. 1-17) at its own top grade, grade held,\n"
         "                     coins to spare, the first shark already caught\n"
         "  --seconds S | --minutes M | --shots N   length of each run (default 300 s)\n"
         "  --seeds N          runs per set-up (default 10), seeds from --first-seed (default 1)\n"
         "  --rate held|S      a held touch, or one tap every S seconds (default held)\n"
         "  --aim first|nearest|random|dearest   which fish in reach the bot shoots (default nearest)\n"
         "  --no-free-coins    never collect the free coins\n"
         "  --use-specials     shoot tool fish first and spend the skill cards at once\n"
         "  --use-skills       press fast fire, auto fire and freeze whenever they are ready\n"
         "  --shark-caught     the profile's one sure catch of a first shark is used (always so in a sweep)\n"
         "  --tables DIR       read config/*.csv from DIR before the built tables\n"
         "  --plot FILE.png    coins over time for a few seeds and the return per cannon\n"
         "  --csv FILE         the raw figures of every run\n"
         "  --jobs N           runs in parallel (default 1)\n"
         "  --quiet            no progress line\n";
}

std::optional<SimOptions> parseSimOptions(int argc, char** argv, std::string& error) {
  SimOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Moving `i` on keeps the loop from reading the value as the next flag. Null means the command
    // line ended.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    auto number = [&](double& out) {
      const char* text = value();
      return text && parseNumber(text, out);
    };
    double n = 0;
    bool ok = true;
    if (flag == "--hold-grade") {
      options.holdGrade = true;
    } else if (flag == "--no-free-coins") {
      options.collectFreeCoins = false;
    } else if (flag == "--use-specials") {
      options.useSpecials = true;
    } else if (flag == "--use-skills") {
      options.useSkills = true;
    } else if (flag == "--shark-caught") {
      options.sharkCaught = true;
    } else if (flag == "--quiet") {
      options.progress = false;
    } else if (flag == "--sweep") {
      const char* text = value();
      options.sweep = true;
      // The null test has to come first, as building a std::string from a null pointer is
      // undefined.
      ok = text && parseCannonList(text, options.cannons);
    } else if (flag == "--rate") {
      const char* text = value();
      ok = text && parseRate(text, options.tapEvery);
    } else if (flag == "--aim") {
      const char* text = value();
      ok = text && parseAim(text, options.aim);
    } else if (flag == "--tables" || flag == "--plot" || flag == "--csv") {
      const char* text = value();
      ok = text != nullptr;
      // The nested conditional picks one of three string members to assign to. A missing value is
      // kept out because a null pointer must not be assigned to a string.
      if (ok)
        (flag == "--tables" ? options.tables : flag == "--plot" ? options.plotFile : options.csvFile) = text;
    } else if (flag == "--seconds" || flag == "--minutes") {
      ok = number(n) && n > 0;
      options.seconds = flag == "--minutes" ? n * 60 : n;
    } else if (number(n)) {
      // The flags left all take a number, so the number is read before the flag is known. An
      // unknown flag followed by a number ends in the else below; one followed by anything else
      // ends in the last branch. Fractions are cut, so "--jobs 0.5" becomes 0 and is refused.
      const int whole = static_cast<int>(n);
      if (flag == "--stage") {
        options.stage = whole;
        ok = whole >= 1 && whole <= 4;
      } else if (flag == "--grade") {
        options.grade = whole;
        ok = whole >= 1;
      } else if (flag == "--cannon") {
        options.cannon = whole;
        ok = whole >= 1;
      } else if (flag == "--multiplier") {
        options.multiplier = whole;
        ok = whole >= 1;
      } else if (flag == "--coins") {
        options.coins = whole;
      } else if (flag == "--shots") {
        options.shots = static_cast<long>(n);
        ok = n > 0;
      } else if (flag == "--seeds") {
        options.seeds = whole;
        ok = whole >= 1;
      } else if (flag == "--first-seed") {
        options.firstSeed = static_cast<long>(n);
      } else if (flag == "--jobs") {
        options.jobs = whole;
        ok = whole >= 1;
      } else {
        error = "unknown option " + flag;
        return std::nullopt;
      }
    } else {
      error = "unknown option or missing value: " + flag;
      return std::nullopt;
    }
    // Some branches store the value before judging it, which is harmless because `options` is
    // dropped here.
    if (!ok) {
      error = "bad value for " + flag;
      return std::nullopt;
    }
  }
  return options;
}
