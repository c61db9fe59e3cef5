#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "engine/base/Ref.h"
#include "engine/render/PictureParts.h"
#include "tests/engine/PixelFixture.h"

namespace qm::test {
namespace {

// Quads drawn straight into the renderer, so that each case says exactly what lies over what.
struct Pictures {
    RefPtr<Texture> red, blue, checker, framed, target, window;
};

void quad(GLES2Renderer& r, Texture* t, Rect at, Color4B c = kWhite,
          BlendFunc blend = BlendFunc::premultiplied()) {
    QuadVertex q[4] = {{{at.minX(), at.minY()}, 0, 1, c},
                       {{at.maxX(), at.minY()}, 1, 1, c},
                       {{at.minX(), at.maxY()}, 0, 0, c},
                       {{at.maxX(), at.maxY()}, 1, 0, c}};
    r.drawQuad(t, q, blend);
}

// The same turned a quarter, as a sprite rotated by 90 degrees: its first edge runs down the
// left side, so the texture's x runs along the screen's y.
void turnedQuad(GLES2Renderer& r, Texture* t, Rect at) {
    QuadVertex q[4] = {{{at.minX(), at.maxY()}, 0, 1, kWhite},
                       {{at.minX(), at.minY()}, 1, 1, kWhite},
                       {{at.maxX(), at.maxY()}, 0, 0, kWhite},
                       {{at.maxX(), at.minY()}, 1, 0, kWhite}};
    r.drawQuad(t, q, BlendFunc::premultiplied());
}

// A window frame: 320 x 320 texels, a soft shaded frame round an empty pane of 192 x 192 at
// (64, 64), opaque but for its outer rim of 3 texels.
Image windowFrame() {
    Image img;
    img.width = img.height = 320;
    img.rgba.assign(320 * 320 * 4, 0);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool pane = x >= 64 && x < 256 && y >= 64 && y < 256;
            const int rim = std::min(std::min(x, y), std::min(319 - x, 319 - y));
            const uint8_t a = pane ? 0 : rim < 3 ? uint8_t(60 * (rim + 1)) : 255;
            uint8_t* px = &img.rgba[size_t(y * 320 + x) * 4];
            px[0] = uint8_t(a * (x % 7) / 7);
            px[1] = uint8_t(a * (y % 5) / 5);
            px[2] = a / 2;
            px[3] = a;
        }
    return img;
}

// The framed picture is 16 x 16 texels with a transparent border two texels wide, drawn at
// 20 pixels a texel from (40, 40): its opaque texels reach from 80 to 320, and linear
// filtering reads only opaque ones from 90 to 310.
constexpr Rect kFramed{40, 40, 320, 320};

struct OcclusionCase {
    const char* name;
    void (*draw)(GLES2Renderer&, const Pictures&);
    unsigned hidden, cut;
};

void PrintTo(const OcclusionCase& c, std::ostream* os) { *os << c.name; }

const OcclusionCase kCases[] = {
    {"fully_covered",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.red.get(), {95, 95, 210, 210});
         quad(r, p.framed.get(), kFramed);
     },
     1, 0},
    // Reaching into the band where the border's transparent texels are filtered in.
    {"into_the_filtered_border",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.red.get(), {85, 95, 210, 210});
         quad(r, p.framed.get(), kFramed);
     },
     0, 1},
    {"partly_covered",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {0, 0, 1024, 768});
         quad(r, p.blue.get(), {300.3f, 200.6f, 400, 300});
     },
     0, 1},
    {"under_a_semi_transparent_quad",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.red.get(), {100, 100, 200, 200});
         quad(r, p.blue.get(), {50, 50, 400, 400}, {0, 0, 128, 128});
     },
     0, 0},
    {"under_a_rotated_quad",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.red.get(), {100, 100, 200, 200});
         QuadVertex q[4] = {{{200, 0}, 0, 1, kWhite},
                            {{500, 200}, 1, 1, kWhite},
                            {{0, 200}, 0, 0, kWhite},
                            {{200, 500}, 1, 0, kWhite}};
         r.drawQuad(p.blue.get(), q, BlendFunc::premultiplied());
     },
     0, 0},
    // The cover only paints inside its clip: the quad below is cut, not left out.
    {"covered_under_a_different_clip",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {100, 100, 300, 300});
         r.pushClip({150, 50, 100, 400});
         quad(r, p.blue.get(), {50, 50, 400, 400});
         r.popClip();
     },
     0, 1},
    {"clipped_quad_under_an_unclipped_one",
     [](GLES2Renderer& r, const Pictures& p) {
         r.pushClip({150, 150, 100, 100});
         quad(r, p.red.get(), {0, 0, 1024, 768});
         r.popClip();
         quad(r, p.blue.get(), {100, 100, 200, 200});
     },
     1, 0},
    // The framed picture at 30 pixels a texel has a middle large enough to be drawn without
    // blending, apart from its translucent rim; the checker below it is cut.
    {"opaque_middle_drawn_unblended",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {0, 0, 1024, 768});
         quad(r, p.framed.get(), {100.25f, 100.5f, 480, 480});
     },
     0, 1},
    // Turned a quarter at 20 pixels a texel across and 30 down, the frame's filtered opaque
    // texels reach from 90 to 310 across and from 115 to 445 down.
    {"under_a_quarter_turned_frame",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.red.get(), {92, 118, 215, 320});
         turnedQuad(r, p.framed.get(), {40, 40, 320, 480});
     },
     1, 0},
    {"quarter_turned_opaque_middle_drawn_unblended",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {0, 0, 1024, 768});
         turnedQuad(r, p.framed.get(), {100.25f, 100.5f, 480, 600});
     },
     0, 1},
    // A stroke of the eraser across the middle of the target leaves it opaque above and below
    // the stroke: both red quads under those parts are hidden.
    {"erased_across_a_render_target_pass",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {0, 0, 1024, 768}, {0, 255, 0, 255});
         r.beginTarget(*p.target);
         quad(r, p.blue.get(), {0, 0, 200, 200});
         quad(r, p.red.get(), {0, 90, 200, 20}, kWhite, {blend::Zero, blend::OneMinusSrcAlpha});
         r.endTarget();
         quad(r, p.red.get(), {520, 310, 160, 60});
         quad(r, p.red.get(), {520, 430, 160, 60});
         quad(r, p.target.get(), {500, 300, 200, 200});
     },
     2, 0},
    // The window frame cut into parts:
    // the pane is not drawn and the opaque frame hides the checker under it, at a texel
    // 1.37 pixels wide from a position between pixels, and turned a quarter.
    {"picture_cut_into_parts",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {0, 0, 1024, 768});
         quad(r, p.window.get(), {100.3f, 50.6f, 438.4f, 438.4f});
     },
     0, 1},
    {"quarter_turned_picture_cut_into_parts",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {0, 0, 1024, 768});
         turnedQuad(r, p.window.get(), {300.3f, 150.6f, 300, 438.4f});
     },
     0, 1},
    // Inside the pass the red quad is hidden; the pass leaves the target opaque, so on the
    // screen the red quad under it is hidden too. The checker went to the GPU when the pass
    // began: nothing drawn later can hide it.
    {"covered_inside_a_render_target_pass",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {0, 0, 1024, 768}, {0, 255, 0, 255});
         r.beginTarget(*p.target);
         quad(r, p.red.get(), {20, 20, 100, 100});
         quad(r, p.blue.get(), {0, 0, 200, 200});
         r.endTarget();
         quad(r, p.red.get(), {600, 400, 100, 100});
         quad(r, p.target.get(), {500, 300, 200, 200});
     },
     2, 0},
    // An eraser in the pass opens a hole in the middle of the target: the red quad showing
    // through it stays whole (the strip of the target still known opaque hides too little of it).
    {"erased_inside_a_render_target_pass",
     [](GLES2Renderer& r, const Pictures& p) {
         quad(r, p.checker.get(), {0, 0, 1024, 768}, {0, 255, 0, 255});
         r.beginTarget(*p.target);
         quad(r, p.blue.get(), {0, 0, 200, 200});
         quad(r, p.red.get(), {50, 50, 100, 100}, kWhite, {blend::Zero, blend::OneMinusSrcAlpha});
         r.endTarget();
         quad(r, p.red.get(), {540, 340, 120, 120});
         quad(r, p.target.get(), {500, 300, 200, 200});
     },
     0, 0},
};

