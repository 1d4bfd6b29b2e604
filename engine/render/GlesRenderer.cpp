/*
 * Turns batches of quads and meshes into OpenGL ES 2.0 calls, and makes the textures, programs,
 * framebuffers and buffers they use. A submit applies program, texture and blending, uploads or
 * binds the vertices, points the attributes at them and draws by index. Several members mirror
 * what GL has bound, so that repeated state changes can be skipped; a GL call that bypasses the
 * mirror makes later skips wrong. resetBackend() brings both sides back in step for a new context.
 * Many methods that change or delete GPU objects call flush() first.
 */
#include "engine/render/GlesRenderer.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace kelp {

namespace {
// Without 32-bit indices one draw reaches at most 65536 vertices.
constexpr size_t kShortIndexQuads = 65536 / 4;

bool hasExtension(const char* name) {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && std::strstr(extensions, name) != nullptr;
}

// Looks at the character after the ten-character prefix: "OpenGL ES 3.2" has '3' there and passes,
// "OpenGL ES 2.0" has '2' and does not. Version 3 has 32-bit indices built in, so no extension is
// needed there.
bool glesMajorAtLeast3() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // "OpenGL ES 3.2 Mesa ..."
  return version && std::strncmp(version, "OpenGL ES ", 10) == 0 && version[10] >= '3';
}

// Returns the shader's name, or 0 with `error` filled from the label, the stage and the driver's
// log. A failed shader is deleted here, so the caller has nothing to clean up for it.
GLuint compile(GLenum kind, const std::string& source, const std::string& label, std::string& error) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing null and is 0 when there is no log, so the buffer keeps at
  // least one character; c_str() below cuts the text at that null.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = label + ": the " + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
          " shader does not compile: " + log.c_str();
  glDeleteShader(shader);
  return 0;
}

GLint filterFor(bool smooth) {
  return smooth ? GL_LINEAR : GL_NEAREST;
}
}  // namespace

GlesRenderer::GlesRenderer() {
  resetBackend();
}

GlesRenderer::~GlesRenderer() {
  GLuint buffers[] = {streamBuffer_, quadIndexBuffer_, meshBuffer_, meshIndexBuffer_};
  glDeleteBuffers(4, buffers);
}

// Old buffer names are overwritten, not deleted: this is for a context in which they do not exist,
// either the first one or a replacement for a lost one.
void GlesRenderer::resetBackend() {
  program_ = 0;
  // A null object makes the next useProgram() a switch, which sends the matrix whatever
  // programMvp_ still holds. In the same way Layout::None makes a stale layoutOffset_ harmless.
  programObject_ = nullptr;
  programVersion_ = 0;
  texture_ = 0;
  arrayBuffer_ = 0;
  layout_ = Layout::None;
  framebuffer_ = 0;
  // Zero makes prepareQuadIndices() fill the new, still empty index buffer at the first quad draw.
  quadIndexCapacity_ = 0;
  wideIndices_ = glesMajorAtLeast3() || hasExtension("GL_OES_element_index_uint");

  GLuint buffers[4];
  glGenBuffers(4, buffers);
  streamBuffer_ = buffers[0];
  quadIndexBuffer_ = buffers[1];
  meshBuffer_ = buffers[2];
  meshIndexBuffer_ = buffers[3];

  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  blend_ = BlendFunc::alphaBlend();
  glBlendFunc(static_cast<GLenum>(blend_.src), static_cast<GLenum>(blend_.dst));
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Both vertex layouts use attributes 0, 1 and 2 for position, colour and texture coordinates, so
  // they are enabled once and stay on.
  for (GLuint index = 0; index < 3; ++index) glEnableVertexAttribArray(index);
}

// `rgba` must hold width * height * 4 bytes, so 100 by 50 pixels need 20000. GL counts y from the
// bottom and writes the bottom row first.
bool GlesRenderer::readPixels(int x, int y, int width, int height, unsigned char* rgba) {
  flush();
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return glGetError() == GL_NO_ERROR;
}

