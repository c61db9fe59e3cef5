#include <benchmark/benchmark.h>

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

// The makeover on the design-size screen with the pack's pictures; log lines are dropped.
struct MakeoverBench {
    MakeoverBench() {
        quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
        Director& d = Director::instance();
        d.reset();
        d.setFrameSize({1024, 768});
        d.setDesignResolutionSize({1024, 768});
        My_ScreenSize = {1024, 768};
        files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
        random::seed(3);
    }
    ~MakeoverBench() {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
        TextureCache::instance().removeAllTextures();
        log::removeSink(quiet);
    }
    int quiet;
};

Vec2 view(Vec2 design) { return {design.x, 768 - design.y}; }

// Building the level (scenery, the boy's ten parts, five lists of 37 pictures, the shared
// layers) with every picture already in the texture cache.
void BM_Game_MakeoverBuild(benchmark::State& state) {
    MakeoverBench makeover;
    RefPtr<Scene> warm(Makeup_View::scene());
    AutoreleasePool::drain();
    for (auto _ : state) {
        Scene* scene = Makeup_View::scene();
        benchmark::DoNotOptimize(scene);
        AutoreleasePool::drain();
    }
}
BENCHMARK(BM_Game_MakeoverBuild)->Unit(benchmark::kMillisecond);

// One scroll step of the goggles list, the longest: the arrow's tap and the frame that shows
// the list moved, drawn on the null renderer. The steps go down and up in turn.
void BM_Game_MakeoverScroll(benchmark::State& state) {
    MakeoverBench makeover;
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
    if (level->picker.shownCategory() != makeup::kGoggles) {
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
    if (!level->picker.isScrolled()) {
        state.SkipWithError("the down arrow did not scroll");
        return;
    }
    scroll(arrows[1]);
    int i = 0;
    for (auto _ : state) scroll(arrows[i++ % 2]);
}
BENCHMARK(BM_Game_MakeoverScroll)->Unit(benchmark::kMicrosecond);

}  // namespace
