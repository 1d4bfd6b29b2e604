/*
 * Turns a property-list XML file into frame entries and a texture name. A plist dict is a flat run
 * of siblings in which each key is followed by its value, so valueOf() finds a key and steps to
 * the next element, and the typed readers check that element's name before taking its content.
 * parse() walks the frames dict pair by pair and hands each value to readEntry(); the first bad
 * frame fails the whole list.
 */
#include "engine/assets/FrameList.h"

#include <tinyxml2.h>

#include <cstring>

namespace kelp {

namespace {
using tinyxml2::XMLElement;

// Accepts null, so the result of a failed lookup can be passed straight in.
bool isNamed(const XMLElement* element, const char* name) {
  return element && std::strcmp(element->Name(), name) == 0;
}

/// The value element that follows `<key>name</key>` in a dict, or null.
const XMLElement* valueOf(const XMLElement* dict, const char* key) {
  for (const XMLElement* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
    const char* text = k->GetText();
    // Stepping by element skips whitespace and comments between key and value. The result is null
    // when the key comes last, and the first of two equal keys wins.
    if (text && std::strcmp(text, key) == 0) return k->NextSiblingElement();
  }
  return nullptr;
}

bool readInt(const XMLElement* dict, const char* key, int& out) {
  const XMLElement* value = valueOf(dict, key);
  return isNamed(value, "integer") && value->QueryIntText(&out) == tinyxml2::XML_SUCCESS;
}

bool readReal(const XMLElement* dict, const char* key, float& out) {
  const XMLElement* value = valueOf(dict, key);
  // Offsets may be written as either element, for example <real>-1.5</real> or
  // <integer>-1</integer>.
  return (isNamed(value, "real") || isNamed(value, "integer")) &&
         value->QueryFloatText(&out) == tinyxml2::XML_SUCCESS;
}

bool readBool(const XMLElement* dict, const char* key, bool& out) {
  const XMLElement* value = valueOf(dict, key);
  // A plist boolean is an empty element whose name is the value, so there is no text to parse.
  if (isNamed(value, "true") || isNamed(value, "false")) {
    out = isNamed(value, "true");
    return true;
  }
  return false;
}

bool readEntry(const std::string& name, const XMLElement* dict, FrameListEntry& entry, std::string& error) {
  int x = 0, y = 0, w = 0, h = 0, sourceW = 0, sourceH = 0;
  float offsetX = 0, offsetY = 0;
  bool rotated = false;
  bool complete = readInt(dict, "x", x) && readInt(dict, "y", y) && readInt(dict, "w", w) &&
                  readInt(dict, "h", h) && readBool(dict, "rotated", rotated) &&
                  readReal(dict, "offsetX", offsetX) && readReal(dict, "offsetY", offsetY) &&
                  readInt(dict, "sourceW", sourceW) && readInt(dict, "sourceH", sourceH);
  if (!complete) {
    error = "frame " + name + " lacks one of x, y, w, h, rotated, offsetX, offsetY, sourceW, sourceH";
    return false;
  }
  // Offsets are left out of this test because they may be negative.
  if (x < 0 || y < 0 || w < 0 || h < 0 || sourceW < 0 || sourceH < 0) {
    error = "frame " + name + " has a negative position or size";
    return false;
  }
  entry = FrameListEntry{
      name, Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)),
      rotated, Vec2(offsetX, offsetY), Size(static_cast<float>(sourceW), static_cast<float>(sourceH))};
  return true;
}
}  // namespace

std::optional<FrameList> FrameList::parse(const char* data, size_t size, std::string& error) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
    error = std::string("not well-formed XML: ") + doc.ErrorStr();
    return std::nullopt;
  }
  const XMLElement* plist = doc.FirstChildElement("plist");
  const XMLElement* root = plist ? plist->FirstChildElement("dict") : nullptr;
  if (!root) {
    error = "no <plist><dict> at the top";
    return std::nullopt;
  }
  const XMLElement* frames = valueOf(root, "frames");
  if (!isNamed(frames, "dict")) {
    error = "no frames dict";
    return std::nullopt;
  }
  FrameList list;
  for (const XMLElement* key = frames->FirstChildElement(); key; key = key->NextSiblingElement()) {
    const XMLElement* value = key->NextSiblingElement();
    // A last key without a value reaches this test as a null value and is refused; an empty <key/>
    // has null text and is refused too.
    if (!isNamed(key, "key") || !key->GetText() || !isNamed(value, "dict")) {
      error = "the frames dict must pair a <key> with a <dict>";
      return std::nullopt;
    }
    FrameListEntry entry;
    if (!readEntry(key->GetText(), value, entry, error)) return std::nullopt;
    list.frames.push_back(std::move(entry));
    // Moves onto the value so that the loop's own step lands on the next key: from key 1 to dict
    // 1, then to key 2.
    key = value;
  }
  const XMLElement* texture = valueOf(root, "texture");
  // A missing or empty texture is not an error; textureName just stays empty.
  if (isNamed(texture, "string") && texture->GetText()) list.textureName = texture->GetText();
  return list;
}

}  // namespace kelp
