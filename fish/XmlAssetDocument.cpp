/*
 * Reads an asset's bytes through the current context and parses them with tinyxml2, so a
 * constructor that returns leaves a parsed document behind. The attribute readers need no document
 * object, just an element. They return the fallback when the attribute is absent and pass text
 * that is present to a prefix reader, which yields 0 if no number starts it.
 */
#include "fish/XmlAssetDocument.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/assets/FileUtils.h"
#include "engine/base/DecimalText.h"
#include "engine/platform/Context.h"

namespace {

// Skips leading whitespace and a '+' (which the number readers refuse) and returns where the number starts,
// or null when no digit follows: "inf", "nan" and hex forms are not decimal texts and read as 0.
const char* numberStart(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  // "+5" loses its plus here, but "+-5" keeps it, fails the digit test below and reads as 0, not
  // -5.
  if (*text == '+' && text[1] != '-') ++text;
  const char* digits = *text == '-' ? text + 1 : text;
  if (*digits == '.') ++digits;
  return std::isdigit(static_cast<unsigned char>(*digits)) ? text : nullptr;
}

float floatPrefix(const char* text) {
  float value = 0.0f;
  if (const char* start = numberStart(text)) kelp::readDecimal(start, start + std::strlen(start), value);
  return value;
}

int intPrefix(const char* text) {
  int value = 0;
  const char* start = numberStart(text);
  if (!start) return value;
  auto [end, error] = std::from_chars(start, start + std::strlen(start), value);
  // Text after the digits is ignored, so "12.7" gives 12. A value too large for int gives 0 and is
  // not clamped; ".5" passes numberStart but is no integer, so it gives 0 too.
  return error == std::errc() ? value : 0;
}

}  // namespace

XmlAssetDocument::XmlAssetDocument(const std::string& fileName) {
  kelp::Bytes bytes = kelp::Context::current().files().readRequired(fileName);
  const char* text = bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data());
  if (document_.Parse(text, bytes.size()) != tinyxml2::XML_SUCCESS) {
    throw kelp::AssetError("malformed XML in " + fileName + ": " + document_.ErrorStr());
  }
}

bool XmlAssetDocument::optionalAssetExists(const std::string& fileName, const char* consequence,
                                           bool& reported) {
  if (kelp::Context::current().files().isFileExist(fileName)) return true;
  if (!reported) std::fprintf(stderr, "pelavo: %s is missing: %s\n", fileName.c_str(), consequence);
  reported = true;
  return false;
}

float XmlAssetDocument::floatAttribute(const tinyxml2::XMLElement& element, const char* name,
                                       float fallback) {
  const char* text = element.Attribute(name);
  return text ? floatPrefix(text) : fallback;
}

int XmlAssetDocument::intAttribute(const tinyxml2::XMLElement& element, const char* name, int fallback) {
  const char* text = element.Attribute(name);
  return text ? intPrefix(text) : fallback;
}
