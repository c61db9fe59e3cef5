#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "bench/GameScreens.h"
#include "bench/SdlPeer.h"
#include "engine/base/Ref.h"
#include "engine/render/Occlusion.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace qm;
using namespace qm::bench;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The physical floor of a frame: the surface cleared and one opaque full-screen picture
// drawn over it, texel for pixel.
class Blit {
public:
    explicit Blit(GLES2Renderer& renderer) : renderer_(renderer) {
        Image img;
        img.width = 1024;
        img.height = 768;
        img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
        for (size_t i = 0; i < img.rgba.size(); i += 4) {
            img.rgba[i] = uint8_t(i * 7);
            img.rgba[i + 1] = uint8_t(i / 4096);
            img.rgba[i + 2] = uint8_t(i * 13);
            img.rgba[i + 3] = 255;
        }
        texture_ = Texture::createWithImage(img, "bench:blit");
    }
    void draw() {
        Color4B white;
        QuadVertex q[4] = {{{0, 0}, 0, 1, white},
                           {{1024, 0}, 1, 1, white},
                           {{0, 768}, 0, 0, white},
                           {{1024, 768}, 1, 0, white}};
        renderer_.beginFrame();
        renderer_.drawQuad(texture_.get(), q, BlendFunc::premultiplied());
        renderer_.endFrame();
        glFinish();
    }

private:
    GLES2Renderer& renderer_;
    RefPtr<Texture> texture_;
};

// Times `frame` (drawn and waited for) against the blit, one after the other frame by frame,
// after three of each to warm up, so that their ratio holds whatever the machine's load;
// `prepare` runs untimed before each frame. Returns the frames' time over the blits'.
double timedAgainstBlit(benchmark::State& state, Blit& blit, const std::function<void()>& prepare,
                        const std::function<void()>& frame) {
    for (int i = 0; i < 3; ++i) {
        prepare();
        frame();
        blit.draw();
    }
    double frames = 0, floor = 0;
    for (auto _ : state) {
        prepare();
        auto t0 = Clock::now();
        frame();
        const double took = seconds(t0);
        auto t1 = Clock::now();
        blit.draw();
        floor += seconds(t1);
        frames += took;
        state.SetIterationTime(took);
    }
    return floor > 0 ? frames / floor : 0;
}

// The bytes the GPU holds for textures.
double textureMegabytes() {
    double bytes = 0;
    Texture::forEachLive([&bytes](Texture& t) {
        if (t.gpuHandle) bytes += double(t.pixelsWide()) * double(t.pixelsHigh()) * 4;
    });
    return bytes / (1024.0 * 1024.0);
}

// A screen that is not in the game gives no scene; measuring it would measure nothing.
bool enter(benchmark::State& state, const GameScreen* screen) {
    screen->enter();
    if (Director::instance().getRunningScene()) return true;
    state.SkipWithError("the screen did not build");
    return false;
}

struct Gpu {
    std::unique_ptr<HeadlessContext> context;
    std::unique_ptr<GLES2Renderer> renderer;
    bool start() {
        context = HeadlessContext::create(1024, 768);
        if (!context) return false;
        renderer = GLES2Renderer::create();
        if (!renderer) return false;
        renderer->setSurface(context->framebuffer(), 1024, 768);
        Director::instance().setRenderer(renderer.get());
        return true;
    }
    ~Gpu() { Director::instance().setRenderer(nullptr); }
};

// What a screen of pixels costs in each drawing state, against the blit in the same run: a
// full-screen picture drawn texel for pixel or scaled by 1.02 (filtered), opaque or with
// alpha 200 (blended), alone, under a second blended layer, or in 12 strips under 12 clips
// (12 draw calls).
struct PixelCostCase {
    const char* name;
    bool filtered, blended, secondLayer;
    int strips;
};
const PixelCostCase kPixelCosts[] = {
    {"texel_for_pixel", false, false, false, 1}, {"filtered", true, false, false, 1},
    {"blended", false, true, false, 1},          {"filtered_blended", true, true, false, 1},
    {"second_layer_blended", false, false, true, 1}, {"twelve_calls", false, false, false, 12},
};

