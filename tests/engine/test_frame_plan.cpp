// The frame plan at its edges, without a GPU: which quads hide what lies under them, which
// sample texel for pixel, what a stroke leaves opaque in a render target, and where a picture
// on an atlas page reads its page.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/FramePlan.h"
#include "tests/engine/EngineFixture.h"

namespace qm::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};

// A texture as the renderer leaves it after the upload: what shows, whether it is opaque.
Texture* uploaded(int w, int h, bool opaque, TexelBox visible = {}) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, 255);
    Texture* t = Texture::createWithImage(img, "plan");
    t->gpuOpaque = opaque;
    t->gpuVisible = visible.empty() ? TexelBox{0, 0, w, h} : visible;
    t->gpuOpaqueBox = opaque ? TexelBox{0, 0, w, h} : TexelBox{};
    return t;
}

// Corners bottom-left, bottom-right, top-left, top-right, with the whole texture on them.
struct Corners {
    QuadVertex q[4];
};
Corners upright(float x0, float y0, float x1, float y1) {
    return {{{{x0, y0}, 0, 1, kWhite}, {{x1, y0}, 1, 1, kWhite}, {{x0, y1}, 0, 0, kWhite},
             {{x1, y1}, 1, 0, kWhite}}};
}
// The same quad turned about its centre by `degrees` clockwise.
Corners turned(Corners c, float degrees) {
    float cx = (c.q[0].pos.x + c.q[3].pos.x) / 2, cy = (c.q[0].pos.y + c.q[3].pos.y) / 2;
    Affine a = Affine::rotationClockwise(degrees);
    for (QuadVertex& v : c.q) {
        Vec2 d = a.apply({v.pos.x - cx, v.pos.y - cy});
        v.pos = {cx + d.x, cy + d.y};
    }
    return c;
}

const FramePlan::Destination kScreen{{1, 1, 0}, {0, 0, 1024, 768}, nullptr};

struct TurnCase {
    const char* name;
    float degrees;
    bool pixelExact;
    PixelRect hides;
};