void GlesRenderer::finish() {
  flush();
  glFinish();
}

void GlesRenderer::flushQueue() {
  flush();
  glFlush();
}

// Texture unit 0 stays active from resetBackend() on, so one remembered name is enough. Uploads
// bind through here too; a direct glBindTexture would leave texture_ stale and the next draw could
// use the wrong texture.
void GlesRenderer::bindTexture(GpuHandle texture) {
  if (texture_ == texture) return;
  texture_ = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

GpuHandle GlesRenderer::createTexture(int width, int height, const unsigned char* rgba, bool smooth) {
  GLuint name = 0;
  glGenTextures(1, &name);
  bindTexture(name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterFor(smooth));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterFor(smooth));
  // Sizes need not be powers of two, which in GLES 2.0 requires clamping and no mipmaps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return name;
}

void GlesRenderer::updateTexture(GpuHandle texture, int width, int height, const unsigned char* rgba) {
  flush();
  bindTexture(texture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlesRenderer::setTextureSmooth(GpuHandle texture, bool smooth) {
  flush();
  bindTexture(texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterFor(smooth));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterFor(smooth));
}

void GlesRenderer::deleteTexture(GpuHandle texture) {
  flush();
  // GL unbinds a deleted texture and may hand its name out again. With the old name still in
  // texture_, bindTexture() would take the new texture for bound and skip the call.
  if (texture_ == texture) texture_ = 0;
  GLuint name = texture;
  glDeleteTextures(1, &name);
}

// Tries the cached binary first when a cache is set. A miss or a refused binary falls through to
// compiling, whose result then replaces the entry, so `error` is written only when compiling or
// linking fails.
GpuHandle GlesRenderer::createProgram(const ShaderSource& source, std::string& error) {
  const std::string key = programBinaries_ ? programBinaryKey(source) : std::string();
  if (programBinaries_) {
    if (GLuint program = loadProgramBinary(key)) return program;
  }
  GLuint program = compileAndLink(source, error);
  if (program && programBinaries_) storeProgramBinary(program, key);
  return program;
}

void GlesRenderer::keepProgramBinaries(ProgramBinaryCache cache, void* (*procAddress)(const char*)) {
  if (!hasExtension("GL_OES_get_program_binary")) return;
  GLint count = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS_OES, &count);
  if (count <= 0) return;
  binaryFormats_.assign(static_cast<size_t>(count), 0);
  glGetIntegerv(GL_PROGRAM_BINARY_FORMATS_OES, binaryFormats_.data());
  getProgramBinary_ = procAddress("glGetProgramBinaryOES");
  programBinary_ = procAddress("glProgramBinaryOES");
  if (!getProgramBinary_ || !programBinary_) return;
  // These strings become part of each key, so a binary kept under a different driver description
  // is not found.
  for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION}) {
    const char* text = reinterpret_cast<const char*>(glGetString(name));
    driver_ += std::string(text ? text : "") + '\n';
  }
  // Set last: a filled programBinaries_ means that the formats, both entry points and the driver
  // text are ready for use.
  programBinaries_ = std::move(cache);
}

// The nulls keep the boundary between the sources: without them "ab" with "c" and "a" with "bc"
// would share a key. Attribute locations are fixed at linking, so they belong in the key; the
// label serves messages only and is left out.
std::string GlesRenderer::programBinaryKey(const ShaderSource& source) const {
  std::string key = driver_ + source.vertex + '\0' + source.fragment + '\0';
  for (const auto& [name, index] : source.attributes) key += name + '=' + std::to_string(index) + ';';
  return key;
}

GpuHandle GlesRenderer::loadProgramBinary(const std::string& key) {
  std::optional<ProgramBinaryCache::Binary> binary = programBinaries_->find(key);
  if (!binary) return 0;
  // A format this driver does not take would be an error of GL's own, not just a refusal.
  if (std::find(binaryFormats_.begin(), binaryFormats_.end(), static_cast<int>(binary->format)) ==
      binaryFormats_.end())
    return 0;
  GLuint program = glCreateProgram();
  reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(programBinary_)(program, binary->format, binary->bytes.data(),
                                                              static_cast<GLint>(binary->bytes.size()));
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  // Made by another build of the driver: compiled again, and the binary replaced.
  glDeleteProgram(program);
  return 0;
}