void BM_Render_PixelCost(benchmark::State& state, const PixelCostCase* c) {
    Gpu gpu;
    if (!gpu.start()) {
        state.SkipWithError("EGL unavailable");
        return;
    }
    Blit blit(*gpu.renderer);
    Image img;
    img.width = 1024;
    img.height = 768;
    img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        const uint8_t a = c->blended ? 200 : 255;
        img.rgba[i] = uint8_t(uint8_t(i * 7) * a / 255);
        img.rgba[i + 1] = uint8_t(uint8_t(i / 4096) * a / 255);
        img.rgba[i + 2] = uint8_t(uint8_t(i * 13) * a / 255);
        img.rgba[i + 3] = a;
    }
    RefPtr<Texture> picture = Texture::createWithImage(img, "bench:pixel cost");
    const float scale = c->filtered ? 1.02f : 1.0f;
    auto draw = [&] {
        gpu.renderer->beginFrame();
        for (int k = 0; k < c->strips; ++k) {
            const float y0 = 768.0f * float(k) / float(c->strips), y1 = 768.0f * float(k + 1) / float(c->strips);
            if (c->strips > 1) gpu.renderer->pushClip({0, y0, 1024, y1 - y0});
            const Color4B white;
            QuadVertex q[4] = {{{0, y0 * scale}, 0, 1 - y0 / 768, white},
                               {{1024 * scale, y0 * scale}, 1, 1 - y0 / 768, white},
                               {{0, y1 * scale}, 0, 1 - y1 / 768, white},
                               {{1024 * scale, y1 * scale}, 1, 1 - y1 / 768, white}};
            gpu.renderer->drawQuad(picture.get(), q, BlendFunc::premultiplied());
            if (c->strips > 1) gpu.renderer->popClip();
        }
        if (c->secondLayer) {
            const Color4B half{128, 128, 128, 128};
            QuadVertex q[4] = {{{0, 0}, 0, 1, half}, {{1024, 0}, 1, 1, half},
                               {{0, 768}, 0, 0, half}, {{1024, 768}, 1, 0, half}};
            gpu.renderer->drawQuad(picture.get(), q, BlendFunc::premultiplied());
        }
        gpu.renderer->endFrame();
        glFinish();
    };
    state.counters["blit_ratio"] = timedAgainstBlit(state, blit, [] {}, draw);
}

