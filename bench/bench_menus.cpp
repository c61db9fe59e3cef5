#include <benchmark/benchmark.h>

#include "bench/LevelBench.h"
#include "game/menus/LanguageSelection.h"

namespace {

using namespace qm;

// Building the language popup: backdrop, frame, close button and the 55 cells (box, flag and
// two labels each) with their arrangement after every cell, with the pictures already in the
// texture cache. Log lines are dropped after they are formatted, as a quiet device would.
void BM_Game_LanguagePopupBuild(benchmark::State& state) {
    bench::LevelBench screen;
    RefPtr<LanguageSelection> warm(LanguageSelection::create());
    AutoreleasePool::drain();
    for (auto _ : state) {
        LanguageSelection* popup = LanguageSelection::create();
        benchmark::DoNotOptimize(popup);
        AutoreleasePool::drain();
    }
    warm = nullptr;
}
BENCHMARK(BM_Game_LanguagePopupBuild)->Unit(benchmark::kMillisecond);

}  // namespace
