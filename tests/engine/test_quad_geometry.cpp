#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/QuadGeometry.h"

namespace qm::test {
namespace {

// An 8 x 4 picture whose only visible texels are the columns 3 and 4 of rows 1 and 2.
std::vector<uint8_t> islandPixels() {
    std::vector<uint8_t> px(8 * 4 * 4, 0);
    for (int y = 1; y <= 2; ++y)
        for (int x = 3; x <= 4; ++x) px[size_t(y * 8 + x) * 4 + 3] = 1;
    return px;
}

TEST(QuadGeometryTest, VisibleBoxIsTheBoundOfNonTransparentTexels) {
    auto px = islandPixels();
    EXPECT_EQ(visibleBox(px.data(), 8, 4), (TexelBox{3, 1, 5, 3}));
    std::vector<uint8_t> blank(8 * 4 * 4, 0);
    EXPECT_TRUE(visibleBox(blank.data(), 8, 4).empty());
    // Colour without alpha is premultiplied away: it shows nothing.
    blank[0] = 255;
    EXPECT_TRUE(visibleBox(blank.data(), 8, 4).empty());
}

// The 8 x 4 texture drawn at 10 points a texel from (100, 200), upright.
void sprite(QuadVertex (&q)[4], bool flipX, float rotate90) {
    float u0 = flipX ? 1 : 0, u1 = flipX ? 0 : 1;
    Color4B c{10, 20, 30, 40};
    Vec2 o{100, 200}, across{80, 0}, up{0, 40};
    if (rotate90) across = {0, 80}, up = {-40, 0};
    q[0] = {o, u0, 1, c};
    q[1] = {o + across, u1, 1, c};
    q[2] = {o + up, u0, 0, c};
    q[3] = {o + across + up, u1, 0, c};
}

struct CropCase {
    const char* name;
    bool flipX;
    bool rotate;
    // Expected corner 0 and the corner across from it after the crop.
    Vec2 first, last;
};

class CropTest : public ::testing::TestWithParam<CropCase> {};

// The box grows one texel each way (columns 2 to 5, rows 0 to 3); v = 0 is the top row, drawn
// at the top edge, so rows 0 to 3 keep the whole height.
TEST_P(CropTest, KeepsTheVisibleTexelsWhereTheyWereDrawn) {
    const CropCase& c = GetParam();
    QuadVertex q[4];
    sprite(q, c.flipX, c.rotate);
    auto px = islandPixels();
    ASSERT_TRUE(cropToVisible(q, visibleBox(px.data(), 8, 4), 8, 4));
    EXPECT_NEAR(q[0].pos.x, c.first.x, 1e-3);
    EXPECT_NEAR(q[0].pos.y, c.first.y, 1e-3);
    EXPECT_NEAR(q[3].pos.x, c.last.x, 1e-3);
    EXPECT_NEAR(q[3].pos.y, c.last.y, 1e-3);
    // Each corner keeps the texel it showed before: u along the quad's first edge.
    float u0 = c.flipX ? 6.0f / 8 : 2.0f / 8, u1 = c.flipX ? 2.0f / 8 : 6.0f / 8;
    EXPECT_FLOAT_EQ(q[0].u, u0);
    EXPECT_FLOAT_EQ(q[3].u, u1);
    EXPECT_FLOAT_EQ(q[1].u, u1);
    EXPECT_FLOAT_EQ(q[2].u, u0);
    EXPECT_EQ(q[2].color, (Color4B{10, 20, 30, 40}));
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, CropTest,
    ::testing::Values(CropCase{"upright", false, false, {120, 200}, {160, 240}},
                      // Flipped, column 5 (u 6/8) is drawn at the left.
                      CropCase{"flipped", true, false, {120, 200}, {160, 240}},
                      CropCase{"rotated", false, true, {100, 220}, {60, 260}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuadGeometryTest, CropDropsQuadsShowingNoVisibleTexel) {
    QuadVertex q[4];
    sprite(q, false, false);
    // A texture rectangle over columns 6 and 7 only, both transparent.
    for (int i : {0, 2}) q[i].u = 6.0f / 8;
    auto px = islandPixels();
    EXPECT_FALSE(cropToVisible(q, visibleBox(px.data(), 8, 4), 8, 4));
    sprite(q, false, false);
    EXPECT_FALSE(cropToVisible(q, TexelBox{}, 8, 4));
}

TEST(QuadGeometryTest, CropLeavesQuadsItCannotCutExactlyAlone) {
    auto px = islandPixels();
    TexelBox box = visibleBox(px.data(), 8, 4);
    QuadVertex q[4];
    sprite(q, false, false);
    q[3].pos.x += 5;  // not a parallelogram
    QuadVertex before[4] = {q[0], q[1], q[2], q[3]};
    EXPECT_TRUE(cropToVisible(q, box, 8, 4));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i].pos, before[i].pos);
    sprite(q, false, false);
    q[1].color.a = 0;  // a gradient would change where it is cut
    EXPECT_TRUE(cropToVisible(q, box, 8, 4));
    EXPECT_EQ(q[0].pos, (Vec2{100, 200}));
}

// Rows of a picture, '#' opaque, '+' half transparent, '.' transparent.
struct OpaqueBoxCase {
    const char* name;
    std::vector<const char*> rows;
    TexelBox expected;
};

class OpaqueBoxTest : public ::testing::TestWithParam<OpaqueBoxCase> {};

TEST_P(OpaqueBoxTest, IsTheLargestRectangleOfOpaqueTexels) {
    const OpaqueBoxCase& c = GetParam();
    int w = int(std::string(c.rows[0]).size()), h = int(c.rows.size());
    std::vector<uint8_t> px(size_t(w * h) * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[size_t(y * w + x) * 4 + 3] = c.rows[size_t(y)][x] == '#' ? 255 : c.rows[size_t(y)][x] == '+' ? 128 : 0;
    EXPECT_EQ(opaqueBox(px.data(), w, h), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OpaqueBoxTest,
    ::testing::Values(OpaqueBoxCase{"whole", {"###", "###"}, {0, 0, 3, 2}},
                      OpaqueBoxCase{"none", {"+.+", ".+."}, {}},
                      // The tall bar beats the wide one, and a half-transparent texel breaks a run.
                      OpaqueBoxCase{"l_shape", {"##....", "##....", "##+###", "######"}, {0, 0, 2, 4}},
                      OpaqueBoxCase{"inside_a_border", {".....", ".###.", ".###.", "....."}, {1, 1, 4, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TexelPerPixelCase {
    const char* name;
    float from, to, t0, t1;
    bool expected;
};

class TexelPerPixelTest : public ::testing::TestWithParam<TexelPerPixelCase> {};

TEST_P(TexelPerPixelTest, HoldsOnlyWhereEveryPixelCentreMeetsATexelCentre) {
    const TexelPerPixelCase& c = GetParam();
    EXPECT_EQ(texelPerPixel(c.from, c.to, c.t0, c.t1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, TexelPerPixelTest,
    ::testing::Values(TexelPerPixelCase{"aligned", 100, 164, 0, 64, true},
                      TexelPerPixelCase{"mirrored", 100, 164, 64, 0, true},
                      // An edge anywhere, as long as texels stay on pixel centres.
                      TexelPerPixelCase{"cropped_off_the_grid", 100.3f, 164.3f, 0.3f, 64.3f, true},
                      TexelPerPixelCase{"a_hair_off", 100.003f, 164.003f, 0, 64, true},
                      TexelPerPixelCase{"a_hundredth_off", 100.01f, 164.01f, 0, 64, false},
                      TexelPerPixelCase{"half_off", 100.5f, 164.5f, 0, 64, false},
                      // 1.0002 texels a pixel drifts 0.002 texels over 10 pixels; 1.002, 2 texels over 1000.
                      TexelPerPixelCase{"short_and_nearly_one", 100, 110, 0, 10.002f, true},
                      TexelPerPixelCase{"long_and_nearly_one", 0, 1000, 0, 1002, false},
                      TexelPerPixelCase{"twice", 100, 132, 0, 64, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A large picture is searched in 4 x 4 blocks: an opaque square from texel 5 to 250 is found
// as the whole blocks inside it, 8 to 248.
TEST(QuadGeometryTest, OpaqueBoxOfALargePictureIsMadeOfWholeBlocks) {
    const int side = 256;
    std::vector<uint8_t> px(size_t(side * side) * 4, 0);
    for (int y = 5; y < 250; ++y)
        for (int x = 5; x < 250; ++x) px[size_t(y * side + x) * 4 + 3] = 255;
    EXPECT_EQ(opaqueBox(px.data(), side, side), (TexelBox{8, 8, 248, 248}));
}

TEST(QuadGeometryTest, CoveredPixelsIsTheAreaInsideTheClip) {
    Vec2 square[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    EXPECT_DOUBLE_EQ(coveredPixels(square, {0, 0, 100, 100}), 100);
    EXPECT_DOUBLE_EQ(coveredPixels(square, {5, 5, 100, 100}), 25);
    EXPECT_DOUBLE_EQ(coveredPixels(square, {20, 0, 10, 10}), 0);
    // A diamond of diagonal 20 about (10, 10): area 200, half of it left of x = 10.
    Vec2 diamond[4] = {{10, 0}, {20, 10}, {0, 10}, {10, 20}};
    EXPECT_NEAR(coveredPixels(diamond, {0, 0, 100, 100}), 200, 1e-3);
    EXPECT_NEAR(coveredPixels(diamond, {0, 0, 10, 100}), 100, 1e-3);
}

}  // namespace
}  // namespace qm::test
