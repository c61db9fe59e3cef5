#pragma once
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace qm {

// An OpenGL ES 2.0 context with no display and no window: EGL on Mesa's surfaceless platform,
// drawing into an off-screen framebuffer object of a given size. The headless runner, the
// pixel tests and the benchmarks draw through it.
class HeadlessContext {
    // Only create() makes a context.
    struct Key {
        explicit Key() = default;
    };

public:
    explicit HeadlessContext(Key) {}
    // nullptr, with a log line saying why, when EGL or an ES2 context cannot be had; callers
    // then run without a GPU renderer.
    static std::unique_ptr<HeadlessContext> create(int width, int height);
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The framebuffer object frames go to (GLES2Renderer::setSurface).
    unsigned framebuffer() const { return fbo_; }
    bool makeCurrent();
    // Ends a frame the way a window's buffer swap does: the driver carries out everything
    // issued so far. Without it a software driver keeps queueing frames it never draws.
    void present();

    // The framebuffer's pixels, rows top to bottom, straight alpha.
    Image readPixels();
    // Writes readPixels() as a PNG; false (logged) when it cannot be written.
    bool savePng(const std::string& path);

    // Drops the context with every object in it and makes a new one of the same size, the way
    // a phone loses its graphics context in the background. The renderer then needs the
    // context-restore steps before it draws again.
    bool recreate();

private:
    bool createContext();
    bool createFramebuffer();
    void destroyContext();

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, colour_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace qm
