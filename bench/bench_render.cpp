/*
 * Times one synthetic screen drawn by the engine's GLES2 renderer and by SDL2, and separately the
 * search for a picture's opaque box. `buildScene` plays the screen forward in the director, so a
 * renderer is set there first. The engine's benchmark then draws through the director, while SDL's
 * replays quads captured by `recordFrame`, so only the former has the director's work in its time.
 */
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/SdlPeer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/QuadGeometry.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace qm;
using qm::bench::QuadRecorder;
using qm::bench::SdlPeer;

constexpr int kWidth = 1024, kHeight = 768;

// Alpha comes from the distance to the centre, not from `tint`. With `roundAlpha` it is full up to
// 0.375 of the picture's size, since (0.5 - 0.375) * 8 = 1, and falls to 0 at 0.5; on a 64-pixel
// picture the soft rim is 8 pixels wide.
Texture* makeTexture(int w, int h, Color4B tint, bool roundAlpha) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            float dx = (x + 0.5f) / float(w) - 0.5f, dy = (y + 0.5f) / float(h) - 0.5f;
            float edge = roundAlpha ? std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * 8, 0.0f, 1.0f) : 1;
            // Red alternates in a checkerboard of 16-pixel cells: a tint of 200 gives 120 and 200.
            p[0] = uint8_t(tint.r * (0.6f + 0.4f * float((x / 16 + y / 16) % 2)));
            p[1] = tint.g;
            p[2] = tint.b;
            p[3] = uint8_t(255 * edge);
        }
    return Texture::createWithImage(img, "bench");
}

ParticleSystem* makeParticles(Vec2 at, Texture* texture) {
    ParticleConfig c;
    c.maxParticles = 200;
    c.life = 2;
    c.angle = 90;
    c.angleVariance = 180;
    c.speed = 120;
    c.speedVariance = 40;
    c.gravity = {0, -40};
    c.sourcePositionVariance = {60, 60};
    c.startSize = 28;
    c.startSizeVariance = 8;
    c.endSize = 10;
    c.startColor = {1, 0.8f, 0.4f, 0.9f};
    c.endColor = {1, 0.3f, 0.1f, 0.2f};
    c.blend = BlendFunc::additive();
    ParticleSystem* p = ParticleSystem::createWithConfig(c);
    p->setTexture(texture);
    p->setPosition(at);
    return p;
}

// The benchmark screen: five full-screen pictures, 295 sprites from five more textures in the
// runs a busy screen has (a few of a kind, then another kind), and three particle systems of
// 200 particles each with additive blending. Runs until the particle systems are full.
Scene* buildScene() {
    // The particle systems get their texture after creation; their complaint about the
    // definition naming none is noise here.
    int quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
    // A fixed seed gives both renderers' benchmarks the same layout, without which their times
    // could not be compared.
    random::seed(7);
    std::vector<Texture*> textures;
    // The order matters: entries 0 to 4 are the full-screen pictures, and the sprite loop below
    // picks from 5 to 9.
    for (int i = 0; i < 5; ++i)
        textures.push_back(makeTexture(kWidth, kHeight, {uint8_t(60 + 40 * i), 90, 140, 255}, false));
    for (int i = 0; i < 5; ++i)
        textures.push_back(makeTexture(64, 64, {200, uint8_t(40 * i), 80, 255}, true));
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 5; ++i) {
        Sprite* s = Sprite::createWithTexture(textures[size_t(i)]);
        s->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        // Only the bottom picture is opaque; the four above blend over the whole screen.
        s->setOpacity(i == 0 ? 255 : 90);
        layer->addChild(s);
    }
    // The inner loop advances `i`. Each run has 1 to 12 sprites of one texture, and its second
    // condition cuts the last run off at 295.
    for (int i = 0; i < 295;) {
        Texture* t = textures[5 + random::next() % 5];
        int run = 1 + int(random::next() % 12);
        for (int k = 0; k < run && i < 295; ++k, ++i) {
            Sprite* s = Sprite::createWithTexture(t);
            s->setPosition(float(random::next() % kWidth), float(random::next() % kHeight));
            s->setRotation(float(random::next() % 360));
            s->setScale(0.5f + float(random::next() % 150) / 100.0f);
            layer->addChild(s);
        }
    }
    for (int i = 0; i < 3; ++i)
        layer->addChild(makeParticles({256.0f * float(i + 1), 384}, makeTexture(32, 32, {255, 255, 255, 255}, true)));
    Director& d = Director::instance();
    d.runWithScene(scene);
    // At 60 frames a second this is 2.5 s, longer than the 2 s a particle lives.
    d.stepFrames(150);
    log::removeSink(quiet);
    return scene;
}

