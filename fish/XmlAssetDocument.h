#pragma once
// An XML asset read whole through the engine's file utilities, plus the number readers and the
// optional-file check that the path and formation files need.

#include <string>

#include <tinyxml2.h>

/// A parsed XML asset. Construction throws kelp::AssetError naming the file when it cannot be read
/// or is not well-formed, so a broken asset stops the launch instead of leaving half-read data.
class XmlAssetDocument {
 public:
  explicit XmlAssetDocument(const std::string& fileName);

  /// True when the asset `fileName` exists. When it does not, says so on stderr with `consequence`,
  /// once per `reported` flag, so that a set the game can do without is not missed silently.
  static bool optionalAssetExists(const std::string& fileName, const char* consequence, bool& reported);
  XmlAssetDocument(const XmlAssetDocument&) = delete;
  XmlAssetDocument& operator=(const XmlAssetDocument&) = delete;

  /// The document's first element, or null when it has none.
  const tinyxml2::XMLElement* root() const { return document_.FirstChildElement(); }

  /// Attribute `name` read as decimal floating-point text (leading whitespace, optional sign, digits,
  /// optional fraction and exponent); `fallback` when the attribute is absent, 0 when it holds no number.
  static float floatAttribute(const tinyxml2::XMLElement& element, const char* name, float fallback);
  /// Attribute `name` read as a decimal integer (optional sign and leading digits), same fallbacks.
  static int intAttribute(const tinyxml2::XMLElement& element, const char* name, int fallback);

 private:
  tinyxml2::XMLDocument document_{true, tinyxml2::PRESERVE_WHITESPACE};
};
