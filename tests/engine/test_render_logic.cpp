/*
 * Checks the CPU side of rendering without a GPU. Quads go into a QuadBatch, which groups them
 * into DrawBatch runs, and the tests compare run lengths, vertex order and blending flags with
 * expected values; neighbouring runs can then be merged to a budget, and large pictures cut into
 * parts. Further tests install a recording device or a NullRenderer to follow texture lifetime,
 * the texture cache, placeholders for unreadable pictures and render targets. Textures come back
 * as raw pointers owned by the autorelease pool, so tests about lifetime drain the pool before
 * they count. Device, renderer and search paths are process-wide, which is why fixtures and tests
 * set them and detach their own objects again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "engine/base/Trace.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/PictureParts.h"
#include "engine/render/QuadBatch.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace qm::test {
namespace {

// A unit square in the corner order the batch expects: (0,0), (1,0), (0,1), (1,1). v runs against
// y, so v = 1 lies at y = 0. The default colour has to be fully opaque, because several tests
// below expect this quad to need no blending once its texture is hinted opaque.
const QuadVertex kQuad[4] = {{{0, 0}, 0, 1, {}}, {{1, 0}, 1, 1, {}}, {{0, 1}, 0, 0, {}},
                             {{1, 1}, 1, 0, {}}};

// One call of QuadBatch::add together with the scissor in force for it.
struct Step {
    int texture;  // index into the case's textures, -1 for plain colour
    BlendFunc blend = BlendFunc::premultiplied();
    // nullopt means no clipping. A box without width or height is different: it clips everything
    // away.
    std::optional<PixelRect> scissor = std::nullopt;
};

// The expected counts are in drawing order and leave out quads that were dropped, so their sum may
// be smaller than the number of steps.
struct BatchCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<uint32_t> quadsPerBatch;
};

class QuadBatchTest : public EngineTest, public ::testing::WithParamInterface<BatchCase> {};

// Each step draws the same kQuad, so every quad overlaps the others and none can slip back past a
// batch of another kind. That isolates the cutting rule: alternating textures give 1, 1, 1, 1
// here, where quads lying apart would give 2, 2.
TEST_P(QuadBatchTest, CutsOnlyWhereTextureBlendOrScissorChange) {
    Texture* textures[2] = {solidTexture(2, 2, {255, 0, 0, 255}), solidTexture(2, 2, {0, 0, 255, 255})};
    QuadBatch batch;
    for (const Step& s : GetParam().steps) {
        // The scissor is state of the batch and lasts until it is set again, so it is set on each
        // step, nullopt included; otherwise the last quad of clip_change would inherit kBox.
        batch.setScissor(s.scissor);
        batch.add(s.texture < 0 ? nullptr : textures[s.texture], kQuad, s.blend);
    }
    std::vector<uint32_t> got;
    // Running total of the quads seen so far. Each batch has to start exactly there, which proves
    // that the ranges have neither gaps nor overlaps.
    uint32_t next = 0;
    for (const DrawBatch& b : batch.batches()) {
        EXPECT_EQ(b.firstQuad, next) << "batches must follow each other in drawing order";
        next += b.quadCount;
        got.push_back(b.quadCount);
    }
    EXPECT_EQ(got, GetParam().quadsPerBatch);
    // Four vertices for each batched quad and none besides: a dropped quad must not leave its
    // corners behind, or later firstQuad values would point at the wrong vertices.
    EXPECT_EQ(batch.vertices().size(), size_t(next) * 4);
}

// The result is destination x (1 - source alpha), so an opaque source wipes the destination and
// its own colour never shows.
constexpr BlendFunc kEraser{blend::Zero, blend::OneMinusSrcAlpha};
constexpr PixelRect kBox{10, 10, 50, 50};

// In fully_clipped_quads_dropped the middle box is 0 wide, so its quad vanishes and the outer two
// meet in one batch of 2. equal_clip_boxes_merge passes two separate but equal boxes: scissors are
// compared by value.
INSTANTIATE_TEST_SUITE_P(
    Rule, QuadBatchTest,
    ::testing::Values(
        BatchCase{"one_texture", {{0}, {0}, {0}, {0}}, {4}},
        BatchCase{"texture_runs", {{0}, {0}, {1}, {1}, {1}, {0}}, {2, 3, 1}},
        BatchCase{"alternating", {{0}, {1}, {0}, {1}}, {1, 1, 1, 1}},
        BatchCase{"plain_colour_is_its_own_batch", {{-1}, {-1}, {0}, {-1}}, {2, 1, 1}},
        BatchCase{"blend_change", {{0}, {0, kEraser}, {0, kEraser}, {0}}, {1, 2, 1}},
        BatchCase{"clip_change", {{0}, {0, {}, kBox}, {0, {}, kBox}, {0}}, {1, 2, 1}},
        BatchCase{"equal_clip_boxes_merge",
                  {{0, {}, PixelRect{10, 10, 50, 50}}, {0, {}, PixelRect{10, 10, 50, 50}}}, {2}},
        BatchCase{"fully_clipped_quads_dropped",
                  {{0}, {0, {}, PixelRect{5, 5, 0, 10}}, {0}}, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

// A quad joins an earlier batch of its texture when it overlaps nothing added since.
struct JoinCase {
    // The squares are given in the order they are added. The last field lists their left edges in
    // the order they end up in the vertex data, which shows which quad moved and not just how many
    // did.
    const char* name;
    std::vector<std::pair<int, float>> quads;  // texture, left edge of a unit square
    std::vector<uint32_t> quadsPerBatch;
    std::vector<float> leftEdgesInDrawingOrder;
};

class QuadBatchJoinTest : public EngineTest, public ::testing::WithParamInterface<JoinCase> {};

// Besides the batch sizes this checks the order of the vertices, because a quad that joins an
// earlier batch must have its corners inserted there, ahead of quads added before it.
TEST_P(QuadBatchJoinTest, OnlyWhatOverlapsNothingInBetweenMovesForward) {
    Texture* textures[2] = {solidTexture(2, 2, {255, 0, 0, 255}), solidTexture(2, 2, {0, 0, 255, 255})};
    QuadBatch batch;
    for (auto [texture, x] : GetParam().quads) {
        // Every square spans x to x + 1 and 0 to 1 in height, so whether two of them overlap
        // depends on x alone.
        QuadVertex q[4] = {{{x, 0}, 0, 1, {}}, {{x + 1, 0}, 1, 1, {}}, {{x, 1}, 0, 0, {}},
                           {{x + 1, 1}, 1, 0, {}}};
        batch.add(textures[texture], q, {});
    }
    std::vector<uint32_t> counts;
    for (const DrawBatch& b : batch.batches()) counts.push_back(b.quadCount);
    EXPECT_EQ(counts, GetParam().quadsPerBatch);
    std::vector<float> order;
    // Corner 0 is the lower left one, so every fourth vertex gives the left edge of a quad.
    for (size_t v = 0; v < batch.vertices().size(); v += 4) order.push_back(batch.vertices()[v].x);
    EXPECT_EQ(order, GetParam().leftEdgesInDrawingOrder);
}

// In blocked_further_back the square of texture 0 at 1 misses the one of texture 1 at 3 and joins
// the first batch. Texture 1 at 0 extends the second batch, which is already the last. Texture 0
// at 3 would have to pass under the square at 3, so it opens a third batch: 2, 2, 1. Squares that
// share just an edge, such as 1 to 2 and 2 to 3, do not block each other.
INSTANTIATE_TEST_SUITE_P(
    Rule, QuadBatchJoinTest,
    ::testing::Values(
        JoinCase{"cells_of_two_pages", {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 4}, {1, 4}},
                 {3, 3}, {0, 2, 4, 0, 2, 4}},
        JoinCase{"blocked_by_what_it_would_jump", {{0, 0}, {1, 0.5f}, {0, 0.9f}}, {1, 1, 1},
                 {0, 0.5f, 0.9f}},
        JoinCase{"touching_edges_do_not_overlap", {{0, 0}, {1, 1}, {0, 2}}, {2, 1}, {0, 2, 1}},
        JoinCase{"blocked_further_back", {{0, 0}, {1, 3}, {0, 1}, {1, 0}, {0, 3}}, {2, 2, 1},
                 {0, 1, 3, 0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit is the one reason to cut between quads that agree in everything. With three quads too
// many, the first batch is filled to the brim and the second starts right after it with 3.
TEST_F(EngineTest, QuadBatchSplitsRunsLongerThanOneIndexBuffer) {
    Texture* t = solidTexture(2, 2, {255, 255, 255, 255});
    QuadBatch batch;
    for (uint32_t i = 0; i < QuadBatch::kMaxQuadsPerBatch + 3; ++i) batch.add(t, kQuad, {});
    ASSERT_EQ(batch.batches().size(), 2u);
    EXPECT_EQ(batch.batches()[0].quadCount, QuadBatch::kMaxQuadsPerBatch);
    EXPECT_EQ(batch.batches()[1].quadCount, 3u);
    EXPECT_EQ(batch.batches()[1].firstQuad, QuadBatch::kMaxQuadsPerBatch);
}

// The vertex data is read by the GPU as it stands, so positions, texture coordinates and colour
// bytes must arrive unscaled and the corners in the order given. A null texture means plain colour
// and is valid input.
TEST_F(EngineTest, QuadBatchKeepsCornerDataInGpuLayout) {
    QuadBatch batch;
    QuadVertex q[4] = {{{1, 2}, 0.25f, 0.75f, {10, 20, 30, 40}}, {{3, 4}, 0, 0, {}},
                       {{5, 6}, 0, 0, {}}, {{7, 8}, 0, 0, {}}};
    batch.add(nullptr, q, {});
    const GpuVertex& v = batch.vertices()[0];
    EXPECT_EQ((std::array<float, 4>{v.x, v.y, v.u, v.v}), (std::array<float, 4>{1, 2, 0.25f, 0.75f}));
    EXPECT_EQ((std::array<int, 4>{v.r, v.g, v.b, v.a}), (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_EQ(batch.vertices()[3].x, 7);
}

// opaqueTexture is the hint handed to add, not something found in the pixels, so a case can claim
// either for the same texture.
struct OpaqueCase {
    const char* name;
    bool withTexture, opaqueTexture;
    std::vector<uint8_t> vertexAlphas;  // one quad each, all in one batch
    BlendFunc blend;
    bool blendingNeeded;
};

// Sets just these two hints and leaves the rest at their defaults; a test that wants the unblended
// hint sets it afterwards.
QuadHints hintsOf(bool opaqueTexture, bool pixelExact) {
    QuadHints h;
    h.opaqueTexture = opaqueTexture;
    h.pixelExact = pixelExact;
    return h;
}

class OpaqueBatchTest : public EngineTest, public ::testing::WithParamInterface<OpaqueCase> {};

// Blending is decided for a whole batch. Opacity must not split it, so in one_faded_quad the
// single alpha of 254 makes all three quads blend.
TEST_P(OpaqueBatchTest, BlendingIsSkippedOnlyWhereSourceOverWouldGiveTheSource) {
    const OpaqueCase& c = GetParam();
    Texture* t = c.withTexture ? solidTexture(2, 2, {}) : nullptr;
    QuadBatch batch;
    for (uint8_t alpha : c.vertexAlphas) {
        QuadVertex q[4];
        // kQuad is shared and constant, so the alpha is written into a copy, on all four corners
        // alike.
        std::copy(std::begin(kQuad), std::end(kQuad), q);
        for (QuadVertex& v : q) v.color.a = alpha;
        batch.add(t, q, c.blend, hintsOf(c.opaqueTexture, false));
    }
    ASSERT_EQ(batch.batches().size(), 1u) << "opacity never splits a batch";
    EXPECT_EQ(batch.batches()[0].blendingNeeded(), c.blendingNeeded);
}

// All four quads lie on the same spot. The rim blends; the middle asks for unblended drawing and
// so needs a batch of its own; the plain opaque quad needs no blending either and joins it. The
// last rim quad can neither join that batch nor slip under it to the first, so a third one begins.
TEST_F(EngineTest, AQuadDrawnUnblendedNeverSharesABatchWithQuadsThatBlend) {
    Texture* t = solidTexture(2, 2, {});
    QuadHints rim = hintsOf(false, false), middle = hintsOf(true, false);
    // Opacity alone does not start a new batch; this hint does.
    middle.unblended = true;
    QuadBatch batch;
    batch.add(t, kQuad, {}, rim);
    batch.add(t, kQuad, {}, middle);
    batch.add(t, kQuad, {}, hintsOf(true, false));
    batch.add(t, kQuad, {}, rim);
    ASSERT_EQ(batch.batches().size(), 3u);
    EXPECT_TRUE(batch.batches()[0].blendingNeeded());
    EXPECT_FALSE(batch.batches()[1].blendingNeeded()) << "an opaque quad may join the middle";
    EXPECT_EQ(batch.batches()[1].quadCount, 2u);
    EXPECT_TRUE(batch.batches()[2].blendingNeeded());
}

// A picture's blended rim, its unblended middle, then more of the page that blends: beside
// the middle it joins the rim's batch, over the middle it must come after it.
TEST_F(EngineTest, AQuadThatBlendsPassesOverAnUnblendedBatchItMisses) {
    Texture* t = solidTexture(2, 2, {});
    QuadHints middle = hintsOf(true, false);
    middle.unblended = true;
    // A square of 10 x 10 with its left edge at x, wide enough that 25 falls across the middle at
    // 20 to 30 while 40 clears it.
    auto at = [](float x) {
        return std::array<QuadVertex, 4>{QuadVertex{{x, 0}, 0, 1, {}}, QuadVertex{{x + 10, 0}, 1, 1, {}},
                                         QuadVertex{{x, 10}, 0, 0, {}}, QuadVertex{{x + 10, 10}, 1, 0, {}}};
    };
    auto add = [&](QuadBatch& batch, float x, QuadHints hints) {
        // add takes a plain array of four corners, which a lambda cannot return, hence the copy.
        const auto q = at(x);
        const QuadVertex corners[4] = {q[0], q[1], q[2], q[3]};
        batch.add(t, corners, {}, hints);
    };
    // Both batches start alike, with a blended square from 0 to 10 and an unblended one from 20 to
    // 30. The third square, from 40 to 50, misses the middle and joins the first batch, giving
    // two. From 25 to 35 it covers part of the middle and must be drawn after it, giving three.
    QuadBatch beside, over;
    for (QuadBatch* batch : {&beside, &over}) {
        add(*batch, 0, hintsOf(false, false));
        add(*batch, 20, middle);
    }
    add(beside, 40, hintsOf(false, false));
    add(over, 25, hintsOf(false, false));
    ASSERT_EQ(beside.batches().size(), 2u);
    EXPECT_EQ(beside.batches()[0].quadCount, 2u);
    EXPECT_FALSE(beside.batches()[1].blendingNeeded());
    EXPECT_EQ(over.batches().size(), 3u);
}

// Over the budget, neighbouring batches of one texture merge, the pair with the fewest quads
// drawn unblended first; other textures, blends or clips never merge.
TEST_F(EngineTest, BatchesOverTheBudgetMergeWhereTheyDifferOnlyInBlending) {
    Texture* a = solidTexture(2, 2, {});
    Texture* b = solidTexture(2, 2, {});
    // Builds a batch by hand, without a QuadBatch. opaque and unblended are set together, so such
    // a run needs no blending until it is merged with one that does.
    auto run = [](Texture* t, uint32_t first, uint32_t count, bool opaque) {
        DrawBatch d;
        d.texture = t;
        d.firstQuad = first;
        d.quadCount = count;
        d.opaque = opaque;
        d.unblended = opaque;
        return d;
    };
    // The ranges follow each other (0 to 3, 3 to 5, 5 to 6, 6 to 11), as merging neighbours into
    // one range requires.
    const std::vector<DrawBatch> batches = {run(a, 0, 3, false), run(a, 3, 2, true),
                                            run(b, 5, 1, false), run(b, 6, 5, true)};
    // At a budget of 3 one merge is enough. The pair of texture a would give up 2 unblended quads
    // and the pair of b 5, so a goes first: 5, 1, 5. At 2 the pair of b follows. At 0 nothing more
    // can merge, as a and b differ: the budget is a goal, not a guarantee. A merged run blends as
    // soon as one of its halves did.
    const struct {
        size_t budget;
        std::vector<uint32_t> counts;
        std::vector<bool> blends;
    } cases[] = {{4, {3, 2, 1, 5}, {true, false, true, false}},
                 {3, {5, 1, 5}, {true, true, false}},
                 {2, {5, 6}, {true, true}},
                 {0, {5, 6}, {true, true}}};
    for (const auto& c : cases) {
        std::vector<uint32_t> counts;
        std::vector<bool> blends;
        for (const DrawBatch& d : mergedToBudget(batches, c.budget)) {
            counts.push_back(d.quadCount);
            blends.push_back(d.blendingNeeded());
        }
        EXPECT_EQ(counts, c.counts) << "budget " << c.budget;
        EXPECT_EQ(blends, c.blends) << "budget " << c.budget;
    }
    // The pair that merged above, now with a scissor on one half: it stays at two batches although
    // the budget is 1.
    std::vector<DrawBatch> clipped = {run(a, 0, 3, false), run(a, 3, 2, true)};
    clipped[1].scissor = PixelRect{0, 0, 5, 5};
    EXPECT_EQ(mergedToBudget(clipped, 1).size(), 2u);
}

// Parts of a house-shaped picture (a roof with empty sky beside it, a wall with an empty
// window): they never overlap, hold every visible texel, leave out only stretches that are
// empty with the texels round them, and call opaque only what is opaque with them.
TEST_F(EngineTest, PicturePartsHoldEveryVisibleTexelAndLeaveOutOnlyEmptyStretches) {
    // The roof widens by 4 texels a row from an empty top row, and the window is 180 x 110. Every
    // fiftieth column of the solid areas is half transparent, so a part can be called opaque only
    // if it keeps clear of those columns.
    const int w = 400, h = 300;
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    // Returns a reference, so the same helper paints the picture and reads it in the checks below.
    auto alphaAt = [&](int x, int y) -> uint8_t& { return img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool roof = y < 100 && std::abs(x - 200) < 2 * y;
            const bool wall = y >= 100 && !(x >= 150 && x < 330 && y >= 150 && y < 260);
            alphaAt(x, y) = roof || wall ? (x % 50 == 0 ? 128 : 255) : 0;
        }
    // The last argument is the length of a row in bytes. It is separate from the width, which lets
    // the later call look at the top left 200 x 200 of this same buffer.
    const std::vector<PicturePart> parts = picturePartsOf(img.rgba.data(), w, h, size_t(w) * 4);
    ASSERT_GT(parts.size(), 1u);
    EXPECT_LE(parts.size(), 32u);
    // Counts for each texel how many parts contain it. The boxes are half open (x1 and y1 are
    // outside), so parts that touch do not count a texel twice.
    std::vector<int> owners(size_t(w) * size_t(h), 0);
    for (const PicturePart& p : parts)
        for (int y = p.box.y0; y < p.box.y1; ++y)
            for (int x = p.box.x0; x < p.box.x1; ++x) ++owners[size_t(y) * size_t(w) + size_t(x)];
    // Lowest and highest alpha in the square reaching kPartRing texels to each side. Coordinates
    // are clamped, so at the picture's edge the outermost texels are repeated instead of reading
    // outside the buffer.
    auto ringAlphas = [&](int x, int y, uint8_t& lo, uint8_t& hi) {
        lo = 255;
        hi = 0;
        for (int dy = -kPartRing; dy <= kPartRing; ++dy)
            for (int dx = -kPartRing; dx <= kPartRing; ++dx) {
                const int sx = std::clamp(x + dx, 0, w - 1), sy = std::clamp(y + dy, 0, h - 1);
                lo = std::min(lo, alphaAt(sx, sy));
                hi = std::max(hi, alphaAt(sx, sy));
            }
    };
    long skipped = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int n = owners[size_t(y) * size_t(w) + size_t(x)];
            ASSERT_LE(n, 1) << "parts overlap at " << x << ", " << y;
            // A texel inside a part may be anything, even empty. Just those in no part are held to
            // the rule that their whole surroundings are transparent.
            if (n == 1) continue;
            uint8_t lo, hi;
            ringAlphas(x, y, lo, hi);
            ASSERT_EQ(hi, 0) << "left out near a visible texel at " << x << ", " << y;
            ++skipped;
        }
    // The sky has 20,299 empty texels and the window 19,800, about 40,000 together. At least
    // 24,000 must be left out; the slack allows for the ring and for parts being rectangles.
    EXPECT_GT(skipped, long(w) * long(h) / 5) << "the sky and the window are left out";
    for (const PicturePart& p : parts) {
        if (!p.opaque) continue;
        for (int y = p.box.y0; y < p.box.y1; ++y)
            for (int x = p.box.x0; x < p.box.x1; ++x) {
                // The ring counts here too: filtering at the border of an opaque part reads its
                // neighbours, and one translucent texel among them would make an unblended edge
                // wrong.
                uint8_t lo, hi;
                ringAlphas(x, y, lo, hi);
                ASSERT_EQ(lo, 255) << "an opaque part reaches a translucent texel at " << x << ", " << y;
            }
    }
    // Not worth cutting: a small picture, and one without empty stretches.
    EXPECT_TRUE(picturePartsOf(img.rgba.data(), 200, 200, size_t(w) * 4).empty());
    std::vector<uint8_t> solid(size_t(w) * size_t(h) * 4, 255);
    EXPECT_TRUE(picturePartsOf(solid.data(), w, h, size_t(w) * 4).empty());
}

// pixelExact holds for a batch while all its quads have it. The second quad clears it and the
// third, exact again, does not bring it back; nor does the difference split the batch.
TEST_F(EngineTest, OneQuadOffThePixelGridMakesTheWholeBatchInterpolate) {
    Texture* t = solidTexture(2, 2, {});
    QuadBatch batch;
    batch.add(t, kQuad, {}, hintsOf(false, true));
    EXPECT_TRUE(batch.batches()[0].pixelExact);
    batch.add(t, kQuad, {}, hintsOf(false, false));
    batch.add(t, kQuad, {}, hintsOf(false, true));
    ASSERT_EQ(batch.batches().size(), 1u);
    EXPECT_FALSE(batch.batches()[0].pixelExact);
}

// With a source alpha of 1, source-over gives source x 1 + destination x 0, the source itself, in
// its premultiplied and its straight form. Additive still adds the destination and the eraser
// never yields the source, so both blend even when everything is opaque.
INSTANTIATE_TEST_SUITE_P(
    Rule, OpaqueBatchTest,
    ::testing::Values(
        OpaqueCase{"opaque_texture", true, true, {255, 255}, BlendFunc::premultiplied(), false},
        OpaqueCase{"straight_source_over", true, true, {255}, {blend::SrcAlpha, blend::OneMinusSrcAlpha}, false},
        OpaqueCase{"translucent_texture", true, false, {255}, BlendFunc::premultiplied(), true},
        OpaqueCase{"one_faded_quad", true, true, {255, 254, 255}, BlendFunc::premultiplied(), true},
        OpaqueCase{"additive", true, true, {255}, BlendFunc::additive(), true},
        OpaqueCase{"eraser", true, true, {255}, kEraser, true},
        OpaqueCase{"opaque_colour", false, false, {255}, BlendFunc::premultiplied(), false},
        OpaqueCase{"faded_colour", false, false, {128}, BlendFunc::premultiplied(), true}),
    [](const auto& info) { return std::string(info.param.name); });

// Stands in for a GPU and notes which steps reach it, in order. Destroyed textures go into a list
// of their own, so that a texture dying in between does not disturb the sequence of calls.
class RecordingDevice : public GraphicsDevice {
public:
    void invalidateStateCache() override { calls.push_back("invalidate"); }
    void reloadDefaultShaders() override { calls.push_back("shaders"); }
    void reinitPrimitives() override { calls.push_back("primitives"); }
    void setDefaultValues(const Rect& view) override {
        calls.push_back("defaults");
        design = view.size;
    }
    // Copies the handle at once, since the texture is about to go and the reference must not be
    // kept.
    void textureDestroyed(Texture& t) override { destroyedHandles.push_back(t.gpuHandle); }
    std::vector<std::string> calls;
    std::vector<unsigned> destroyedHandles;
    Size design;
};

// Installs the device for the length of a test. device_ dies with the fixture, so TearDown has to
// remove it from the global slot first. One test has already removed it by then, so removing a
// device twice must do no harm.
class GraphicsDeviceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        graphics::setDevice(&device_);
    }
    void TearDown() override {
        graphics::removeDevice(&device_);
        EngineTest::TearDown();
    }
    RecordingDevice device_;
};

// Three steps are called directly and the fourth goes through the Director, which passes its
// design size on as the view. After the removal the count must stay at 4.
TEST_F(GraphicsDeviceTest, ContextRestoreStepsReachTheInstalledDevice) {
    Director::instance().setDesignResolutionSize({1024, 768});
    graphics::invalidateStateCache();
    graphics::reloadDefaultShaders();
    graphics::reinitPrimitives();
    Director::instance().setGLDefaultValues();
    EXPECT_EQ(device_.calls,
              (std::vector<std::string>{"invalidate", "shaders", "primitives", "defaults"}));
    EXPECT_EQ(device_.design, Size(1024, 768));

    graphics::removeDevice(&device_);
    graphics::invalidateStateCache();
    Director::instance().setGLDefaultValues();
    EXPECT_EQ(device_.calls.size(), 4u) << "with no device the steps do nothing";
}

TEST_F(GraphicsDeviceTest, TextureWithGpuCopyTellsTheDeviceWhenItDies) {
    {
        // The pool is drained inside the block, so these two references are the last ones and both
        // textures die at the closing brace. Without the drain the pool would keep them alive past
        // the check. Only the one with a handle may be reported.
        RefPtr<Texture> uploaded(solidTexture(2, 2, {}));
        RefPtr<Texture> never(solidTexture(2, 2, {}));
        uploaded->gpuHandle = 42;
        AutoreleasePool::drain();
    }
    EXPECT_EQ(device_.destroyedHandles, std::vector<unsigned>{42});
}

TEST_F(EngineTest, LiveTexturesIncludeThoseHeldOnlyBySprites) {
    // Compares addresses over all live textures. The walk cannot stop early, so the result is
    // gathered with |=.
    auto isLive = [](Texture* wanted) {
        bool found = false;
        Texture::forEachLive([&](Texture& t) { found |= &t == wanted; });
        return found;
    };
    RefPtr<Sprite> sprite(Sprite::createWithTexture(solidTexture(4, 4, {}, "only-in-sprite")));
    Texture* cached = TextureCache::instance().addImage("blue_20x20.png");
    ASSERT_NE(cached, nullptr);
    // After this the sprite alone holds its texture and the cache the other one; neither is alive
    // merely because of the pool.
    AutoreleasePool::drain();
    EXPECT_TRUE(isLive(sprite->getTexture()));
    EXPECT_TRUE(isLive(cached));
    std::size_t before = Texture::liveCount();
    sprite = RefPtr<Sprite>();
    AutoreleasePool::drain();
    EXPECT_EQ(Texture::liveCount(), before - 1);
}

// red 100 x 50 (20,000 bytes), blue 20 x 20 (1,600), green 40 x 30 (4,800).
TEST_F(EngineTest, ReleasingUnusedTexturesKeepsHeldOnesAndTheMostRecentlyUsed) {
    // After the drain the cache is the sole holder of green and blue, while the sprite still holds
    // red. Without it all three would count as in use and nothing could be released.
    auto& cache = TextureCache::instance();
    RefPtr<Sprite> holder(Sprite::createWithTexture(cache.addImage("red_100x50.png")));
    cache.addImage("green_40x30.png");
    cache.addImage("blue_20x20.png");
    AutoreleasePool::drain();
    cache.find("green_40x30.png");  // green is now the more recent of the two unused ones

    // Green and blue make 6,400 bytes unused. Dropping blue leaves 4,800, which just meets the
    // budget. Red's 20,000 bytes cannot count against it, or green would have to go as well.
    cache.releaseUnused(4800);
    EXPECT_NE(cache.find("red_100x50.png"), nullptr) << "a sprite holds it";
    EXPECT_NE(cache.find("green_40x30.png"), nullptr) << "fits the budget";
    EXPECT_EQ(cache.find("blue_20x20.png"), nullptr) << "the least recently used";

    cache.releaseUnused(0);
    EXPECT_EQ(cache.find("green_40x30.png"), nullptr);
    ASSERT_NE(cache.find("red_100x50.png"), nullptr);
    // The sprite and the cache still share one texture: red was kept, not dropped and loaded
    // again.
    EXPECT_EQ(holder->getTexture(), cache.find("red_100x50.png"));
    // Asked for again, a released picture is read from its file anew.
    EXPECT_NE(cache.addImage("blue_20x20.png"), nullptr);
}

// Runs each test with a picture that is absent or cannot be decoded.
class BrokenImageTest : public EngineTest, public ::testing::WithParamInterface<const char*> {
protected:
    static std::string brokenDir() {
        // Built once per process, on first use. The process id in the name keeps test processes
        // running side by side out of each other's files.
        static std::string dir = [] {
            auto d = std::filesystem::temp_directory_path() /
                     ("qm-broken-png-" + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            // Half of a good PNG keeps a valid beginning, so the failure comes while decoding and
            // not when the file type is recognised. Opening the stream for empty.png is enough to
            // create it with no bytes.
            auto good = files::readAll(fixtureDir() + "/red_100x50.png", files::FileKind::Picture);
            std::ofstream(d / "truncated.png", std::ios::binary)
                .write(good->data(), std::streamsize(good->size() / 2));
            std::ofstream(d / "empty.png", std::ios::binary);
            return d.string();
        }();
        return dir;
    }
};

TEST_P(BrokenImageTest, GivesAnEmptySpriteAndReportsTheAssetMissing) {
    files::setSearchPaths({fixtureDir(), brokenDir()});
    std::vector<std::string> events;
    trace::setSink([&](std::string_view kind, std::string_view details) {
        events.push_back(std::string(kind) + " " + std::string(details));
    });
    const char* file = GetParam();
    EXPECT_EQ(TextureCache::instance().addImage(file), nullptr);
    Sprite* s = Sprite::create(file);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(events.front(), std::string("asset missing \"") + file + "\"");

    // One good sprite over two frames makes 2 quads; a quad from the broken one would make 4. The
    // renderer is a local object, so it is detached before the test ends.
    NullRenderer renderer;
    Director::instance().setRenderer(&renderer);
    Layer* root = Layer::create();
    root->addChild(s);
    root->addChild(Sprite::create("blue_20x20.png"));
    runWith(root);
    frames(2);
    Director::instance().setRenderer(nullptr);
    EXPECT_EQ(renderer.quads(), 2u) << "the broken sprite draws nothing, the rest still draws";
}

TEST_P(BrokenImageTest, ListedInTheManifestIsAPlaceholderOfTheListedSize) {
    const auto packDir = std::filesystem::path(brokenDir()) / "pack";
    std::filesystem::create_directories(packDir);
    // The stream is a temporary, closed at the end of the statement, so the manifest is complete
    // on disk before the search paths are set. Each run overwrites the entry left by the previous
    // one.
    std::ofstream(packDir / "manifest") << "# comment\nfile\tkind\tsize\tdescription\n"
                                        << GetParam() << "\timage\t60x40\ta button\n";
    files::setSearchPaths({fixtureDir(), brokenDir(), packDir.string()});
    std::vector<std::string> events;
    trace::setSink([&](std::string_view kind, std::string_view details) {
        events.push_back(std::string(kind) + " " + std::string(details));
    });
    const std::string missing = std::string("asset missing \"") + GetParam() + "\"";
    // A placeholder must not hide the fault: the second request traces the missing asset again, so
    // the count goes from 1 to 2. Magenta in the first pixel shows that it is the placeholder.
    for (int request = 0; request < 2; ++request) {
        Sprite* s = Sprite::create(GetParam());
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_EQ(s->getContentSize(), Size(60, 40));
        const Image& pixels = s->getTexture()->pixels();
        EXPECT_EQ(std::vector<uint8_t>(pixels.rgba.begin(), pixels.rgba.begin() + 4),
                  (std::vector<uint8_t>{255, 0, 255, 255}));
        EXPECT_EQ(std::count(events.begin(), events.end(), missing), request + 1);
    }
    EXPECT_TRUE(logged(std::string("\"") + GetParam() + "\" is drawn as a 60x40 placeholder"));
}

// A manifest that lists every picture at 4096 x 4096 with the pictures missing cost 64 MB a
// request when each placeholder had pixels of its own.
TEST_F(EngineTest, MissingPicturesOfOneSizeShareOnePlaceholderThatGoesWithTheLast) {
    const auto packDir = std::filesystem::temp_directory_path() /
                         ("qm-placeholders-" + std::to_string(::getpid()));
    std::filesystem::create_directories(packDir);
    std::ofstream(packDir / "manifest") << "file\tkind\tsize\tdescription\n"
                                           "a.png\timage\t60x40\ta\n"
                                           "b.png\timage\t60x40\tb\n"
                                           "c.png\timage\t30x20\tc\n";
    files::setSearchPaths({packDir.string()});
    // Counts below are relative to this, as other textures may already be alive.
    const std::size_t before = Texture::liveCount();
    std::vector<RefPtr<Sprite>> sprites;
    for (const char* name : {"a.png", "a.png", "b.png", "c.png"})
        sprites.emplace_back(Sprite::create(name));
    AutoreleasePool::drain();
    for (std::size_t i = 0; i < sprites.size(); ++i)
        ASSERT_NE(sprites[i]->getTexture(), nullptr) << i;
    // Each sprite has a texture of its own that shows a shared page. Pages are shared by size, not
    // by name: a.png twice and b.png use the one of 60 x 40, c.png gets another.
    Texture* sixtyByForty = sprites[0]->getTexture()->atlasPage();
    ASSERT_NE(sixtyByForty, nullptr);
    EXPECT_EQ(sprites[1]->getTexture()->atlasPage(), sixtyByForty);
    EXPECT_EQ(sprites[2]->getTexture()->atlasPage(), sixtyByForty);
    Texture* thirtyByTwenty = sprites[3]->getTexture()->atlasPage();
    ASSERT_NE(thirtyByTwenty, nullptr);
    EXPECT_NE(thirtyByTwenty, sixtyByForty);
    EXPECT_EQ(thirtyByTwenty->pixelsWide(), 30);
    EXPECT_EQ(sprites[2]->getTexture()->name(), "b.png");
    EXPECT_EQ(sprites[2]->getContentSize(), Size(60, 40));
    // As after an upload and a lost context: the squares are drawn again.
    sixtyByForty->dropPixelsIfReloadable();
    EXPECT_EQ(sixtyByForty->cpuBytes(), 0u);
    // Asking for the pixels rebuilds them on demand, all 9,600 bytes.
    const Image& again = sixtyByForty->pixels();
    ASSERT_EQ(again.rgba.size(), 60u * 40u * 4u);
    EXPECT_EQ(std::vector<uint8_t>(again.rgba.begin(), again.rgba.begin() + 4),
              (std::vector<uint8_t>{255, 0, 255, 255}));

    // Six textures are alive here: four of the sprites and two pages. The last sprite takes its
    // own texture and the 30 x 20 page with it, which leaves 4.
    sprites.pop_back();
    TextureCache::instance().releaseUnused(0);
    AutoreleasePool::drain();
    EXPECT_EQ(Texture::liveCount(), before + 4) << "a, a, b and the placeholder they show";
    sprites.clear();
    TextureCache::instance().releaseUnused(0);
    AutoreleasePool::drain();
    EXPECT_EQ(Texture::liveCount(), before);
    std::filesystem::remove_all(packDir);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenImageTest,
                         ::testing::Values("no_such_image.png", "truncated.png", "corrupt.png",
                                           "empty.png"),
                         [](const auto& info) {
                             std::string n = info.param;
                             // Test names may hold letters, digits and underscores but no dot, so
                             // the extension is cut off.
                             return n.substr(0, n.find('.'));
                         });

// Gives each test a data folder of its own, named after process and test, and a NullRenderer.
// TearDown detaches the renderer, which is a member here, and unsets the writable directory before
// the folder is deleted.
class RenderTextureWithoutGpuTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("qm-rt-nogpu-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        files::setWritableDirectory(dir_.string());
        trace::setSink([this](std::string_view kind, std::string_view details) {
            events_.push_back(std::string(kind) + " " + std::string(details));
        });
        Director::instance().setRenderer(&null_);
    }
    void TearDown() override {
        Director::instance().setRenderer(nullptr);
        files::setWritableDirectory("");
        std::filesystem::remove_all(dir_);
        EngineTest::TearDown();
    }
    std::filesystem::path dir_;
    std::vector<std::string> events_;
    NullRenderer null_;
};

TEST_F(RenderTextureWithoutGpuTest, WorksAsANodeAndSavesWhatItWasClearedTo) {
    RenderTexture* rt = RenderTexture::create(64, 32);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(64, 32));
    rt->setPosition(512, 384);
    Layer* root = Layer::create();
    root->addChild(rt);
    runWith(root);

    // The alpha of 0.5 becomes 0.5 x 255 = 127.5, saved as 128, while blue stays 255 because it is
    // not multiplied by the alpha. The sprite sent into the target leaves no trace in the pixels
    // and adds no quad to the count.
    rt->beginWithClear(0, 0, 1, 0.5f);
    rt->visitInto(Sprite::create("red_100x50.png"));
    rt->end();
    frames(1);
    EXPECT_TRUE(logged("without a GPU renderer"));
    EXPECT_EQ(null_.quads(), 1u) << "the target shows itself on screen as one sprite";

    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    EXPECT_EQ(events_.back(), "save \"Image_Save.png\"");
    auto saved = png::readFile((dir_ / "Image_Save.png").string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 64);
    EXPECT_EQ(saved->height, 32);
    const uint8_t* px = &saved->rgba[0];
    EXPECT_EQ((std::array<int, 4>{px[0], px[1], px[2], px[3]}), (std::array<int, 4>{0, 0, 255, 128}))
        << "saved with straight alpha, nothing of the sprite drawn";
}

TEST_F(RenderTextureWithoutGpuTest, FailedSaveIsLoggedAndNotReported) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    // None of these nested folders exist, so opening the file for writing fails. The failure goes
    // to the log, and no save event may be traced.
    files::setWritableDirectory((dir_ / "no" / "such" / "folder").string());
    EXPECT_FALSE(rt->saveToFile("Image_Save.png"));
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(logged("could not save Image_Save.png"));
}

TEST_F(RenderTextureWithoutGpuTest, WithoutADataFolderThePictureLandsNowhere) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    // Moves into the test's own folder, so that a save falling back to a relative path would be
    // caught there. The old directory is restored before TearDown deletes the folder.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    files::setWritableDirectory("");
    EXPECT_FALSE(rt->saveToFile("Image_Save.png"));
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(logged("there is no data folder; Image_Save.png is not saved"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Image_Save.png"));
}

TEST_F(RenderTextureWithoutGpuTest, RefusesSizesNoTextureCanHave) {
    // A zero side, a negative one and one too long for a texture; each gives a null pointer
    // instead of a target.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 4}})
        EXPECT_EQ(RenderTexture::create(w, h), nullptr) << w << " x " << h;
    EXPECT_TRUE(logged("render target of 0 x 10 refused"));
}

TEST_F(RenderTextureWithoutGpuTest, UnbalancedBeginEndIsIgnored) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    // The first end has nothing to close. The second begin is ignored rather than nested, so a
    // single end finishes the drawing.
    rt->end();
    rt->begin();
    rt->begin();
    EXPECT_TRUE(rt->isDrawing());
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    EXPECT_TRUE(logged("end without begin"));
    EXPECT_TRUE(logged("begin while already drawing"));
}

}  // namespace
}  // namespace qm::test
