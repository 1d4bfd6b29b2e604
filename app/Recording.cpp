/*
 * Turns a recording into text and back. The text has a line with the magic word and version, fixed
 * header lines in a set order, one "e" line per event and a last line with the event count and a
 * checksum. Parsing goes from the outside in: magic word, version, last line and checksum first,
 * then each field through Reader, then ranges and event order. The first problem found becomes the
 * error message, and no partly read recording is returned.
 */
#include "app/Recording.h"

#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/assets/AssetManifest.h"

namespace {

constexpr const char* kMagic = "pelavo-recording";
// The order must match Recording::Event::Kind: serialize uses the kind as an index here, and
// parseEvent casts the index back to a kind.
constexpr const char* kKindNames[] = {"began", "moved",      "ended",     "cancelled",
                                      "back",  "background", "foreground"};
constexpr int kKindCount = sizeof kKindNames / sizeof kKindNames[0];
// Far beyond any screen, near enough that a position stays an ordinary number.
constexpr float kFarthest = 1e6f;
constexpr int kLargestSide = 16384;
// Touch ids run from 0 to 1023.
constexpr int kMostTouchIds = 1024;

std::uint32_t crcOf(const std::string& text) {
  return kelp::AssetManifest::crc32(
      kelp::ByteView(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

// Two digits per byte keep a profile with line breaks or zero bytes on one line. The loop variable
// is unsigned so that the shift gives 0 to 15 for bytes above 127 too: byte 200 becomes "c8".
std::string hexOf(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

// Undoes hexOf. An empty string gives empty bytes, which is how a game without a profile comes
// back.
std::optional<std::string> bytesOf(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    char* end = nullptr;
    std::string pair = hex.substr(i, 2);
    long value = std::strtol(pair.c_str(), &end, 16);
    // strtol alone would accept a leading space or sign, as in "+f", so the first character is
    // tested separately. The end pointer catches a bad second one, as in "4g".
    if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0]))) return std::nullopt;
    bytes += static_cast<char>(value);
  }
  return bytes;
}

// %.9g gives a float back exactly, so a replay touches the very points the game saw.
std::string floatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// Reads the lines of a recording in order, keeping the first thing found wrong.
class Reader {
 public:
  explicit Reader(const std::string& body) : lines_(body) {}

  // Takes the next line, which must start with the name and a space, and gives back what follows.
  // Lines are consumed in order, so the calls in parse must follow the order serialize writes.
  bool field(const char* name, std::string& rest) {
    std::string line;
    if (!std::getline(lines_, line)) return fail(std::string("the line '") + name + "' is missing");
    std::string prefix = std::string(name) + " ";
    if (line.compare(0, prefix.size(), prefix) != 0)
      return fail(std::string("expected '") + name + "', found: " + line);
    rest = line.substr(prefix.size());
    return true;
  }
  template <class... T>
  bool numbers(const char* name, const char* format, int count, T*... values) {
    std::string rest;
    if (!field(name, rest)) return false;
    int used = 0;
    std::string withEnd = std::string(format) + "%n";
    // %n stores how many characters were read and is not counted in sscanf's result. For "12x"
    // read with "%d" it gives 2, and the leftover 'x' makes the line malformed.
    if (std::sscanf(rest.c_str(), withEnd.c_str(), values..., &used) != count || rest[used] != '\0')
      return fail(std::string("the line '") + name + " " + rest + "' is malformed");
    return true;
  }
  bool next(std::string& line) { return static_cast<bool>(std::getline(lines_, line)); }
  // Always returns false, so a caller can report and give up in one expression. Later messages do
  // not replace the first.
  bool fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  std::istringstream lines_;
  std::string error_;
};

bool parseEvent(const std::string& line, Recording::Event& event) {
  unsigned long long frame = 0;
  // Room for the 15 characters that %15s allows and the closing zero.
  char kind[16] = {};
  int id = 0;
  float x = 0, y = 0;
  int used = 0;
  if (std::sscanf(line.c_str(), "e %llu %15s %d %f %f%n", &frame, kind, &id, &x, &y, &used) != 5 ||
      line[used] != '\0')
    return false;
  int k = 0;
  while (k < kKindCount && std::string(kind) != kKindNames[k]) ++k;
  if (k == kKindCount || id < 0 || id >= kMostTouchIds) return false;
  // sscanf also reads "nan" and "inf", and a NaN would slip past both distance comparisons, hence
  // the separate finiteness test.
  if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kFarthest || std::fabs(y) > kFarthest)
    return false;
  event = {frame, static_cast<Recording::Event::Kind>(k), id, kelp::Vec2(x, y)};
  return true;
}

}  // namespace