class OcclusionTest : public PixelTest, public ::testing::WithParamInterface<OcclusionCase> {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pictures_.red = solidTexture(4, 4, kRed);
        pictures_.blue = solidTexture(4, 4, kBlue);
        Image img;
        img.width = img.height = 16;
        img.rgba.assign(16 * 16 * 4, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint8_t* px = &img.rgba[size_t(y * 16 + x) * 4];
                bool border = x < 2 || y < 2 || x >= 14 || y >= 14;
                px[0] = border ? 0 : 255;
                px[1] = border ? 0 : uint8_t(x * 16);
                px[3] = border ? 0 : 255;
            }
        pictures_.framed = Texture::createWithImage(img, "framed");
        img.width = img.height = 64;
        img.rgba.assign(64 * 64 * 4, 255);
        for (int i = 0; i < 64 * 64; ++i) img.rgba[size_t(i) * 4 + 1] = uint8_t((i % 64 + i / 64) % 2 * 255);
        pictures_.checker = Texture::createWithImage(img, "checker");
        img.width = img.height = 200;
        img.rgba.assign(200 * 200 * 4, 0);
        pictures_.target = Texture::createWithImage(img, "target");
        pictures_.window = Texture::createWithImage(windowFrame(), "window");
        pictures_.window->gpuParts = picturePartsOf(pictures_.window->pixels().rgba.data(), 320, 320, 320 * 4);
        EXPECT_GT(pictures_.window->gpuParts.size(), 1u);
    }
    Image draw(bool onlyWhatShows) {
        renderer_->setDrawOnlyWhatShows(onlyWhatShows);
        renderer_->beginFrame();
        GetParam().draw(*renderer_, pictures_);
        renderer_->endFrame();
        return context_->readPixels();
    }
    Pictures pictures_;
};

TEST_P(OcclusionTest, LeavesOutOrCutsOnlyWhatIsPaintedOver) {
    const OcclusionCase& c = GetParam();
    Image shown = draw(true);
    const GLES2Renderer::FrameStats stats = renderer_->lastFrame();
    Image whole = draw(false);
    ASSERT_EQ(shown.rgba.size(), whole.rgba.size());
    int largest = 0, differing = 0;
    for (size_t i = 0; i < whole.rgba.size(); ++i) {
        int d = std::abs(int(shown.rgba[i]) - int(whole.rgba[i]));
        largest = std::max(largest, d);
        differing += d > 0;
    }
    EXPECT_LE(largest, 2) << differing << " channels differ";
    EXPECT_EQ(stats.hiddenQuads, c.hidden);
    EXPECT_EQ(stats.cutQuads, c.cut);
    EXPECT_LT(stats.fill, renderer_->lastFrame().fill + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Quads, OcclusionTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::test
