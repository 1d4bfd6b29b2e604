// Which sheet each draw call of a fishing-scene frame draws from: stage 1 on a renderer that draws
// nothing but notes every call, after the screen has filled with fish and while shots fly. Prints one line
// per call (its texture's file, or the size of a texture made in memory, its program and blend, its kind and
// quads), then the total. Runs of the same texture broken by another show which sheets could share a batch.
//
//   build/bench/bench_draw_calls [WARM_UP_FRAMES]

#include <stdlib.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DirectStageEntry.h"
#include "combat/CannonControler.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Context.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "scene/GameScene2.h"

namespace {

/// Notes the texture and quads of every draw call.
class CallLog : public kelp::NullRenderer {
 public:
  struct Call {
    BatchState state;
    size_t quads;
    const char* kind;  // streamed sprites, a batch node's buffer, or a mesh
  };
  std::vector<Call> calls;

 protected:
  unsigned submitQuads(const BatchState& state, const kelp::Vertex*, size_t quads,
                       const kelp::Mat4&) override {
    calls.push_back({state, quads, "sprites"});
    return 1;
  }
  unsigned submitBufferQuads(const BatchState& state, kelp::GpuHandle, size_t, size_t quads,
                             const kelp::Mat4&) override {
    calls.push_back({state, quads, "batch"});
    return 1;
  }
  void submitMesh(const BatchState& state, const std::vector<kelp::MeshVertex>& vertices,
                  const std::vector<uint16_t>&, const kelp::Mat4&) override {
    calls.push_back({state, vertices.size() / 4, "mesh"});
  }
};

std::string nameOf(kelp::Context& context, const kelp::Texture2D* texture) {
  for (const std::string& key : context.textures().keys()) {
    if (context.textures().textureForKey(key) == texture) return key;
  }
  if (!texture) return "(no texture)";
  kelp::Size size = texture->getContentSize();
  return "(made in memory, " + std::to_string(int(size.width)) + " x " + std::to_string(int(size.height)) +
         ")";
}

}  // namespace

int main(int argc, char** argv) {
  int warmUp = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20 * 60;
  std::string data = (std::filesystem::temp_directory_path() / "pelavo-bench-draw-calls").string();
  std::filesystem::remove_all(data);
  setenv("PELAVO_DATA_DIR", data.c_str(), 1);

  kelp::Context context;
  context.setAudioBackend(std::make_unique<kelp::RecordingAudioBackend>());
  auto owned = std::make_unique<CallLog>();
  CallLog* log = owned.get();
  context.setRenderer(std::move(owned));
  context.director().setFrameSize(1136, 640);
  {
    AppDelegate delegate([] { return enterStageDirectly(1); }, [] { return timeval{1767000000, 0}; });
    delegate.applicationDidFinishLaunching();
    GameScene2* game = GameScene2::getInstance();
    for (int n = 0; n < warmUp; ++n) {
      // Four shots a second across the water, as bench_scene fires them.
      if (n % 15 == 0)
        game->getCannonControler()->fire2Point({200.0f + (n * 37) % 760, 360.0f + (n * 13) % 200});
      context.director().tick(1.0f / 60);
      log->calls.clear();
      context.director().drawFrame(*log, 1136, 640);
    }
    // Programs and blends are numbered in order of first use, to tell the calls of one sheet apart.
    std::vector<const kelp::ShaderProgram*> programs;
    std::vector<kelp::BlendFunc> blends;
    auto number = [](auto& seen, const auto& value) {
      auto at = std::find(seen.begin(), seen.end(), value);
      if (at == seen.end()) at = seen.insert(seen.end(), value);
      return at - seen.begin();
    };
    for (const CallLog::Call& call : log->calls) {
      std::printf("draw %s texture=%s program=%td blend=%td quads=%zu\n", call.kind,
                  nameOf(context, call.state.texture).c_str(), number(programs, call.state.program),
                  number(blends, call.state.blend), call.quads);
    }
    std::printf("scene=stage1 frames=%d draw_calls=%zu\n", warmUp, log->calls.size());
    context.director().shutdown();
    GameScene2::releaseInstance();
  }
  return 0;
}
