#pragma once
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Globals.h"

namespace qm::bench {

// A level on the design-size screen with the pack's pictures; log lines are dropped.
struct LevelBench {
    LevelBench() {
        quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
        Director& d = Director::instance();
        d.reset();
        d.setFrameSize({1024, 768});
        d.setDesignResolutionSize({1024, 768});
        My_ScreenSize = {1024, 768};
        files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
        random::seed(3);
    }
    ~LevelBench() {
        Director::instance().reset();
        Director::instance().setRenderer(nullptr);
        TextureCache::instance().removeAllTextures();
        log::removeSink(quiet);
    }
    LevelBench(const LevelBench&) = delete;
    LevelBench& operator=(const LevelBench&) = delete;
    int quiet;
};

// Design point to view point on the 1024 x 768 frame.
inline Vec2 view(Vec2 design) { return {design.x, 768 - design.y}; }

// Building a level's scene with every picture already in the texture cache.
template <class Level>
void buildWarm(benchmark::State& state) {
    LevelBench bench;
    RefPtr<Scene> warm(Level::scene());
    AutoreleasePool::drain();
    for (auto _ : state) {
        Scene* scene = Level::scene();
        benchmark::DoNotOptimize(scene);
        AutoreleasePool::drain();
    }
}

}  // namespace qm::bench