// Visits the scene once more without stepping it, so the recording shows the moment `buildScene`
// stopped at.
QuadRecorder recordFrame(Scene* scene) {
    QuadRecorder r;
    scene->visit(r, Affine::identity(), 255);
    return r;
}

void BM_Render_Scene(benchmark::State& state) {
    // Comes before the renderer and, as the earlier local, outlives it: GL calls need a current
    // context.
    auto context = HeadlessContext::create(kWidth, kHeight);
    if (!context) {
        state.SkipWithError("EGL unavailable");
        return;
    }
    auto renderer = GLES2Renderer::create();
    renderer->setSurface(context->framebuffer(), kWidth, kHeight);
    Director& d = Director::instance();
    d.reset();
    d.setRenderer(renderer.get());
    Scene* scene = buildScene();
    // Counted on a recording of the same scene, as a yardstick for the renderer's own draw calls.
    unsigned changes = recordFrame(scene).stateChanges();
    // The first frames upload textures and let the driver compile its shader variants.
    for (int i = 0; i < 3; ++i) d.drawScene();
    glFinish();
    for (auto _ : state) {
        d.drawScene();
        // Waits for the GPU in every iteration; otherwise only the handing over of commands would
        // be timed.
        glFinish();
    }
    state.counters["draw_calls"] = renderer->drawCallsLastFrame();
    state.counters["state_changes"] = changes;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    d.setRenderer(nullptr);
    d.reset();
    // Released by hand while the context still exists, and after the director has dropped its
    // pointer.
    renderer.reset();
}
// Wall-clock time, because CPU time would miss the waiting in glFinish.
BENCHMARK(BM_Render_Scene)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame through SDL2's own GLES2 renderer (bench/SdlPeer.h).
void BM_Render_SDLPeer(benchmark::State& state) {
    std::string error;
    auto peer = SdlPeer::create(kWidth, kHeight, error);
    if (!peer) {
        state.SkipWithError(error.c_str());
        return;
    }
    Director& d = Director::instance();
    d.reset();
    // Only the quads are wanted from the director here, so the scene is played forward without GL.
    NullRenderer warmUp;
    d.setRenderer(&warmUp);
    Scene* scene = buildScene();
    // The scene must still be alive here, as `load` reads the textures' pixels. The recording
    // itself may go afterwards, since the runs hold their own vertices.
    peer->load(recordFrame(scene));
    for (int i = 0; i < 3; ++i) peer->drawFrame();
    for (auto _ : state) peer->drawFrame();
    state.counters["draw_calls"] = double(peer->drawCalls());
    state.SetLabel(peer->rendererName());
    // The label above is taken first because asking for the renderer's name needs the peer's
    // context.
    peer.reset();
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_Render_SDLPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

// What finding a picture's opaque box adds to its upload: a 1024 x 768 picture, a disc with a
// soft rim, so that every row has opaque and translucent runs.
void BM_Render_OpaqueBox(benchmark::State& state) {
    Image img;
    img.width = kWidth;
    img.height = kHeight;
    img.rgba.resize(size_t(kWidth) * size_t(kHeight) * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float dx = (x + 0.5f) / float(kWidth) - 0.5f, dy = (y + 0.5f) / float(kHeight) - 0.5f;
            float edge = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * 8, 0.0f, 1.0f);
            // Only alpha is written; resize left the colours at 0. Distances are relative to width
            // and height, so a point 0.44 from the centre gets 0.06 * 8 = 0.48, an alpha of 122.
            img.rgba[(size_t(y) * size_t(kWidth) + size_t(x)) * 4 + 3] = uint8_t(255 * edge);
        }
    // The result is handed to DoNotOptimize so that the compiler can't drop the search.
    for (auto _ : state) benchmark::DoNotOptimize(opaqueBox(img.rgba.data(), img.width, img.height));
}
BENCHMARK(BM_Render_OpaqueBox)->Unit(benchmark::kMillisecond);

}  // namespace
