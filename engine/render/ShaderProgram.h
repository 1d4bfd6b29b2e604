#pragma once
// A GPU program built from a vertex and a fragment shader (GLSL ES 1.00).

#include <string>
#include <vector>

#include "engine/render/GpuResource.h"
#include "engine/base/Mat4.h"
#include "engine/base/Object.h"
#include "engine/render/Renderer.h"

namespace kelp {

/// A linked shader program. The engine feeds every program the same inputs:
///   attribute vec4 a_position;  (index 0; x, y in design units, z for grid meshes)
///   attribute vec4 a_color;     (index 1; the node's colour and opacity, 0 to 1)
///   attribute vec2 a_texCoord;  (index 2)
///   uniform mat4 u_mvpMatrix;   (projection times model-view: positions arrive in design units)
///   uniform sampler2D u_texture; (texture unit 0)
/// plus any float uniforms set with setUniform.
class ShaderProgram : public Object, public GpuResource {
 public:
  static constexpr const char* kAttributePosition = "a_position";
  static constexpr const char* kAttributeColor = "a_color";
  static constexpr const char* kAttributeTexCoord = "a_texCoord";
  static constexpr int kIndexPosition = 0;
  static constexpr int kIndexColor = 1;
  static constexpr int kIndexTexCoord = 2;
  static constexpr const char* kUniformMvpMatrix = "u_mvpMatrix";
  static constexpr const char* kUniformTexture = "u_texture";

  /// Reads both files through the engine's file utilities; a missing file throws AssetError naming it.
  /// The program still has to be given its attributes and linked.
  static ShaderProgram* createWithFiles(const std::string& vertexFile, const std::string& fragmentFile);
  static ShaderProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource,
                                          const std::string& label);
  /// Sources, the three standard attributes bound, linked and uniforms looked up; null on failure.
  static ShaderProgram* createLinked(const std::string& vertexSource, const std::string& fragmentSource,
                                     const std::string& label);

  ShaderProgram(std::string vertexSource, std::string fragmentSource, std::string label);
  ~ShaderProgram() override;

  /// Binds attribute `name` to `index` at the next link.
  void addAttribute(const std::string& name, int index);
  /// Binds a_position, a_color and a_texCoord to 0, 1 and 2.
  void addStandardAttributes();
  /// Compiles and links. On failure returns false, writes the error (naming the files) to
  /// stderr and keeps it in getLastError().
  bool link();
  /// Looks up the standard uniforms; call after link.
  void updateUniforms();
  bool isLinked() const { return linked_; }
  const std::string& getLastError() const { return lastError_; }
  const std::string& getLabel() const { return source_.label; }

  /// A float uniform the program's own code reads; sent whenever the program draws.
  void setUniform(const std::string& name, float value);

  // For the backend.
  struct Uniform {
    std::string name;
    float value;
    int location;
  };
  GpuHandle handle() const { return handle_; }
  int mvpLocation() const { return mvpLocation_; }
  int textureLocation() const { return textureLocation_; }
  const std::vector<Uniform>& uniforms() const { return uniforms_; }
  /// Changes whenever a uniform value or the GPU program changes, so the backend knows to resend.
  unsigned uniformsVersion() const { return uniformsVersion_; }

  void forgetGpu() override;
  void restoreGpu(Renderer& renderer) override;

 private:
  bool build(Renderer& renderer);
  void lookUpUniforms(Renderer& renderer);

  ShaderSource source_;
  GpuHandle handle_ = 0;
  int mvpLocation_ = -1;
  int textureLocation_ = -1;
  std::vector<Uniform> uniforms_;
  unsigned uniformsVersion_ = 1;
  bool linked_ = false;
  bool uniformsLooked_ = false;
  std::string lastError_;
};

}  // namespace kelp