class FramePlanTurnTest : public EngineTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(FramePlanTurnTest, OnlyQuadsAlongTheAxesHideAndOnlyUprightOnesSampleTexelForPixel) {
    const TurnCase& c = GetParam();
    FramePlan plan;
    plan.add(uploaded(100, 100, true), turned(upright(0, 0, 100, 100), c.degrees).q,
             BlendFunc::premultiplied(), kScreen);
    ASSERT_EQ(plan.batch().hints().size(), 1u);
    const QuadHints& h = plan.batch().hints().front();
    EXPECT_EQ(h.pixelExact, c.pixelExact);
    EXPECT_EQ(h.hides, c.hides);
    EXPECT_TRUE(h.opaqueTexture);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, FramePlanTurnTest,
    ::testing::Values(TurnCase{"Upright", 0, true, {0, 0, 100, 100}},
                      TurnCase{"QuarterTurn", 90, false, {0, 0, 100, 100}},
                      TurnCase{"HalfTurn", 180, true, {0, 0, 100, 100}},
                      TurnCase{"EighthTurn", 45, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, WhatAQuadHidesNeverReachesPastTheQuadOrTheClip) {
    // The texture is opaque all over, the quad shows its left half only.
    Corners half = upright(0, 0, 50, 100);
    half.q[1].u = half.q[3].u = 0.5f;
    FramePlan plan;
    plan.add(uploaded(100, 100, true), half.q, BlendFunc::premultiplied(), kScreen);
    ASSERT_EQ(plan.batch().hints().size(), 1u);
    EXPECT_EQ(plan.batch().hints().front().hides, (PixelRect{0, 0, 50, 100}));

    plan.clear();
    plan.add(uploaded(100, 100, true), upright(0, 0, 100, 100).q, BlendFunc::premultiplied(),
             {{1, 1, 0}, {20, 30, 50, 40}, nullptr});
    ASSERT_EQ(plan.batch().hints().size(), 1u);
    EXPECT_EQ(plan.batch().hints().front().hides, (PixelRect{20, 30, 50, 40}));
    EXPECT_EQ(plan.batch().hints().front().reach, (PixelRect{20, 30, 50, 40}));
}

TEST_F(EngineTest, AStrokeAcrossARenderTargetLeavesBothSidesKnownOpaque) {
    Texture* target = uploaded(200, 100, false);
    markCleared(*target, {1, 1, 1, 1});
    ASSERT_EQ(target->gpuOpaqueBoxes().size(), 1u);
    const FramePlan::Destination into{{1, 1, 100}, {0, 0, 200, 100}, target};

    // Painting opaque colour source-over keeps the opaque stays opaque.
    FramePlan plan;
    plan.add(nullptr, upright(90, 0, 110, 100).q, BlendFunc::premultiplied(), into);
    ASSERT_EQ(target->gpuOpaqueBoxes().size(), 1u);
    EXPECT_EQ(target->gpuOpaqueBox, (TexelBox{0, 0, 200, 100}));

    // Erasing a band top to bottom splits it into what lies left and right of the band.
    plan.add(nullptr, upright(90, 0, 110, 100).q, {blend::Zero, blend::OneMinusSrcAlpha}, into);
    const std::vector<TexelBox> boxes = target->gpuOpaqueBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    const TexelBox left = std::min(boxes[0], boxes[1], [](auto& a, auto& b) { return a.x0 < b.x0; });
    const TexelBox right = std::max(boxes[0], boxes[1], [](auto& a, auto& b) { return a.x0 < b.x0; });
    EXPECT_EQ(left.x0, 0);
    EXPECT_LE(left.x1, 90);
    EXPECT_GE(left.x1, 88);
    EXPECT_GE(right.x0, 110);
    EXPECT_LE(right.x0, 112);
    EXPECT_EQ(right.x1, 200);
    for (const TexelBox& b : boxes) EXPECT_EQ(b.y1 - b.y0, 100);
}

struct EdgeCase {
    const char* name;
    bool onlyWhatShows;
};

class FramePlanPageEdgeTest : public EngineTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(FramePlanPageEdgeTest, APictureOnThePagesEdgeReadsNoMoreThanItsPaddingRing) {
    // A 32 x 32 picture whose texels 8..24 lie at the page's top right corner, 48..64 across.
    // Its quad keeps one transparent texel around them for filtering, no more: on the page
    // that is the packer's padding, past the page's edge the clamped edge.
    Texture* page = uploaded(64, 64, false);
    Texture* region = Texture::createRegion(*page, "edge", {32, 32}, {8, 8, 24, 24},
                                            {48, 0, 64, 16}, false);
    FramePlan plan;
    plan.setDrawOnlyWhatShows(GetParam().onlyWhatShows);
    plan.add(region, upright(0, 0, 32, 32).q, BlendFunc::premultiplied(), kScreen);
    ASSERT_EQ(plan.batch().batches().size(), 1u);
    EXPECT_EQ(plan.batch().batches().front().texture, page);
    for (const GpuVertex& v : plan.batch().vertices()) {
        EXPECT_GE(v.u, 47.0f / 64);
        EXPECT_LE(v.u, 65.0f / 64);
        EXPECT_GE(v.v, -1.0f / 64);
        EXPECT_LE(v.v, 17.0f / 64);
        EXPECT_GE(v.x, 7.0f);
        EXPECT_LE(v.x, 25.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawing, FramePlanPageEdgeTest,
                         ::testing::Values(EdgeCase{"OnlyWhatShows", true},
                                           EdgeCase{"Whole", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, QuadsThatChangeNoPixelAreLeftOutOnlyWhenDrawingWhatShows) {
    Corners clear = upright(0, 0, 10, 10);
    for (QuadVertex& v : clear.q) v.color = {0, 0, 0, 0};
    FramePlan plan;
    plan.add(nullptr, clear.q, BlendFunc::premultiplied(), kScreen);
    plan.add(uploaded(10, 10, false, {}), upright(2000, 0, 2010, 10).q, BlendFunc::premultiplied(),
             kScreen);
    EXPECT_TRUE(plan.batch().empty());
    plan.setDrawOnlyWhatShows(false);
    plan.add(nullptr, clear.q, BlendFunc::premultiplied(), kScreen);
    EXPECT_EQ(plan.batch().hints().size(), 1u);
}

}  // namespace
}  // namespace qm::test
