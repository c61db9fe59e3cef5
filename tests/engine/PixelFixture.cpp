/*
 * Renders scenes through a real GLES2 renderer on an off-screen context and checks the pixels that
 * come back. SetUp layers the context and renderer on top of the engine fixture; after that a test
 * runs a scene, calls frame to draw it and read it back, and passes the image to regionIs. Design
 * coordinates are 1024 x 768 with y upwards, while image rows run downwards.
 */
#include "tests/engine/PixelFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/runtime/Director.h"

namespace qm::test {

void PixelTest::SetUp() {
    EngineTest::SetUp();
    // Replaces the 1024 x 768 frame set by the base class, so it has to follow that call.
    Director::instance().setFrameSize({float(width_), float(height_)});
    context_ = HeadlessContext::create(width_, height_);
    if (!context_) FAIL() << "no headless EGL context (packages libegl-mesa0, libgl1-mesa-dri)";
    renderer_ = GLES2Renderer::create();
    ASSERT_TRUE(renderer_);
    renderer_->setSurface(context_->framebuffer(), width_, height_);
    Director::instance().setRenderer(renderer_.get());
}

void PixelTest::TearDown() {
    // The director holds a plain pointer to the renderer, so it is cleared before the renderer is
    // destroyed. Textures are dropped by the base class while the context still exists, and the
    // context goes last because the renderer was created on it.
    Director::instance().setRenderer(nullptr);
    EngineTest::TearDown();
    renderer_.reset();
    context_.reset();
}

Image PixelTest::frame() {
    Director::instance().drawScene();
    return context_->readPixels();
}

::testing::AssertionResult PixelTest::regionIs(const Image& img, Rect r, Color4B want,
                                               int tolerance) const {
    // Scales to image pixels, flips y and leaves out the outermost pixels, where edges may blend.
    // At 1024 x 768, a 50 x 50 rectangle at (100, 100) gives columns 101 to 148 and rows 619 to
    // 666; x1 and bottom are exclusive.
    float sx = float(img.width) / 1024.0f, sy = float(img.height) / 768.0f;
    int x0 = int(std::ceil(r.minX() * sx)) + 1, x1 = int(std::floor(r.maxX() * sx)) - 1;
    int top = img.height - int(std::floor(r.maxY() * sy)) + 1;
    int bottom = img.height - int(std::ceil(r.minY() * sy)) - 1;
    if (x0 > x1 || top > bottom) return ::testing::AssertionFailure() << "region too small";
    for (int row = top; row < bottom; ++row)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &img.rgba[(size_t(row) * size_t(img.width) + size_t(x)) * 4];
            int got[4] = {p[0], p[1], p[2], p[3]};
            int exp[4] = {want.r, want.g, want.b, want.a};
            for (int k = 0; k < 4; ++k)
                if (std::abs(got[k] - exp[k]) > tolerance)
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", row " << row << ") is (" << got[0] << ", "
                           << got[1] << ", " << got[2] << ", " << got[3] << "), expected ("
                           << exp[0] << ", " << exp[1] << ", " << exp[2] << ", " << exp[3]
                           << ")";
        }
    return ::testing::AssertionSuccess();
}

Texture* PixelTest::quadrants(int side) {
    Image img;
    img.width = img.height = side;
    img.rgba.resize(size_t(side) * size_t(side) * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            bool top = y < side / 2, left = x < side / 2;
            Color4B c = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
            uint8_t* p = &img.rgba[(size_t(y) * size_t(side) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return Texture::createWithImage(img, "quadrants");
}

}  // namespace qm::test
