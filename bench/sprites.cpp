// bench_sprites N [SIZE] [--engine kelp|sdl|raw]: N bouncing sprites from one 256 x 256 atlas,
// drawn by kelp's ordinary sprites, by SDL_Renderer on its GLES2 driver, or by a hand-written
// single-draw GLES2 loop. Prints the median and 95th percentile frame time of 300 frames.

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Context.h"
#include "engine/platform/DesktopShell.h"
#include "engine/scene/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace {

// The SDL and raw paths open a window of this size, and movers in every engine bounce between 0
// and these limits.
constexpr int kWidth = 1136, kHeight = 640;
// The atlas holds 256 / 32 = 8 cells a row and 8 rows, so cell indices run from 0 to 63.
constexpr int kAtlas = 256, kCell = 32;
constexpr int kWarmUp = 30, kTimed = 300;

// A sprite's centre, with y growing upwards, its step per frame (not per second), and its atlas
// cell counted row by row.
struct Mover {
  float x, y, vx, vy;
  int cell;
};

// The fixed seed gives each engine the same movers for the same count, so their times compare like
// with like. Speeds are drawn as magnitudes of at least 0.5 and signed afterwards, so no sprite
// stands still.
std::vector<Mover> makeMovers(int count) {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> speed(0.5f, 3.0f), px(0, kWidth), py(0, kHeight);
  std::uniform_int_distribution<int> sign(0, 1), cell(0, (kAtlas / kCell) * (kAtlas / kCell) - 1);
  std::vector<Mover> movers(static_cast<size_t>(count));
  for (Mover& m : movers) {
    m = {px(random), py(random), speed(random), speed(random), cell(random)};
    if (sign(random)) m.vx = -m.vx;
    if (sign(random)) m.vy = -m.vy;
  }
  return movers;
}

// One frame's step. The clamp puts an overshooting sprite back on the border, so that the next
// step leads inwards and cannot flip the speed again: x = 1135 with vx = 3 reaches 1138, becomes x
// = 1136 with vx = -3, then 1133. The centre is what bounces, so half a sprite may hang over the
// edge.
void move(Mover& m) {
  m.x += m.vx;
  m.y += m.vy;
  if (m.x < 0 || m.x > kWidth) m.vx = -m.vx, m.x = std::clamp(m.x, 0.0f, float(kWidth));
  if (m.y < 0 || m.y > kHeight) m.vy = -m.vy, m.y = std::clamp(m.y, 0.0f, float(kHeight));
}

