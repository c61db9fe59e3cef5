#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace qm::bench {

// Records what a frame submits: each quad with the clip it is drawn under.
class QuadRecorder final : public Renderer {
public:
    struct Quad {
        Texture* texture;
        QuadVertex corners[4];
        BlendFunc blend;
        std::optional<Rect> clip;  // design space
    };
    void drawQuad(Texture* t, const QuadVertex (&c)[4], BlendFunc b) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    // Texture or blend changes in drawing order.
    unsigned stateChanges() const;
    std::vector<Quad> quads;

private:
    std::vector<Rect> clips_;
};

// SDL2's own renderer (opengles2 backend, batching on) on the offscreen video driver, drawing
// a recorded frame: each run of quads sharing texture, blend and clip goes in as one
// SDL_RenderGeometry call, with linear filtering, so SDL gets the same batching as ours.
// It has a GL context of its own; drawFrame makes it current.
class SdlPeer {
public:
    // nullptr, with the reason in `error`, when SDL has no opengles2 renderer here.
    static std::unique_ptr<SdlPeer> create(int width, int height, std::string& error);
    ~SdlPeer();
    SdlPeer(const SdlPeer&) = delete;
    SdlPeer& operator=(const SdlPeer&) = delete;

    // Takes the textures' pixels as they are now; makes SDL's context current.
    void load(const QuadRecorder& frame);
    // Makes SDL's context current (another one was).
    void makeCurrent();
    // Clear, every run, flush and glFinish, on SDL's context made current before.
    void drawFrame();
    // The frame drawn last, rows top to bottom.
    Image readPixels();
    unsigned drawCalls() const;
    std::string rendererName() const;

private:
    SdlPeer() = default;
    struct Run;
    int width_ = 0, height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    void* context_ = nullptr;
    void (*finish_)() = nullptr;
    std::map<Texture*, SDL_Texture*> textures_;
    std::vector<Run> runs_;
};

}  // namespace qm::bench
