#include <benchmark/benchmark.h>

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "tests/demo/DemoApp.h"

namespace {

using namespace qm;

// A minute of the engine demo's scene as the runner steps it with --no-render: fixed 1/60 s
// frames into the null renderer. The counter is the runner's speed in game seconds per second.
void BM_Engine_DemoSceneMinute(benchmark::State& state) {
    Director& d = Director::instance();
    d.reset();
    NullRenderer renderer;
    d.setRenderer(&renderer);
    Scene* scene = Scene::create();
    scene->addChild(demo::DemoLayer::create());
    d.runWithScene(scene);
    for (auto _ : state) d.stepFrames(3600);
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(60.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    d.reset();
    d.setRenderer(nullptr);
}
BENCHMARK(BM_Engine_DemoSceneMinute)->Unit(benchmark::kMillisecond);

}  // namespace