/// 64 cells of 32 x 32: a soft-edged disc of its own colour on transparent pixels.
std::vector<unsigned char> makeAtlas() {
  std::vector<unsigned char> pixels(kAtlas * kAtlas * 4);
  for (int y = 0; y < kAtlas; ++y) {
    for (int x = 0; x < kAtlas; ++x) {
      // Pixel (40, 70) lies in row 2, column 1, which is cell 2 * 8 + 1 = 17.
      int index = (y / kCell) * (kAtlas / kCell) + x / kCell;
      // Pixels of a cell run from 0 to 31, so its centre falls between two of them, at 15.5.
      float dx = float(x % kCell) - 15.5f, dy = float(y % kCell) - 15.5f;
      // Full alpha up to 15 pixels from the centre, none from 16 on, and a linear ramp between: a
      // distance of 15.5 gives 0.5, stored as 127.
      float edge = std::clamp(16.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      unsigned char* p = &pixels[(y * kAtlas + x) * 4];
      // The remainder is at most 175, so a channel stays within 80 to 255 and fits its byte.
      // Transparent pixels get the disc's colour too, which keeps linear filtering from mixing a
      // dark rim into the edge.
      p[0] = static_cast<unsigned char>(80 + (index * 37) % 176);
      p[1] = static_cast<unsigned char>(80 + (index * 71) % 176);
      p[2] = static_cast<unsigned char>(80 + (index * 113) % 176);
      p[3] = static_cast<unsigned char>(edge * 255);
    }
  }
  return pixels;
}

// Times are in milliseconds. A drawCalls of -1 means the engine gives no count, and main prints it
// as n/a.
struct Result {
  double median = 0, p95 = 0;
  long drawCalls = -1;
};

// Runs the warm-up frames untimed, then times each of the 300 others. The callback has to wait for
// the GPU itself, or the clock would only see commands being queued.
Result timeFrames(const std::function<void()>& frame) {
  for (int i = 0; i < kWarmUp; ++i) frame();
  std::vector<double> ms;
  for (int i = 0; i < kTimed; ++i) {
    auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  // With 300 sorted times the median is entry 150, the upper of the two middle ones, and the 95th
  // percentile is entry 285.
  return {ms[ms.size() / 2], ms[ms.size() * 95 / 100], -1};
}

Result runKelp(int count, float size) {
  kelp::Context context;
  kelp::DesktopShell::Options options;
  // Waiting for the display would hide the real cost of a frame behind the refresh interval.
  options.window.vsync = false;
  options.window.resizable = false;
  kelp::DesktopShell shell(options);
  kelp::Scene* scene = kelp::Scene::create();
  context.director().runWithScene(scene);
  kelp::Texture2D* atlas = kelp::Texture2D::createWithPixels(kAtlas, kAtlas, makeAtlas());
  std::vector<Mover> movers = makeMovers(count);
  // Borrowed pointers: the scene keeps the sprites as its children for the whole run, and the
  // order matches movers index for index.
  std::vector<kelp::Sprite*> sprites;
  for (const Mover& m : movers) {
    int perRow = kAtlas / kCell;
    // Cell 17 is column 17 % 8 = 1 and row 17 / 8 = 2, so its rectangle starts at (32, 64).
    kelp::Rect rect(float(m.cell % perRow * kCell), float(m.cell / perRow * kCell), kCell, kCell);
    kelp::Sprite* sprite = kelp::Sprite::createWithTexture(atlas, rect);
    // The cell is 32 wide, so a size of 48 needs a scale of 1.5.
    sprite->setScale(size / kCell);
    scene->addChild(sprite);
    sprites.push_back(sprite);
  }
  // Moving the sprites is part of the timed frame here as in the other two engines.
  Result result = timeFrames([&] {
    for (size_t i = 0; i < movers.size(); ++i) {
      move(movers[i]);
      sprites[i]->setPosition(movers[i].x, movers[i].y);
    }
    context.director().tick(1.0f / 60);
    shell.drawFrame();
    shell.swap();
    context.renderer().finish();
  });
  // Read before the shutdown, while the counts of the last timed frame still stand.
  result.drawCalls = context.renderer().lastFrameStats().drawCalls;
  context.director().shutdown();
  return result;
}

Result runSdl(int count, float size) {
  // The renderer picks up these hints when it is created, so they have to come first.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // Smooth filtering, as kelp and the hand-written loop sample the atlas.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_RendererInfo info{};
  // The driver hint is only a preference and SDL may fall back to another driver, so the name is
  // checked lest the figures describe the wrong one.
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengles2") != 0) {
    throw std::runtime_error(std::string("no opengles2 SDL renderer: ") + SDL_GetError());
  }
  std::vector<unsigned char> pixels = makeAtlas();
  SDL_Texture* atlas =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
  SDL_UpdateTexture(atlas, nullptr, pixels.data(), kAtlas * 4);
  SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
  std::vector<Mover> movers = makeMovers(count);
  Result result = timeFrames([&] {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int perRow = kAtlas / kCell;
    for (Mover& m : movers) {
      move(m);
      SDL_Rect source{m.cell % perRow * kCell, m.cell / perRow * kCell, kCell, kCell};
      // SDL places a rectangle by its top left corner with y growing downwards, so y is flipped: a
      // centre at y = 600 with size 32 gives 640 - 600 - 16 = 24.
      SDL_FRect target{m.x - size / 2, float(kHeight) - m.y - size / 2, size, size};
      SDL_RenderCopyF(renderer, atlas, &source, &target);
    }
    SDL_RenderPresent(renderer);
    // Presenting flushes SDL's batched commands; this then waits until the GPU has carried them
    // out, inside the timed span.
    glFinish();
  });
  SDL_DestroyTexture(atlas);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return result;
}

GLuint compileShader(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Writes all quads into one vertex array each frame and draws them with a single indexed call, a
// floor to measure the other engines against.
Result runRaw(int count, float size) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  // Context attributes must be set before the window is created, since SDL chooses the window's
  // pixel format and context from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!gl) throw std::runtime_error(SDL_GetError());
  SDL_GL_SetSwapInterval(0);

  GLuint program = glCreateProgram();
  glAttachShader(program, compileShader(GL_VERTEX_SHADER, R"(
    attribute vec4 a_position; attribute vec4 a_color; attribute vec2 a_texCoord;
    uniform mat4 u_mvp; varying lowp vec4 v_color; varying mediump vec2 v_texCoord;
    void main() { gl_Position = u_mvp * a_position; v_color = a_color; v_texCoord = a_texCoord; })"));
  glAttachShader(program, compileShader(GL_FRAGMENT_SHADER, R"(
    precision mediump float; varying lowp vec4 v_color; varying mediump vec2 v_texCoord; uniform sampler2D u_tex;
    void main() { gl_FragColor = v_color * texture2D(u_tex, v_texCoord); })"));
  // Bound locations only take effect at the link that follows. They must match the indices 0, 1
  // and 2 given to glVertexAttribPointer below.
  glBindAttribLocation(program, 0, "a_position");
  glBindAttribLocation(program, 1, "a_color");
  glBindAttribLocation(program, 2, "a_texCoord");
  glLinkProgram(program);
  glUseProgram(program);
  // Column by column, so the last four numbers are the translation. It maps x from 0..1136 and y
  // from 0..640 to -1..1 with y upwards: x = 1136 gives 2 - 1 = 1.
  const float mvp[16] = {2.0f / kWidth, 0, 0, 0, 0, 2.0f / kHeight, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
  glUniformMatrix4fv(glGetUniformLocation(program, "u_mvp"), 1, GL_FALSE, mvp);
  glUniform1i(glGetUniformLocation(program, "u_tex"), 0);

  std::vector<unsigned char> pixels = makeAtlas();
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter needs mipmaps. Only level 0 is uploaded, so without this line the
  // texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlas, kAtlas, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glEnable(GL_BLEND);
  // The atlas colours are not multiplied by alpha, so the blend has to do it.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // Each sprite takes four vertices, so 16-bit indices would run out after 16384 sprites.
  std::vector<uint32_t> indices(static_cast<size_t>(count) * 6);
  for (uint32_t q = 0; q < uint32_t(count); ++q) {
    // Corners are numbered bottom left, bottom right, top left, top right. Quad 1 becomes 4, 5, 6
    // and 6, 5, 7, two triangles that share a diagonal and wind the same way.
    uint32_t quad[6] = {q * 4, q * 4 + 1, q * 4 + 2, q * 4 + 2, q * 4 + 1, q * 4 + 3};
    std::copy(quad, quad + 6, indices.begin() + q * 6);
  }
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
  // glVertexAttribPointer records the buffer bound at that moment, so this must precede the three
  // calls below. The buffer gets its storage later, in every frame.
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
  using kelp::Vertex;
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  // Normalised, so colour bytes of 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));

  std::vector<Mover> movers = makeMovers(count);
  std::vector<Vertex> vertices(static_cast<size_t>(count) * 4);
  Result result = timeFrames([&] {
    int perRow = kAtlas / kCell;
    float half = size / 2, texel = 1.0f / kAtlas;
    for (size_t i = 0; i < movers.size(); ++i) {
      Mover& m = movers[i];
      move(m);
      // Cell 17 starts at u = 32 / 256 = 0.125 and v = 64 / 256 = 0.25, and spans 0.125 each way.
      float u0 = float(m.cell % perRow * kCell) * texel, v0 = float(m.cell / perRow * kCell) * texel;
      float u1 = u0 + kCell * texel, v1 = v0 + kCell * texel;
      kelp::VertexColor white;
      Vertex* v = &vertices[i * 4];
      // The atlas's first row is uploaded at v = 0 and is the top of the picture, so the bottom
      // corners take the larger v1.
      v[0] = {m.x - half, m.y - half, white, u0, v1};
      v[1] = {m.x + half, m.y - half, white, u1, v1};
      v[2] = {m.x - half, m.y + half, white, u0, v0};
      v[3] = {m.x + half, m.y + half, white, u1, v0};
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // With an index buffer bound, the null pointer means offset 0 in that buffer.
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_INT, nullptr);
    SDL_GL_SwapWindow(window);
    glFinish();
  });
  result.drawCalls = 1;
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return result;
}

int usage() {
  std::fprintf(stderr, "usage: bench_sprites N [SIZE] [--engine kelp|sdl|raw]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string engine = "kelp";
  std::vector<std::string> numbers;
  for (int i = 1; i < argc; ++i) {
    // The option may stand anywhere. As the last argument, without a value, it lands among the
    // numbers, where atoi turns it into 0 and the usage text follows.
    if (std::strcmp(argv[i], "--engine") == 0 && i + 1 < argc) {
      engine = argv[++i];
    } else {
      numbers.push_back(argv[i]);
    }
  }
  if (numbers.empty() || numbers.size() > 2) return usage();
  int count = std::atoi(numbers[0].c_str());
  int size = numbers.size() > 1 ? std::atoi(numbers[1].c_str()) : 32;
  if (count <= 0 || size <= 0 || (engine != "kelp" && engine != "sdl" && engine != "raw")) return usage();
  // The final 0 keeps a value already in the environment, so a caller can choose another driver.
  // It must be set before an engine starts SDL's video.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  try {
    Result r = engine == "kelp"  ? runKelp(count, float(size))
               : engine == "sdl" ? runSdl(count, float(size))
                                 : runRaw(count, float(size));
    std::string calls = r.drawCalls < 0 ? "n/a" : std::to_string(r.drawCalls);
    std::printf("engine=%s sprites=%d size=%d frames=%d median_ms=%.2f p95_ms=%.2f draw_calls=%s\n",
                engine.c_str(), count, size, kTimed, r.median, r.p95, calls.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_sprites: %s\n", e.what());
    return 1;
  }
  return 0;
}
