/*
 * Keeps the help and version texts and answers a command line that asks for one of them. The
 * answer goes to standard output and comes back as an exit status, so a caller can stop there
 * before it opens a window or loads anything.
 */
#include "app/ProgramInfo.h"

#include <cstdio>
#include <cstring>

// The adjacent literals join into one constant string, so the pointer stays valid for the whole
// run and the caller frees nothing. A new option needs its line both in the usage summary at the
// top and in the list below.
const char* programUsage() {
  return "usage: pelavo [--stage N] [--frames N] [--screenshot FILE.png] [--width W] [--height H]\n"
         "              [--no-vsync] [--record FILE] [--frame-times FILE]\n"
         "       pelavo --replay FILE [window options]\n"
         "       pelavo --bot MINUTES [--seed S] [window options]\n"
         "       pelavo --view-paths [window options]\n"
         "       pelavo --demo [--headless] [--frames N]\n"
         "       pelavo --help | --version\n"
         "\n"
         "Pelavo, an underwater fishing arcade game.\n"
         "\n"
         "  --stage N             play stage N (1 to 4) at once\n"
         "  --view-paths          show the swim paths and formations one by one, for authoring them:\n"
         "                        Left/Right step, Up/Down change the file, Space swims again,\n"
         "                        Return swims reversed, Esc quits\n"
         "  --frames N            stop after N frames, each exactly 1/60 s\n"
         "  --screenshot FILE.png save the last frame as a PNG picture\n"
         "  --width W, --height H window size in pixels (1136 x 640)\n"
         "  --no-vsync            do not wait for the display between frames\n"
         "  --frame-times FILE    write every frame's step, draw and swap times (ms) to FILE\n"
         "  --record FILE         write the game's start and every input event to FILE\n"
         "  --replay FILE         play FILE back on a copy of its profile, printing a hash of the\n"
         "                        game's state every 60 frames\n"
         "  --bot MINUTES         let a seeded bot play that many simulated minutes on a scratch\n"
         "                        profile, checking coins, fish and objects at every frame; prints\n"
         "                        coins and memory every minute, exits 3 when a check broke\n"
         "  --seed S              the bot's seed (1)\n"
         "  --demo                the engine's own demo scene; with --headless, without a window,\n"
         "                        printing what it did\n"
         "  -h, --help            print this help and exit\n"
         "  --version             print the version and exit\n"
         "\n"
         "In the game, click or hold on the water to shoot; Escape or Backspace goes back; F11 toggles\n"
         "full screen.\n"
         "\n"
         "The game reads its assets from PELAVO_ASSETS when that is set, else from share/pelavo beside\n"
         "the folder of the program, else from the build's or the installed asset folder. It keeps its\n"
         "settings, and the GL driver's builds of its shaders, in PELAVO_DATA_DIR when that is set,\n"
         "else in the user's data folder.\n";
}

const char* programVersion() {
  // PELAVO_VERSION has to be a string literal, because it is joined to its neighbours at compile
  // time.
  return "pelavo " PELAVO_VERSION "\n";
}

std::optional<int> answerInfoRequest(int argc, const char* const* argv) {
  // Starts at 1, since argv[0] is the program's own name. The first match wins: "--version --help"
  // prints only the version.
  for (int i = 1; i < argc; ++i) {
    // Words are compared whole, so "--helpme" does not count as a request.
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(programUsage(), stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs(programVersion(), stdout);
      return 0;
    }
  }
  // Empty is not the same as 0: it tells the caller that nothing was printed and the run should go
  // on.
  return std::nullopt;
}
