#include <benchmark/benchmark.h>

#include "bench/LevelBench.h"
#include "game/levels/hidden/HiddenObject_View.h"

namespace {

using namespace qm;

// Building the hidden-object level (the room, the tailor's twenty parts, seven objects, the
// panel with its icons and ticks, both popups with their texts, snow and the level's layers)
// with every picture already in the texture cache. The popups' texts are rendered anew each
// time, as a real entry does.
void BM_Game_HiddenBuild(benchmark::State& state) {
    bench::buildWarm<HiddenObject_View>(state);
}
BENCHMARK(BM_Game_HiddenBuild)->Unit(benchmark::kMillisecond);

}  // namespace