Recording::Event::Kind Recording::kindOf(kelp::TouchDispatcher::Input input) {
  switch (input) {
    case kelp::TouchDispatcher::Input::Began:
      return Event::Kind::Began;
    case kelp::TouchDispatcher::Input::Moved:
      return Event::Kind::Moved;
    case kelp::TouchDispatcher::Input::Ended:
      return Event::Kind::Ended;
    case kelp::TouchDispatcher::Input::Cancelled:
      return Event::Kind::Cancelled;
    case kelp::TouchDispatcher::Input::BackKey:
      // Leaves the switch for the return below, which also gives the function a result on every
      // path.
      break;
  }
  return Event::Kind::BackKey;
}

std::string Recording::serialize() const {
  std::string body = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
  body += "seed " + std::to_string(seed) + "\n";
  body += "clock " + std::to_string(clockSeconds) + " " + std::to_string(clockMicros) + "\n";
  body += "window " + std::to_string(width) + " " + std::to_string(height) + "\n";
  body += "stage " + std::to_string(stage) + "\n";
  body += "store " + hexOf(store) + "\n";
  body += "frames " + std::to_string(frames) + "\n";
  for (const Event& e : events) {
    body += "e " + std::to_string(e.frame) + " " + kKindNames[static_cast<int>(e.kind)] + " " +
            std::to_string(e.id) + " " + floatText(e.at.x) + " " + floatText(e.at.y) + "\n";
  }
  char trailer[64];
  // The checksum covers everything before this line, including the line break that ends the body.
  std::snprintf(trailer, sizeof trailer, "end %zu %08" PRIx32 "\n", events.size(), crcOf(body));
  return body + trailer;
}

std::optional<Recording> Recording::parse(const std::string& text, std::string& error) {
  std::string magic = std::string(kMagic) + " ";
  if (text.compare(0, magic.size(), magic) != 0) {
    error = "not a pelavo recording";
    return std::nullopt;
  }
  int version = std::atoi(text.c_str() + magic.size());
  // Tested before the checksum, so a file of another version is named as such and not reported as
  // damaged.
  if (version != kVersion) {
    error = "a recording of version " + std::to_string(version) + "; this program plays version " +
            std::to_string(kVersion);
    return std::nullopt;
  }
  // The last match is the one that counts. The leading line break ties "end" to the start of a
  // line, and the + 1 below steps over it.
  size_t trailerAt = text.rfind("\nend ");
  unsigned long long count = 0;
  unsigned crc = 0;
  int used = 0;
  if (trailerAt == std::string::npos ||
      std::sscanf(text.c_str() + trailerAt + 1, "end %llu %8x\n%n", &count, &crc, &used) != 2 ||
      trailerAt + 1 + static_cast<size_t>(used) != text.size()) {
    error = "the recording is cut short or its last line is damaged";
    return std::nullopt;
  }
  // Keeps the line break before "end", because serialize counted it in the checksum.
  std::string body = text.substr(0, trailerAt + 1);
  if (crcOf(body) != crc) {
    error = "the recording is damaged: its checksum does not match";
    return std::nullopt;
  }
  Recording r;
  Reader in(body);
  std::string line, storeHex;
  // Steps over the magic line, already checked above.
  in.next(line);
  unsigned long long frames = 0;
  // The chain stops at the first bad line, so later fields are not read from the wrong place.
  bool ok = in.numbers("seed", "%" SCNd32, 1, &r.seed) &&
            in.numbers("clock", "%" SCNd64 " %" SCNd64, 2, &r.clockSeconds, &r.clockMicros) &&
            in.numbers("window", "%d %d", 2, &r.width, &r.height) && in.numbers("stage", "%d", 1, &r.stage) &&
            in.field("store", storeHex) && in.numbers("frames", "%llu", 1, &frames);
  std::optional<std::string> store = ok ? bytesOf(storeHex) : std::nullopt;
  if (ok && !store) ok = in.fail("the saved profile is not hexadecimal");
  if (ok && (r.width < 1 || r.width > kLargestSide || r.height < 1 || r.height > kLargestSide))
    ok = in.fail("the window size is out of range");
  if (ok && (r.stage < 0 || r.stage > 4)) ok = in.fail("the stage is out of range");
  if (ok && (r.clockMicros < 0 || r.clockMicros >= 1000000)) ok = in.fail("the clock is out of range");
  r.frames = frames;
  while (ok && in.next(line)) {
    Event event;
    if (!parseEvent(line, event)) {
      // Several events may share a frame, but none may go back or lie past the end: with 600
      // frames, an event at 600 passes and one at 601 is refused.
      ok = in.fail("malformed event: " + line);
    } else if (event.frame > r.frames || (!r.events.empty() && event.frame < r.events.back().frame)) {
      ok = in.fail("an event out of order: " + line);
    } else {
      r.events.push_back(event);
    }
  }
  if (ok && r.events.size() != count) ok = in.fail("the event count does not match the last line");
  if (!ok) {
    error = in.error();
    return std::nullopt;
  }
  // The store is present here, since a failed decoding has already cleared ok.
  r.store = std::move(*store);
  return r;
}
