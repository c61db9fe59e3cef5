/*
 * Records the quads a scene draws and replays them through SDL2's renderer. The recorder notes
 * each quad with the clip in force at that moment; `load` turns the list into runs of vertices
 * already scaled and flipped to SDL's pixels, and `drawFrame` only submits those runs. `load`
 * therefore comes before `drawFrame`. SDL's context has to be current for drawing and reading:
 * `load` sees to that itself, but after a switch to another context the caller goes through
 * `makeCurrent` first.
 */
#include "bench/SdlPeer.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cmath>

#include "engine/render/Texture.h"

namespace qm::bench {

void QuadRecorder::drawQuad(Texture* t, const QuadVertex (&c)[4], BlendFunc b) {
    Quad q{t, {c[0], c[1], c[2], c[3]}, b, std::nullopt};
    if (!clips_.empty()) q.clip = clips_.back();
    quads.push_back(q);
}

// The stack holds clips already cut to their parents, so the top one alone is the clip in force.
// Clips that don't meet give an empty box, not a negative one: x spans 0 to 100 and 200 to 300
// give x0 = 200, x1 = 100 and a width of 0.
void QuadRecorder::pushClip(const Rect& r) {
    Rect box = r;
    if (!clips_.empty()) {
        const Rect& o = clips_.back();
        float x0 = std::max(r.minX(), o.minX()), y0 = std::max(r.minY(), o.minY());
        float x1 = std::min(r.maxX(), o.maxX()), y1 = std::min(r.maxY(), o.maxY());
        box = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(box);
}

void QuadRecorder::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// The first quad counts as a change, so textures A, A, B with one blend give 2. Clips are not
// compared, so this can be lower than the number of runs `SdlPeer::load` makes.
unsigned QuadRecorder::stateChanges() const {
    unsigned n = 0;
    for (size_t i = 0; i < quads.size(); ++i)
        n += i == 0 || quads[i].texture != quads[i - 1].texture ||
             !(quads[i].blend == quads[i - 1].blend);
    return n;
}

struct SdlPeer::Run {
    SDL_Texture* texture;
    SDL_BlendMode mode;
    std::optional<SDL_Rect> clip;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

std::unique_ptr<SdlPeer> SdlPeer::create(int width, int height, std::string& error) {
    // The hints go in before the video driver and the renderer are created, because SDL reads them
    // at that point.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here on a failed return destroys `peer`, and its destructor undoes the
    // SDL_InitSubSystem above.
    std::unique_ptr<SdlPeer> peer(new SdlPeer());
    peer->width_ = width;
    peer->height_ = height;
    peer->window_ = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL);
    peer->sdl_ = peer->window_ ? SDL_CreateRenderer(peer->window_, -1, SDL_RENDERER_ACCELERATED)
                               : nullptr;
    SDL_RendererInfo info{};
    // A hint is only a preference and SDL may pick another driver, hence the check of the name.
    if (!peer->sdl_ || SDL_GetRendererInfo(peer->sdl_, &info) != 0 ||
        std::string(info.name) != "opengles2") {
        error = "SDL2 has no opengles2 renderer here";
        return nullptr;
    }
    // Creating the renderer left its GL context current; it is kept so that `makeCurrent` can bind
    // it again.
    peer->context_ = SDL_GL_GetCurrentContext();
    peer->finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    return peer;
}

SdlPeer::~SdlPeer() {
    // Textures belong to the renderer and the renderer to the window, so they go in that order.
    // The null checks serve a peer that `create` gave up on halfway.
    for (auto& [t, st] : textures_) SDL_DestroyTexture(st);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPeer::load(const QuadRecorder& frame) {
    makeCurrent();
    // Our blend functions are glBlendFunc pairs, the same factors for colour and alpha.
    auto factor = [](unsigned gl) {
        switch (gl) {
            case blend::Zero: return SDL_BLENDFACTOR_ZERO;
            case blend::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
            case blend::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
            case blend::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
            case blend::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
            case blend::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
            case blend::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
            case blend::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
            case blend::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
            default: return SDL_BLENDFACTOR_ONE;
        }
    };
    auto modeFor = [&](BlendFunc b) {
        return SDL_ComposeCustomBlendMode(factor(b.src), factor(b.dst), SDL_BLENDOPERATION_ADD,
                                          factor(b.src), factor(b.dst), SDL_BLENDOPERATION_ADD);
    };
    // Recorded positions are in the 1024 x 768 design space; these factors stretch them to the
    // target size.
    float sx = float(width_) / 1024.0f, sy = float(height_) / 768.0f;
    auto clipFor = [&](const std::optional<Rect>& r) -> std::optional<SDL_Rect> {
        if (!r) return std::nullopt;
        // Edges are rounded, not sizes, so two clips that share an edge still share it in pixels.
        // SDL counts y downwards: at a height of 768, a clip from y 100 to 300 starts at 468 and
        // is 200 high.
        int x0 = int(std::lround(r->minX() * sx)), x1 = int(std::lround(r->maxX() * sx));
        int y0 = int(std::lround(r->minY() * sy)), y1 = int(std::lround(r->maxY() * sy));
        return SDL_Rect{x0, height_ - y1, x1 - x0, y1 - y0};
    };
    SDL_Texture* plain = nullptr;
    for (size_t i = 0; i < frame.quads.size(); ++i) {
        const auto& q = frame.quads[i];
        SDL_Texture* st = nullptr;
        if (q.texture) {
            // A reference into the map: a new entry starts as null, so each picture is uploaded
            // once however many quads use it.
            SDL_Texture*& cached = textures_[q.texture];
            if (!cached) {
                const Image& px = q.texture->pixels();
                cached = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ABGR8888,
                                           SDL_TEXTUREACCESS_STATIC, px.width, px.height);
                SDL_UpdateTexture(cached, nullptr, px.rgba.data(), px.width * 4);
                SDL_SetTextureScaleMode(cached, SDL_ScaleModeLinear);
            }
            st = cached;
        }
        auto clip = clipFor(q.clip);
        // Only neighbours are joined, which keeps the drawing order that blending depends on. The
        // `i > 0` test also guards the look at the quad before.
        bool same = !runs_.empty() && i > 0 && q.texture == frame.quads[i - 1].texture &&
                    q.blend == frame.quads[i - 1].blend && q.clip == frame.quads[i - 1].clip;
        if (!same) runs_.push_back({st ? st : plain, modeFor(q.blend), clip, {}, {}});
        Run& run = runs_.back();
        int base = int(run.vertices.size());
        for (const QuadVertex& c : q.corners)
            run.vertices.push_back({{c.pos.x * sx, float(height_) - c.pos.y * sy},
                                    {c.color.r, c.color.g, c.color.b, c.color.a},
                                    {c.u, c.v}});
        // Two triangles sharing the edge between corners 1 and 2. The second quad of a run has
        // base 4 and adds 4, 5, 6, 6, 5, 7.
        for (int k : {0, 1, 2, 2, 1, 3}) run.indices.push_back(base + k);
    }
}

void SdlPeer::makeCurrent() {
    // SDL skips a make-current of the context it believes current.
    SDL_GL_MakeCurrent(window_, nullptr);
    // Having released the context above, SDL no longer takes this call for a repeat and really
    // binds it.
    SDL_GL_MakeCurrent(window_, context_);
}

void SdlPeer::drawFrame() {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
    for (Run& r : runs_) {
        // For textured geometry SDL takes the blend mode from the texture, otherwise from the
        // renderer. It is set for each run because one texture may appear in runs with different
        // modes.
        if (r.texture) SDL_SetTextureBlendMode(r.texture, r.mode);
        else SDL_SetRenderDrawBlendMode(sdl_, r.mode);
        SDL_RenderSetClipRect(sdl_, r.clip ? &*r.clip : nullptr);
        SDL_RenderGeometry(sdl_, r.texture, r.vertices.data(), int(r.vertices.size()),
                           r.indices.data(), int(r.indices.size()));
    }
    // The flush hands SDL's queued commands to GL and glFinish waits for them, so a timed frame
    // includes the drawing itself.
    SDL_RenderFlush(sdl_);
    finish_();
}

// Works after `drawFrame` because that never presents, so the back buffer still holds the picture.
Image SdlPeer::readPixels() {
    Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(size_t(width_) * size_t(height_) * 4);
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ABGR8888, img.rgba.data(), width_ * 4);
    return img;
}

unsigned SdlPeer::drawCalls() const { return unsigned(runs_.size()); }

std::string SdlPeer::rendererName() const {
    auto getString =
        reinterpret_cast<const GLubyte* (*)(GLenum)>(SDL_GL_GetProcAddress("glGetString"));
    return reinterpret_cast<const char*>(getString(GL_RENDERER));
}

}  // namespace qm::bench
