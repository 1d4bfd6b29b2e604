/*
 * Builds a GPU program from two shader sources and can build it again after the GL context is
 * lost. The order is attributes, then link, then updateUniforms; createLinked runs all three. The
 * sources and attribute bindings stay in source_, and the constructor registers the object, so the
 * reload registry can clear the handle and later have the same program rebuilt. linked_ and
 * uniformsLooked_ outlive the handle and tell restoreGpu which steps to repeat.
 */
#include "engine/render/ShaderProgram.h"

#include <cstdio>

#include "engine/platform/Context.h"
#include "engine/assets/FileUtils.h"
#include "engine/render/ReloadRegistry.h"

namespace kelp {

namespace {
Renderer& renderer() {
  return Context::current().renderer();
}

std::string readText(const std::string& file) {
  Bytes bytes = Context::current().files().readRequired(file);
  return std::string(bytes.begin(), bytes.end());
}
}  // namespace

ShaderProgram* ShaderProgram::createWithFiles(const std::string& vertexFile,
                                              const std::string& fragmentFile) {
  return createWithSources(readText(vertexFile), readText(fragmentFile), vertexFile + " + " + fragmentFile);
}

ShaderProgram* ShaderProgram::createWithSources(const std::string& vertexSource,
                                                const std::string& fragmentSource, const std::string& label) {
  return makeAutoreleased<ShaderProgram>(vertexSource, fragmentSource, label);
}

ShaderProgram* ShaderProgram::createLinked(const std::string& vertexSource, const std::string& fragmentSource,
                                           const std::string& label) {
  ShaderProgram* program = createWithSources(vertexSource, fragmentSource, label);
  // GL applies attribute bindings only when a program is linked, so they must be set before
  // link().
  program->addStandardAttributes();
  if (!program->link()) return nullptr;
  program->updateUniforms();
  return program;
}

ShaderProgram::ShaderProgram(std::string vertexSource, std::string fragmentSource, std::string label)
    : source_{std::move(vertexSource), std::move(fragmentSource), {}, std::move(label)} {
  Context::current().gpuObjects().add(this);
}

ShaderProgram::~ShaderProgram() {
  Context::current().gpuObjects().remove(this);
  if (handle_) renderer().deleteProgram(handle_);
}

// A name already listed gets the new index instead of a second entry, so source_.attributes holds
// no name twice. A program that is already linked keeps its old binding until it is built again.
void ShaderProgram::addAttribute(const std::string& name, int index) {
  for (auto& [existing, at] : source_.attributes) {
    if (existing == name) {
      at = index;
      return;
    }
  }
  source_.attributes.emplace_back(name, index);
}

void ShaderProgram::addStandardAttributes() {
  addAttribute(kAttributePosition, kIndexPosition);
  addAttribute(kAttributeColor, kIndexColor);
  addAttribute(kAttributeTexCoord, kIndexTexCoord);
}

bool ShaderProgram::link() {
  if (handle_) {
    renderer().deleteProgram(handle_);
    handle_ = 0;
  }
  linked_ = build(renderer());
  if (!linked_) std::fprintf(stderr, "kelp: %s\n", lastError_.c_str());
  return linked_;
}

bool ShaderProgram::build(Renderer& r) {
  lastError_.clear();
  handle_ = r.createProgram(source_, lastError_);
  return handle_ != 0;
}

void ShaderProgram::updateUniforms() {
  uniformsLooked_ = true;
  if (handle_) lookUpUniforms(renderer());
}

void ShaderProgram::lookUpUniforms(Renderer& r) {
  mvpLocation_ = r.uniformLocation(handle_, kUniformMvpMatrix);
  textureLocation_ = r.uniformLocation(handle_, kUniformTexture);
  // Fills in the locations of uniforms that were set before the program had a handle, which
  // setUniform stored as -1. Locations belong to one linked program, so they are looked up again
  // after a rebuild.
  for (Uniform& u : uniforms_) u.location = r.uniformLocation(handle_, u.name.c_str());
  ++uniformsVersion_;
}

void ShaderProgram::setUniform(const std::string& name, float value) {
  // Raised before the search so that both a changed and a newly added uniform make the backend
  // resend.
  ++uniformsVersion_;
  for (Uniform& u : uniforms_) {
    if (u.name == name) {
      u.value = value;
      return;
    }
  }
  int location = handle_ ? renderer().uniformLocation(handle_, name.c_str()) : -1;
  uniforms_.push_back({name, value, location});
}

// Clears the name without deleting it: it died with the old context, and the same number may come
// to mean another object in the new one.
void ShaderProgram::forgetGpu() {
  handle_ = 0;
}

void ShaderProgram::restoreGpu(Renderer& r) {
  // A program that was never linked, or whose last link failed, has nothing to bring back.
  if (!linked_) return;
  if (!build(r)) {
    std::fprintf(stderr, "kelp: rebuilding %s failed: %s\n", source_.label.c_str(), lastError_.c_str());
    return;
  }
  if (uniformsLooked_) lookUpUniforms(r);
  ++uniformsVersion_;
}

}  // namespace kelp
