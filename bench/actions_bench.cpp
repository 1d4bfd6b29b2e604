// Cost of the action system per node and frame: the floor under a frame of fish and bullets.

#include <benchmark/benchmark.h>

#include "engine/actions/CompositeActions.h"
#include "engine/platform/Context.h"
#include "engine/scene/Director.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Scene.h"

namespace {

// Times director ticks alone: the context, scene and nodes are built before the measured loop.
void BM_TickNodesWithThreeActionSequences(benchmark::State& state) {
  const int nodes = static_cast<int>(state.range(0));
  kelp::Context context;
  kelp::Scene* scene = kelp::Scene::create();
  context.director().runWithScene(scene);
  for (int i = 0; i < nodes; ++i) {
    kelp::Node* node = kelp::Node::create();
    node->setPosition(static_cast<float>(i % 1136), static_cast<float>(i % 640));
    scene->addChild(node);
    // RepeatForever keeps every node busy however many iterations run. One pass lasts 1.0 + 0.5 +
    // 0.7 = 2.2 s, or about 132 ticks, with one of the three actions running at a time.
    node->runAction(kelp::RepeatForever::create(kelp::Sequence::create(
        {kelp::MoveBy::create(1.0f, {30, 10}), kelp::RotateBy::create(0.5f, 90), kelp::ScaleTo::create(0.7f, 1.2f)})));
  }
  for (auto _ : state) context.director().tick(1.0f / 60);
  // kIsRate divides the node ticks by the elapsed seconds and kInvert flips that into time per
  // node tick: 10000 nodes at 0.5 ms a tick give 50 ns.
  state.counters["ns_per_node_tick"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TickNodesWithThreeActionSequences)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
