#pragma once
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/render/gl/HeadlessContext.h"
#include "tests/engine/EngineFixture.h"

namespace qm::test {

// A headless GPU of the given size behind the director. Where no EGL context can be made the
// test fails (it is never skipped): the suite needs Mesa's EGL, which tools/qm installs.
class PixelTest : public EngineTest {
protected:
    explicit PixelTest(int width = 1024, int height = 768) : width_(width), height_(height) {}
    void SetUp() override;
    void TearDown() override;

    // Draws the running scene and reads the frame back (rows top to bottom).
    Image frame();
    // Every pixel of a design rectangle (its border pixels excluded) within `tolerance` of
    // `expected`; reports the first pixel that is not.
    ::testing::AssertionResult regionIs(const Image& img, Rect design, Color4B expected,
                                        int tolerance = 3) const;

    // Four quadrants: top-left red, top-right green, bottom-left blue, bottom-right white.
    static Texture* quadrants(int side);

    int width_, height_;
    std::unique_ptr<HeadlessContext> context_;
    std::unique_ptr<GLES2Renderer> renderer_;
};

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

}  // namespace qm::test
