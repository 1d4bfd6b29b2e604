#pragma once
// Shader programs by key, with the engine's built-in programs.

#include <map>
#include <string>

#include "engine/base/Object.h"

namespace kelp {

class ShaderProgram;

/// Holds programs under keys; the built-in ones are made on first use.
class ShaderCache {
 public:
  /// Sprites, labels, layers and grids: texture times vertex colour.
  static constexpr const char* kPositionTextureColor = "kelp.positionTextureColor";
  /// The same, dropping fragments whose alpha is at most the float uniform "u_alphaThreshold".
  static constexpr const char* kPositionTextureColorAlphaTest = "kelp.positionTextureColorAlphaTest";

  ShaderCache();
  ~ShaderCache();
  ShaderCache(const ShaderCache&) = delete;
  ShaderCache& operator=(const ShaderCache&) = delete;

  void addProgram(ShaderProgram* program, const std::string& key);
  /// The program under `key`, or null.
  ShaderProgram* programForKey(const std::string& key);
  void removeProgram(const std::string& key);
  void removeAllPrograms();

  ShaderProgram* defaultProgram();
  ShaderProgram* alphaTestProgram();

 private:
  ShaderProgram* builtIn(const std::string& key);

  std::map<std::string, Ref<ShaderProgram>> programs_;
  ShaderProgram* default_ = nullptr;
};

}  // namespace kelp
