#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "bench/LevelBench.h"

#include <memory>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/app/Globals.h"
#include "game/levels/spa/Spa_View.h"

namespace {

using namespace qm;
using bench::LevelBench;
using bench::view;

// One touch move of a brush stroke across the face, on the GLES2 renderer (llvmpipe here):
// the eraser stamped into the painting texture along the move and the checkpoints tested. The
// GPU work is waited for, so it counts. A stroke is 100 moves across the face and back.
void BM_Game_SpaStroke(benchmark::State& state) {
    LevelBench spa;
    auto context = HeadlessContext::create(1024, 768);
    if (!context) {
        state.SkipWithError("EGL unavailable");
        return;
    }
    auto renderer = GLES2Renderer::create();
    renderer->setSurface(context->framebuffer(), 1024, 768);
    Director& d = Director::instance();
    d.setRenderer(renderer.get());
    Scene* scene = Spa_View::scene();
    d.runWithScene(scene);
    auto* level = static_cast<Spa_View*>(scene->getChildren().front());
    d.stepFrames(210);
    TouchDispatcher& touch = d.getTouchDispatcher();
    touch.touchesBegan({{1, view({306, 134})}});
    d.stepFrames(1);
    if (level->selectedTool() != 0) {
        state.SkipWithError("the brush was not picked up");
        return;
    }
    // The brush's painting spot runs across the face at nose height (content x 440 to 690).
    const float fromX = 512 + (440 - 85 - 512) * 0.85f, toX = 512 + (690 - 85 - 512) * 0.85f;
    const float y = 400 - 165;
    int i = 0;
    for (auto _ : state) {
        const float t = float(i % 100) / 99.0f;
        const float x = (i / 100) % 2 ? toX + (fromX - toX) * t : fromX + (toX - fromX) * t;
        touch.touchesMoved({{1, view({x, y})}});
        glFinish();
        ++i;
    }
    if (level->selectedTool() != 0) state.SkipWithError("the stroke finished the mask");
    touch.touchesEnded({{1, view({fromX, y})}});
}
BENCHMARK(BM_Game_SpaStroke)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the whole level (layers, 100-odd sprites, particle systems, the painting texture)
// with every picture already in the texture cache.
void BM_Game_SpaBuild(benchmark::State& state) {
    bench::buildWarm<Spa_View>(state);
}
BENCHMARK(BM_Game_SpaBuild)->Unit(benchmark::kMillisecond);

}  // namespace
