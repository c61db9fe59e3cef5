#pragma once
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/runtime/Director.h"

namespace qm::test {

// A headless GPU behind the director for game tests that look at pixels, 1024 x 768 unless
// asked otherwise (the director's frame size is the caller's).
class GameGpu {
public:
    // False where EGL is unavailable (the caller fails).
    bool start(int width = 1024, int height = 768) {
        context_ = HeadlessContext::create(width, height);
        if (!context_) return false;
        renderer_ = GLES2Renderer::create();
        if (!renderer_) return false;
        renderer_->setSurface(context_->framebuffer(), width, height);
        Director::instance().setRenderer(renderer_.get());
        return true;
    }
    void stop() {
        Director::instance().setRenderer(nullptr);
        renderer_.reset();
        context_.reset();
    }
    GLES2Renderer& renderer() { return *renderer_; }
    // Draws the running scene and reads the frame back (rows top to bottom).
    Image shot() {
        Director::instance().drawScene();
        return context_->readPixels();
    }

private:
    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<GLES2Renderer> renderer_;
};

}  // namespace qm::test