// One frame of the screen at its busiest, update and drawing, waited for; interleaved with
// the floor, a full-screen blit, so that their ratio holds whatever the machine's load.
// `whole` draws every quad whole (GLES2Renderer::setDrawOnlyWhatShows off), for comparison.
void BM_Game_Frame(benchmark::State& state, const GameScreen* screen, bool whole) {
    GameBench game;
    Gpu gpu;
    if (!gpu.start()) {
        state.SkipWithError("EGL unavailable");
        return;
    }
    gpu.renderer->setDrawOnlyWhatShows(!whole);
    Blit blit(*gpu.renderer);
    if (!enter(state, screen)) return;
    Director& d = Director::instance();
    int n = 0;
    const double ratio = timedAgainstBlit(state, blit, [&] { screen->input(n++); }, [&] {
        d.mainLoop(kFrame);
        glFinish();
    });
    d.mainLoop(kFrame);
    const auto& stats = gpu.renderer->lastFrame();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    state.counters["fill"] = stats.fill;
    state.counters["hidden_quads"] = stats.hiddenQuads;
    state.counters["cut_quads"] = stats.cutQuads;
    state.counters["blit_ratio"] = ratio;
    state.counters["texture_MB"] = textureMegabytes();
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

// The screen's draw list, as it stands at its busiest, through our renderer and through
// SDL2's in the same run, frame by frame in turn. ours_over_peer is our frame time divided
// by SDL's.
void BM_Game_FramePeer(benchmark::State& state, const GameScreen* screen) {
    GameBench game;
    Gpu gpu;
    if (!gpu.start()) {
        state.SkipWithError("EGL unavailable");
        return;
    }
    std::string error;
    auto peer = SdlPeer::create(1024, 768, error);
    if (!peer) {
        state.SkipWithError(error.c_str());
        return;
    }
    gpu.context->makeCurrent();
    if (!enter(state, screen)) return;
    Director& d = Director::instance();
    d.mainLoop(kFrame);
    // The peer gets what the render targets hold now.
    gpu.renderer->preserveRenderTargets();
    QuadRecorder frame;
    d.getRunningScene()->visit(frame, Affine::identity(), 255);
    peer->load(frame);
    auto ours = [&] {
        d.drawScene();
        glFinish();
    };
    for (int i = 0; i < 3; ++i) {
        gpu.context->makeCurrent();
        ours();
        peer->makeCurrent();
        peer->drawFrame();
    }
    // Both must show the same picture, or the comparison means nothing.
    gpu.context->makeCurrent();
    Image mine = gpu.context->readPixels();
    peer->makeCurrent();
    Image theirs = peer->readPixels();
    int largest = 0;
    for (size_t i = 0; i < mine.rgba.size() && i < theirs.rgba.size(); ++i)
        if (i % 4 != 3) largest = std::max(largest, std::abs(int(mine.rgba[i]) - int(theirs.rgba[i])));
    double oursTotal = 0, peerTotal = 0;
    uint64_t uploads = gpu.renderer->textureUploads();
    for (auto _ : state) {
        peer->makeCurrent();
        auto t1 = Clock::now();
        peer->drawFrame();
        peerTotal += seconds(t1);
        gpu.context->makeCurrent();
        auto t0 = Clock::now();
        ours();
        double mine = seconds(t0);
        oursTotal += mine;
        state.SetIterationTime(mine);
    }
    gpu.context->makeCurrent();
    state.counters["draw_calls"] = gpu.renderer->lastFrame().drawCalls;
    state.counters["peer_draw_calls"] = peer->drawCalls();
    state.counters["peer_max_diff"] = largest;
    state.counters["uploads"] = double(gpu.renderer->textureUploads() - uploads);
    state.counters["ours_over_peer"] = peerTotal > 0 ? oursTotal / peerTotal : 0;
    state.SetLabel(peer->rendererName());
}

// The renderer's pass that leaves out and cuts the quads later opaque ones paint over, alone,
// on the screen's draw list at its busiest (cropped to visible texels as the renderer does).
void BM_Game_HideQuads(benchmark::State& state, const GameScreen* screen) {
    GameBench game;
    Gpu gpu;
    if (!gpu.start()) {
        state.SkipWithError("EGL unavailable");
        return;
    }
    if (!enter(state, screen)) return;
    Director& d = Director::instance();
    d.mainLoop(kFrame);
    QuadRecorder frame;
    d.getRunningScene()->visit(frame, Affine::identity(), 255);
    const PixelMapping map;  // the surface is the design size
    QuadBatch batch, visible;
    for (QuadRecorder::Quad q : frame.quads) {
        Texture* t = q.texture;
        if (t && !cropToVisible(q.corners, t->gpuVisible, t->pixelsWide(), t->pixelsHigh())) continue;
        PixelRect clip{0, 0, 1024, 768};
        if (q.clip) {
            int x0 = int(std::lround(q.clip->minX())), y0 = int(std::lround(q.clip->minY()));
            clip = clip.intersect({x0, y0, int(std::lround(q.clip->maxX())) - x0,
                                   int(std::lround(q.clip->maxY())) - y0});
        }
        QuadHints hints;
        hints.opaqueTexture = t && t->gpuOpaque;
        hints.reach = reachOf(q.corners, map, clip);
        hints.hides = t ? hiddenUnder(q.corners, &t->gpuOpaqueBox, t->pixelsWide(), t->pixelsHigh(),
                                      q.blend, map, clip)
                        : hiddenUnder(q.corners, nullptr, 0, 0, q.blend, map, clip);
        batch.setScissor(q.clip ? std::optional<PixelRect>(clip) : std::nullopt);
        batch.add(t, q.corners, q.blend, hints);
    }
    OcclusionCounts counts;
    for (auto _ : state) {
        counts = dropHidden(batch, visible, map);
        benchmark::DoNotOptimize(visible.vertices().data());
    }
    state.counters["quads_in"] = double(batch.hints().size());
    state.counters["quads_out"] = double(visible.hints().size());
    state.counters["hidden_quads"] = counts.dropped;
    state.counters["cut_quads"] = counts.split;
}

// One frame's update and tree walk without a GPU (the null renderer).
void BM_Game_Update(benchmark::State& state, const GameScreen* screen) {
    GameBench game;
    NullRenderer null;
    Director::instance().setRenderer(&null);
    if (!enter(state, screen)) return;
    int n = 0;
    for (auto _ : state) {
        screen->input(n++);
        Director::instance().mainLoop(kFrame);
    }
}

// A minute of game time without rendering; game_s_per_s is game seconds per wall second.
void BM_Game_SimSpeed(benchmark::State& state, const GameScreen* screen) {
    GameBench game;
    NullRenderer null;
    Director::instance().setRenderer(&null);
    if (!enter(state, screen)) return;
    int n = 0;
    for (auto _ : state)
        for (int i = 0; i < 3600; ++i) {
            screen->input(n++);
            Director::instance().mainLoop(kFrame);
        }
    state.counters["game_s_per_s"] =
        benchmark::Counter(double(state.iterations()) * 60, benchmark::Counter::kIsRate);
}

// Building the screen's scene: cold with an empty texture cache (every picture decoded from
// the pack), warm with every picture cached.
void BM_Game_Build(benchmark::State& state, const GameScreen* screen, bool cold) {
    GameBench game;
    NullRenderer null;
    Director::instance().setRenderer(&null);
    screen->build();
    AutoreleasePool::drain();
    for (auto _ : state) {
        if (cold) TextureCache::instance().removeAllTextures();
        auto t0 = Clock::now();
        screen->build();
        state.SetIterationTime(seconds(t0));
        AutoreleasePool::drain();
    }
    state.counters["textures"] = double(TextureCache::instance().size());
}

// For comparison in the same run: every picture of the pack read from its own file, none
// from the atlas pages (labels still share their pages).
struct LooseFiles {
    LooseFiles() {
        TextureCache::instance().removeAllTextures();
        TextureCache::instance().setUseAtlases(false);
    }
    ~LooseFiles() {
        TextureCache::instance().removeAllTextures();
        TextureCache::instance().setUseAtlases(true);
    }
};

const bool registered = [] {
    for (const PixelCostCase& c : kPixelCosts)
        benchmark::RegisterBenchmark((std::string("BM_Render_PixelCost/") + c.name).c_str(),
                                     BM_Render_PixelCost, &c)
            ->Unit(benchmark::kMillisecond)->UseManualTime();
    for (const GameScreen& s : gameScreens()) {
        const GameScreen* p = &s;
        benchmark::RegisterBenchmark(("BM_Game_Frame/" + s.name + "/loose_files").c_str(),
                                     [p](benchmark::State& state) {
                                         LooseFiles loose;
                                         BM_Game_Frame(state, p, false);
                                     })
            ->Unit(benchmark::kMillisecond)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_Game_Build/" + s.name + "/cold/loose_files").c_str(),
                                     [p](benchmark::State& state) {
                                         LooseFiles loose;
                                         BM_Game_Build(state, p, true);
                                     })
            ->Unit(benchmark::kMillisecond)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_Game_Frame/" + s.name).c_str(), BM_Game_Frame, p, false)
            ->Unit(benchmark::kMillisecond)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_Game_Frame/" + s.name + "/whole_quads").c_str(),
                                     BM_Game_Frame, p, true)
            ->Unit(benchmark::kMillisecond)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_Game_FramePeer/" + s.name).c_str(), BM_Game_FramePeer, p)
            ->Unit(benchmark::kMillisecond)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_Game_HideQuads/" + s.name).c_str(), BM_Game_HideQuads, p)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_Game_Update/" + s.name).c_str(), BM_Game_Update, p)
            ->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Game_SimSpeed/" + s.name).c_str(), BM_Game_SimSpeed, p)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_Game_Build/" + s.name + "/cold").c_str(), BM_Game_Build,
                                     p, true)
            ->Unit(benchmark::kMillisecond)->UseManualTime();
        benchmark::RegisterBenchmark(("BM_Game_Build/" + s.name + "/warm").c_str(), BM_Game_Build,
                                     p, false)
            ->Unit(benchmark::kMillisecond)->UseManualTime();
    }
    return true;
}();

}  // namespace
