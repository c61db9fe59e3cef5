#include <benchmark/benchmark.h>

#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/media/Font.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Skeleton.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace qm;

// A full-screen snow fall: 2,000 living particles stepped and drawn each frame.
void BM_Engine_ParticleFrame(benchmark::State& state) {
    Director& d = Director::instance();
    d.reset();
    NullRenderer renderer;
    d.setRenderer(&renderer);
    random::seed(7);
    ParticleConfig c;
    c.maxParticles = 2000;
    c.life = 4;
    c.lifeVariance = 1;
    c.angle = 270;
    c.angleVariance = 10;
    c.speed = 120;
    c.speedVariance = 30;
    c.gravity = {0, -20};
    c.startSize = 12;
    c.endSize = 4;
    c.sourcePositionVariance = {512, 0};
    Scene* scene = Scene::create();
    ParticleSystem* snow = ParticleSystem::createWithConfig(c);
    snow->setPosition(512, 768);
    // Drawn as plain quads: the cost measured is the simulation and the quad set-up.
    snow->setTexture(Texture::createWithImage(Image{1, 1, {255, 255, 255, 255}}, "white"));
    scene->addChild(snow);
    d.runWithScene(scene);
    d.stepFrames(300);
    for (auto _ : state) d.mainLoop(1.0f / 60.0f);
    state.counters["particles"] = double(snow->getParticleCount());
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_Engine_ParticleFrame)->Unit(benchmark::kMicrosecond);

// Rendering a title word of 80 points into its texture, what a label does on every change.
void BM_Engine_LabelRender(benchmark::State& state) {
    const std::string font = std::string(QM_SOURCE_DIR) + "/assets/QuillmereSans-Bold.ttf";
    FontLibrary& lib = FontLibrary::instance();
    for (auto _ : state) {
        Image image = lib.render({font}, 80, "Merry Christmas", TextAlignment::Left);
        benchmark::DoNotOptimize(image.rgba.data());
    }
}
BENCHMARK(BM_Engine_LabelRender)->Unit(benchmark::kMicrosecond);

// A hostile skeleton of N bones, each the child of the one before, a slot on each and an
// animation keying them all: every name lookup once linear made this quadratic.
void BM_Engine_SkeletonManyBones(benchmark::State& state) {
    const int n = int(state.range(0));
    std::string bones, slots, keyed;
    for (int i = 0; i < n; ++i) {
        const std::string name = "\"b" + std::to_string(i) + "\"";
        bones += (i ? ",{\"name\":" : "{\"name\":") + name +
                 (i ? ",\"parent\":\"b" + std::to_string(i - 1) + "\"}" : std::string("}"));
        slots += (i ? ",{\"name\":" : "{\"name\":") + name + ",\"bone\":" + name + "}";
        keyed += (i ? "," : "") + name + ":{\"rotate\":[{\"time\":0,\"value\":1}]}";
    }
    const std::string json = "{\"bones\":[" + bones + "],\"slots\":[" + slots +
                             "],\"animations\":{\"Idle\":{\"bones\":{" + keyed + "}}}}";
    const skeleton::Atlas atlas;
    for (auto _ : state) {
        skeleton::SkeletonData data = skeleton::parseSkeleton(json, atlas, 1, "bench.json");
        benchmark::DoNotOptimize(data.bones.data());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_Engine_SkeletonManyBones)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
