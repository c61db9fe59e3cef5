#include <benchmark/benchmark.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Globals.h"
#include "game/levels/hidden/HiddenObject_View.h"

namespace {

using namespace qm;

// Building the hidden-object level (the room, the tailor's twenty parts, seven objects, the
// panel with its icons and ticks, both popups with their texts, snow and the level's layers)
// with every picture already in the texture cache. The popups' texts are rendered anew each
// time, as a real entry does. Log lines are dropped.
void BM_Game_HiddenBuild(benchmark::State& state) {
    const int quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
    Director& d = Director::instance();
    d.reset();
    d.setFrameSize({1024, 768});
    d.setDesignResolutionSize({1024, 768});
    My_ScreenSize = {1024, 768};
    files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    random::seed(3);
    {
        RefPtr<Scene> warm(HiddenObject_View::scene());
        AutoreleasePool::drain();
        for (auto _ : state) {
            Scene* scene = HiddenObject_View::scene();
            benchmark::DoNotOptimize(scene);
            AutoreleasePool::drain();
        }
    }
    d.reset();
    TextureCache::instance().removeAllTextures();
    log::removeSink(quiet);
}
BENCHMARK(BM_Game_HiddenBuild)->Unit(benchmark::kMillisecond);

}  // namespace