// Any failure here just leaves the cache without an entry; the program itself stays usable. The
// format is kept beside the bytes because GL needs both to load the binary.
void GlesRenderer::storeProgramBinary(GpuHandle program, const std::string& key) {
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH_OES, &length);
  if (length <= 0) return;
  ProgramBinaryCache::Binary binary;
  binary.bytes.resize(static_cast<size_t>(length));
  GLsizei written = 0;
  GLenum format = 0;
  reinterpret_cast<PFNGLGETPROGRAMBINARYOESPROC>(getProgramBinary_)(program, length, &written, &format,
                                                                    binary.bytes.data());
  if (written <= 0) return;
  binary.bytes.resize(static_cast<size_t>(written));
  binary.format = format;
  programBinaries_->store(key, binary);
}

GpuHandle GlesRenderer::compileAndLink(const ShaderSource& source, std::string& error) {
  GLuint vertex = compile(GL_VERTEX_SHADER, source.vertex, source.label, error);
  if (!vertex) return 0;
  GLuint fragment = compile(GL_FRAGMENT_SHADER, source.fragment, source.label, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Locations take effect at the next link, so they must be bound before glLinkProgram.
  for (const auto& [name, index] : source.attributes) {
    glBindAttribLocation(program, static_cast<GLuint>(index), name.c_str());
  }
  glLinkProgram(program);
  // Attached shaders are only marked for deletion; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    error = source.label + ": the program does not link: " + log.c_str();
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

void GlesRenderer::deleteProgram(GpuHandle program) {
  flush();
  if (program_ == program) {
    program_ = 0;
    programObject_ = nullptr;
  }
  glDeleteProgram(program);
}

int GlesRenderer::uniformLocation(GpuHandle program, const char* name) {
  return glGetUniformLocation(program, name);
}

// Makes a framebuffer that draws into `texture`, which stays the caller's to delete. Returns 0
// when GL finds it incomplete; callers must check, as 0 is also GL's name for the default
// framebuffer.
GpuHandle GlesRenderer::createRenderTarget(GpuHandle texture, int width, int height, bool stencil) {
  flush();
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  if (stencil) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    // The framebuffer keeps the storage alive; the name is not needed any more.
    glDeleteRenderbuffers(1, &renderbuffer);
  }
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The binds above bypassed bindTarget(), so the target in use before the call is put back here.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (!complete) {
    glDeleteFramebuffers(1, &framebuffer);
    return 0;
  }
  return framebuffer;
}

void GlesRenderer::deleteRenderTarget(GpuHandle target) {
  flush();
  GLuint name = target;
  glDeleteFramebuffers(1, &name);
}

GpuHandle GlesRenderer::createVertexBuffer(size_t bytes) {
  GLuint name = 0;
  glGenBuffers(1, &name);
  bindArrayBuffer(name);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
  return name;
}

void GlesRenderer::updateVertexBuffer(GpuHandle buffer, size_t offset, const void* data, size_t bytes) {
  bindArrayBuffer(buffer);
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

void GlesRenderer::deleteVertexBuffer(GpuHandle buffer) {
  flush();
  // As with textures, the name may be reused. The attribute pointers led into this buffer as well,
  // so the layout must be set afresh.
  if (arrayBuffer_ == buffer) {
    arrayBuffer_ = 0;
    layout_ = Layout::None;
  }
  GLuint name = buffer;
  glDeleteBuffers(1, &name);
}

// glVertexAttribPointer records the buffer bound at the time of the call, so pointers set for the
// previous buffer do not follow the new bind. Forgetting the layout forces setLayout() to set them
// again.
void GlesRenderer::bindArrayBuffer(GpuHandle buffer) {
  if (arrayBuffer_ == buffer) return;
  arrayBuffer_ = buffer;
  layout_ = Layout::None;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

// Call it after bindArrayBuffer(). GLES 2.0 draws have no base vertex, so a later starting point
// is reached by shifting the pointers by `byteOffset`. Colour bytes are normalised: 255 reaches
// the shader as 1.0.
void GlesRenderer::setLayout(Layout layout, size_t byteOffset) {
  if (layout_ == layout && layoutOffset_ == byteOffset) return;
  layout_ = layout;
  layoutOffset_ = byteOffset;
  auto at = [byteOffset](size_t field) { return reinterpret_cast<const void*>(byteOffset + field); };
  if (layout == Layout::Quad) {
    constexpr GLsizei stride = sizeof(Vertex);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
  } else {
    constexpr GLsizei stride = sizeof(MeshVertex);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(MeshVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, u)));
  }
}

void GlesRenderer::useProgram(ShaderProgram* program, const Mat4& mvp) {
  // Both are compared, since a deleted program's handle can come back under another object. GL
  // keeps uniforms per program while the mirror remembers one program's, so a switch sends them
  // all again.
  bool switched = program_ != program->handle() || programObject_ != program;
  if (switched) {
    program_ = program->handle();
    programObject_ = program;
    glUseProgram(program_);
    if (program->textureLocation() >= 0) glUniform1i(program->textureLocation(), 0);
  }
  if (switched || !(programMvp_ == mvp)) {
    programMvp_ = mvp;
    if (program->mvpLocation() >= 0) glUniformMatrix4fv(program->mvpLocation(), 1, GL_FALSE, mvp.m.data());
  }
  if (switched || programVersion_ != program->uniformsVersion()) {
    programVersion_ = program->uniformsVersion();
    for (const ShaderProgram::Uniform& u : program->uniforms()) {
      if (u.location >= 0) glUniform1f(u.location, u.value);
    }
  }
}

// `state.program` must not be null; a null texture binds name 0.
void GlesRenderer::applyState(const BatchState& state, const Mat4& mvp) {
  useProgram(state.program, mvp);
  bindTexture(state.texture ? state.texture->handle() : 0);
  if (!(blend_ == state.blend)) {
    blend_ = state.blend;
    glBlendFunc(static_cast<GLenum>(blend_.src), static_cast<GLenum>(blend_.dst));
  }
}

// Binds the quad indices and returns how many quads one draw may take. The bind is repeated each
// time because submitMesh() binds its own index buffer.
size_t GlesRenderer::prepareQuadIndices(size_t quads) {
  size_t perDraw = wideIndices_ ? quads : std::min(quads, kShortIndexQuads);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndexBuffer_);
  if (quadIndexCapacity_ >= perDraw) return perDraw;
  // At least doubling keeps refills rare: from 100, a request for 130 gives 200 and one for 500
  // gives 500.
  size_t capacity = std::max(perDraw, quadIndexCapacity_ * 2);
  // Doubling may pass the 16-bit limit: 10000 becomes 20000 and is cut to 16384, whose last index
  // is 65535. Beyond that, indices would wrap to 0.
  if (!wideIndices_) capacity = std::min(capacity, kShortIndexQuads);
  auto fill = [capacity](auto* indices) {
    for (size_t q = 0; q < capacity; ++q) {
      // Quad 1 has base 4 and gives 4, 5, 6, 6, 5, 7.
      auto base = q * 4;
      // Two triangles per quad: bottom-left, bottom-right, top-left and top-left, bottom-right, top-right.
      indices[q * 6 + 0] = static_cast<std::remove_pointer_t<decltype(indices)>>(base + 0);
      indices[q * 6 + 1] = static_cast<std::remove_pointer_t<decltype(indices)>>(base + 1);
      indices[q * 6 + 2] = static_cast<std::remove_pointer_t<decltype(indices)>>(base + 2);
      indices[q * 6 + 3] = static_cast<std::remove_pointer_t<decltype(indices)>>(base + 2);
      indices[q * 6 + 4] = static_cast<std::remove_pointer_t<decltype(indices)>>(base + 1);
      indices[q * 6 + 5] = static_cast<std::remove_pointer_t<decltype(indices)>>(base + 3);
    }
  };
  if (wideIndices_) {
    std::vector<uint32_t> indices(capacity * 6);
    fill(indices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                 GL_STATIC_DRAW);
  } else {
    std::vector<uint16_t> indices(capacity * 6);
    fill(indices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
  }
  quadIndexCapacity_ = capacity;
  return perDraw;
}

// Each draw starts at index 0, so later parts move the attribute offset instead. With 16-bit
// indices 40000 quads take three calls, of 16384, 16384 and 7232. Zero quads draw nothing and
// return 0.
unsigned GlesRenderer::drawQuadRange(size_t quads, size_t baseByteOffset) {
  size_t perDraw = prepareQuadIndices(quads);
  GLenum type = wideIndices_ ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
  unsigned calls = 0;
  for (size_t done = 0; done < quads; done += perDraw, ++calls) {
    size_t count = std::min(perDraw, quads - done);
    setLayout(Layout::Quad, baseByteOffset + done * 4 * sizeof(Vertex));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), type, nullptr);
  }
  return calls;
}

