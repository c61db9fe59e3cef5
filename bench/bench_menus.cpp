#include <benchmark/benchmark.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "game/app/Globals.h"
#include "game/menus/LanguageSelection.h"

namespace {

using namespace qm;

// Building the language popup: backdrop, frame, close button and the 55 cells (box, flag and
// two labels each) with their arrangement after every cell, with the pictures already in the
// texture cache. Log lines are dropped after they are formatted, as a quiet device would.
void BM_Game_LanguagePopupBuild(benchmark::State& state) {
    const int quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
    Director& d = Director::instance();
    d.reset();
    d.setFrameSize({1024, 768});
    d.setDesignResolutionSize({1024, 768});
    My_ScreenSize = {1024, 768};
    files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    RefPtr<LanguageSelection> warm(LanguageSelection::create());
    AutoreleasePool::drain();
    for (auto _ : state) {
        LanguageSelection* popup = LanguageSelection::create();
        benchmark::DoNotOptimize(popup);
        AutoreleasePool::drain();
    }
    warm = nullptr;
    d.reset();
    TextureCache::instance().removeAllTextures();
    log::removeSink(quiet);
}
BENCHMARK(BM_Game_LanguagePopupBuild)->Unit(benchmark::kMillisecond);

}  // namespace
