/*
 * Builds a sheet's frame list as property-list XML in memory, then saves it in one go. render
 * walks the placed frames in the order the sheet holds them and leaves escaping and number formats
 * to the helpers; write adds the file handling and the error check.
 */
#include "tools/assetgen/PlistWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Replaces the characters that would break element text; quotes may stay, as no result is put
// inside an attribute.
std::string escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Offsets are multiples of one half; a fixed format keeps the files byte-identical between runs.
std::string real(double value) {
  char buffer[32];
  // Negative zero equals 0, so it is written as 0.0 and not -0.0, while -4.5 stays -4.5.
  std::snprintf(buffer, sizeof buffer, "%.1f", value == 0 ? 0.0 : value);
  return buffer;
}

void integerKey(std::ostringstream& out, const char* key, int value) {
  out << "      <key>" << key << "</key>\n      <integer>" << value << "</integer>\n";
}

void realKey(std::ostringstream& out, const char* key, double value) {
  out << "      <key>" << key << "</key>\n      <real>" << real(value) << "</real>\n";
}

}  // namespace

std::string PlistWriter::render(const PackedSheet& sheet, const std::string& textureName) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  out << "  <key>frames</key>\n  <dict>\n";
  for (const PlacedFrame& frame : sheet.frames) {
    out << "    <key>" << escape(frame.name) << "</key>\n    <dict>\n";
    integerKey(out, "x", frame.x);
    integerKey(out, "y", frame.y);
    integerKey(out, "w", frame.w);
    integerKey(out, "h", frame.h);
    // The packer places frames without turning them, so this is constant.
    out << "      <key>rotated</key>\n      <false/>\n";
    realKey(out, "offsetX", frame.offsetX);
    realKey(out, "offsetY", frame.offsetY);
    integerKey(out, "sourceW", frame.sourceW);
    integerKey(out, "sourceH", frame.sourceH);
    out << "    </dict>\n";
  }
  out << "  </dict>\n  <key>texture</key>\n  <string>" << escape(textureName) << "</string>\n";
  out << "</dict>\n</plist>\n";
  return out.str();
}

void PlistWriter::write(const std::string& path, const PackedSheet& sheet, const std::string& textureName) {
  std::ofstream file(path, std::ios::binary);
  file << render(sheet, textureName);
  // Also catches a file that failed to open, since its stream is already in a failed state.
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace assetgen