unsigned GlesRenderer::submitQuads(const BatchState& state, const Vertex* vertices, size_t quads,
                                   const Mat4& mvp) {
  applyState(state, mvp);
  bindArrayBuffer(streamBuffer_);
  // A fresh store each time lets the driver keep drawing from the previous one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(Vertex)), vertices,
               GL_STREAM_DRAW);
  return drawQuadRange(quads, 0);
}

// The vertices are already in `buffer`, four to a quad: firstQuad 10 starts 40 vertices in.
unsigned GlesRenderer::submitBufferQuads(const BatchState& state, GpuHandle buffer, size_t firstQuad,
                                         size_t quads, const Mat4& mvp) {
  applyState(state, mvp);
  bindArrayBuffer(buffer);
  return drawQuadRange(quads, firstQuad * 4 * sizeof(Vertex));
}

// Goes out as one draw, so the indices must stay below vertices.size(). The separate index buffer
// leaves the filled quad indices untouched.
void GlesRenderer::submitMesh(const BatchState& state, const std::vector<MeshVertex>& vertices,
                              const std::vector<uint16_t>& indices, const Mat4& mvp) {
  applyState(state, mvp);
  bindArrayBuffer(meshBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STREAM_DRAW);
  setLayout(Layout::Mesh, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

void GlesRenderer::bindTarget(GpuHandle target, int pixelWidth, int pixelHeight) {
  framebuffer_ = target;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, pixelWidth, pixelHeight);
}

// glClear obeys the colour mask, which beginStencilMark() turns off, so the mask is opened first.
void GlesRenderer::clearTarget(ClearColor color) {
  // The stencil needs no clear here: every clipping level clears its own bit before marking it.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

// Starts marking a clipping shape. With an 8-bit stencil `level` runs from 0 to 7; level 2 owns
// bit 4.
void GlesRenderer::beginStencilMark(int level) {
  GLuint bit = 1u << level;
  glEnable(GL_STENCIL_TEST);
  // Limits both the clear and the marking to this level's bit, so the marks of outer levels
  // survive.
  glStencilMask(bit);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  // Every fragment that survives the (optional) alpha test fails GL_NEVER and so writes the bit.
  glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
  glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

// Draws where (stencil & mask) equals (required & mask). With mask 3, required 3 passes inside
// levels 0 and 1, while required 1 passes inside level 0 but outside level 1.
void GlesRenderer::applyStencilTest(unsigned required, unsigned mask) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_STENCIL_TEST);
  // Drawing the clipped content must not alter the marks it is tested against.
  glStencilMask(0);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(required), mask);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlesRenderer::disableStencil() {
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
}

}  // namespace kelp
