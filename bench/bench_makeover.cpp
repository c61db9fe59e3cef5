#include <benchmark/benchmark.h>

#include "bench/LevelBench.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/app/Globals.h"
#include "game/levels/makeover/Makeup_View.h"

namespace {

using namespace qm;
using bench::LevelBench;
using bench::view;

// Building the level (scenery, the boy's ten parts, five lists of 37 pictures, the shared
// layers) with every picture already in the texture cache.
void BM_Game_MakeoverBuild(benchmark::State& state) {
    bench::buildWarm<Makeup_View>(state);
}
BENCHMARK(BM_Game_MakeoverBuild)->Unit(benchmark::kMillisecond);

// One scroll step of the goggles list, the longest: the arrow's tap and the frame that shows
// the list moved, drawn on the null renderer. The steps go down and up in turn.
void BM_Game_MakeoverScroll(benchmark::State& state) {
    LevelBench makeover;
    NullRenderer renderer;
    Director& d = Director::instance();
    d.setRenderer(&renderer);
    Scene* scene = Makeup_View::scene();
    d.runWithScene(scene);
    auto* level = static_cast<Makeup_View*>(scene->getChildren().front());
    d.stepFrames(330);
    TouchDispatcher& touch = d.getTouchDispatcher();
    const Vec2 goggles = makeup::kCategories[makeup::kGoggles - 1].buttonAt;
    touch.touchesBegan({{1, view(goggles)}});
    touch.touchesEnded({{1, view(goggles)}});
    d.stepFrames(90);
    if (level->view().picker.shownCategory() != makeup::kGoggles) {
        state.SkipWithError("the goggles list is not shown");
        return;
    }
    const Vec2 arrows[2] = {makeup::kPicker.downArrow.at, makeup::kPicker.upArrow.at};
    auto scroll = [&](Vec2 at) {
        touch.touchesBegan({{1, view(at)}});
        touch.touchesEnded({{1, view(at)}});
        d.stepFrames(1);
    };
    scroll(arrows[0]);
    if (!level->view().picker.isScrolled()) {
        state.SkipWithError("the down arrow did not scroll");
        return;
    }
    scroll(arrows[1]);
    int i = 0;
    for (auto _ : state) scroll(arrows[i++ % 2]);
}
BENCHMARK(BM_Game_MakeoverScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
