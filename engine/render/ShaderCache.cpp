/*
 * Keeps shader programs in a map by key and compiles the two built-in ones when they are first
 * asked for. The map's Ref holds each program, while default_ is a plain pointer that spares
 * defaultProgram() the lookup, so the removal methods reset it along with the entry.
 */
#include "engine/render/ShaderCache.h"

#include <stdexcept>

#include "engine/render/ShaderProgram.h"

namespace kelp {

namespace {
constexpr const char* kVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_mvpMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// The test uses the product of vertex and texel alpha: 0.5 times 0.5 gives 0.25, which a threshold
// of 0.25 discards. A discarded fragment writes no stencil either, so it leaves no mark in a clip
// mask.
constexpr const char* kAlphaTestFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
  vec4 color = v_color * texture2D(u_texture, v_texCoord);
  if (color.a <= u_alphaThreshold) discard;
  gl_FragColor = color;
}
)";
}  // namespace

ShaderCache::ShaderCache() = default;
ShaderCache::~ShaderCache() = default;

void ShaderCache::addProgram(ShaderProgram* program, const std::string& key) {
  programs_[key] = program;
}

// A stored entry wins over building. An unknown key yields null and adds no entry, because the
// lookup uses find rather than the inserting operator[].
ShaderProgram* ShaderCache::programForKey(const std::string& key) {
  auto it = programs_.find(key);
  if (it != programs_.end()) return it->second.get();
  if (key == kPositionTextureColor || key == kPositionTextureColorAlphaTest) return builtIn(key);
  return nullptr;
}

void ShaderCache::removeProgram(const std::string& key) {
  if (default_ && key == kPositionTextureColor) default_ = nullptr;
  programs_.erase(key);
}

void ShaderCache::removeAllPrograms() {
  default_ = nullptr;
  programs_.clear();
}

ShaderProgram* ShaderCache::defaultProgram() {
  if (!default_) default_ = builtIn(kPositionTextureColor);
  return default_;
}

ShaderProgram* ShaderCache::alphaTestProgram() {
  return programForKey(kPositionTextureColorAlphaTest);
}

ShaderProgram* ShaderCache::builtIn(const std::string& key) {
  // Any key but the first selects the alpha-test shader, so callers must pass one of the two
  // built-in keys. The key also serves as the label in build errors.
  const char* fragment = key == kPositionTextureColor ? kFragmentShader : kAlphaTestFragmentShader;
  ShaderProgram* program = ShaderProgram::createLinked(kVertexShader, fragment, key);
  // The built-in sources are part of the engine: failing to build them is a broken GL driver.
  if (!program) throw std::runtime_error("kelp: the built-in program " + key + " does not build");
  programs_[key] = program;
  return program;
}

}  // namespace kelp
