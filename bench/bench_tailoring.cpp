#include <benchmark/benchmark.h>

#include "bench/LevelBench.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/levels/tailoring/Dressup_View.h"

namespace {

using namespace qm;
using bench::LevelBench;
using bench::view;

// Building the whole level (about 90 sprites, eight particle systems, the tailor, the customer
// and close-up layers) with every picture already in the texture cache.
void BM_Game_TailoringBuild(benchmark::State& state) {
    bench::buildWarm<Dressup_View>(state);
}
BENCHMARK(BM_Game_TailoringBuild)->Unit(benchmark::kMillisecond);

// The needle dragged onto the marker and the frame that follows, drawn by the null renderer:
// the close-up's opening frame. Each round starts from a fresh level waiting for the needle.
void BM_Game_TailoringCloseUpOpen(benchmark::State& state) {
    LevelBench bench;
    NullRenderer renderer;
    Director& d = Director::instance();
    d.setRenderer(&renderer);
    TouchDispatcher& touch = d.getTouchDispatcher();
    Dressup_View* level = nullptr;
    auto freshLevel = [&] {
        Scene* scene = Dressup_View::scene();
        if (d.getRunningScene()) d.replaceScene(scene);
        else d.runWithScene(scene);
        d.stepFrames(2);
        level = static_cast<Dressup_View*>(scene->getChildren().front());
        // Played until the needle is awaited: the tape and the scissors dropped on the marker,
        // each work waited out until touches are back.
        d.stepFrames(4 * 60);
        for (int slot : {1, 2}) {
            touch.touchesBegan({{1, view(level->homeOf(slot))}});
            d.stepFrames(1);
            touch.touchesMoved({{1, view({722, 430})}});
            d.stepFrames(1);
            touch.touchesEnded({{1, view({722, 430})}});
            d.stepFrames(1);
            while (level->view().phase == slot || !level->isTouchEnabled()) d.stepFrames(1);
        }
    };
    freshLevel();
    unsigned quadsDrawn = 0;
    for (auto _ : state) {
        const unsigned before = renderer.quads();
        touch.touchesBegan({{1, view(level->homeOf(3))}});
        touch.touchesMoved({{1, view({722, 430})}});
        d.stepFrames(1);
        state.PauseTiming();
        quadsDrawn = renderer.quads() - before;
        if (!level->view().stitchMode) {
            state.SkipWithError("the close-up did not open");
            break;
        }
        touch.touchesEnded({{1, view({722, 430})}});
        freshLevel();
        AutoreleasePool::drain();
        state.ResumeTiming();
    }
    state.counters["quads"] = quadsDrawn;
}
BENCHMARK(BM_Game_TailoringCloseUpOpen)->Unit(benchmark::kMillisecond);

}  // namespace
