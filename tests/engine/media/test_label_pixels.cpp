#include <cmath>

#include "engine/base/Files.h"
#include "engine/media/Font.h"
#include "engine/media/Label.h"
#include "engine/scene/Layer.h"
#include "tests/engine/PixelFixture.h"

// Arabic drawn as a reader expects it, checked on the frame the GPU draws.
namespace qm::test {
namespace {

class LabelPixelTest : public PixelTest {
protected:
    void SetUp() override {
        PixelTest::SetUp();
        files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    }
    void TearDown() override {
        FontLibrary::instance().clear();
        PixelTest::TearDown();
    }

    // Runs of frame columns holding ink (dark pixels) between rows top and bottom.
    static std::vector<std::pair<int, int>> inkRuns(const Image& img, int top, int bottom) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < img.width; ++x) {
            bool ink = false;
            for (int y = top; y < bottom && !ink; ++y)
                ink = img.rgba[(std::size_t(y) * img.width + x) * 4] < 128;
            if (!ink) continue;
            if (!runs.empty() && runs.back().second == x - 1) runs.back().second = x;
            else runs.push_back({x, x});
        }
        return runs;
    }
};

TEST_F(LabelPixelTest, ArabicSalonIsJoinedAndReadsFromTheRight) {
    Layer* root = LayerColor::create(kWhite);
    Label* word = Label::create("\u0635\u0627\u0644\u0648\u0646", "Arial Rounded MT Bold", 120);
    word->setColor({0, 0, 0});
    word->setPosition(512, 384);
    root->addChild(word);
    runWith(root);
    Image img = frame();
    Size s = word->getContentSize();
    ASSERT_GT(s.width, 0);
    int top = int(384 - s.height / 2), bottom = int(384 + s.height / 2);
    auto runs = inkRuns(img, top, bottom);
    // Sad joins alef, lam joins waw, noon stands alone: three blocks of ink, no gap inside
    // a joined pair. Drawn letter by letter there would be five.
    ASSERT_EQ(runs.size(), 3u);

    // The word's last letter, alone, is the leftmost block; its first letters are on the right.
    word->setString("\u0646");
    Image noon = frame();
    auto alone = inkRuns(noon, top, bottom);
    ASSERT_EQ(alone.size(), 1u);
    int noonWidth = alone[0].second - alone[0].first;
    EXPECT_NEAR(runs.front().second - runs.front().first, noonWidth, 2);
    EXPECT_GT(runs.back().second - runs.back().first, noonWidth);
    // The label keeps its anchor: the word is centred on its position.
    EXPECT_NEAR((runs.front().first + runs.back().second) / 2.0, 512, s.width / 8);
}

// The rim made once into a texture of its own shows what eight copies of the text moved in the
// eight directions and drawn under the letters showed. Upright and texel for pixel, so that the
// frame shows the texture's own texels; turned, copies and rim are filtered differently.
TEST_F(LabelPixelTest, OutlineLooksLikeEightCopiesMovedRoundTheLetters) {
    constexpr float kThickness = 3;
    constexpr Color3B kRim{70, 8, 80}, kFront{248, 228, 51};
    Layer* root = LayerColor::create(kWhite);
    runWith(root);
    auto drawn = [&](Node* word) {
        root->addChild(word);
        Image img = frame();
        word->removeFromParent();
        return img;
    };
    auto word = [&] {
        Label* front = Label::create("Salon Quill", "Arial Rounded MT Bold", 60);
        front->setColor(kFront);
        const Size f = front->getContentSize();
        front->setPosition(512 + std::fmod(f.width, 2.0f) / 2, 384 + std::fmod(f.height, 2.0f) / 2);
        return front;
    };

    Label* outlined = word();
    outlined->setOutline(kRim, kThickness);
    const Image made = drawn(outlined);

    Label* copied = word();
    const Size f = copied->getContentSize();
    for (int i = 0; i < 8; ++i) {
        const float a = float(M_PI) * float(i) / 4.0f;
        Label* rim = Label::create("Salon Quill", "Arial Rounded MT Bold", 60);
        rim->setColor(kRim);
        rim->setPosition(f.width / 2 + kThickness * std::cos(a), f.height / 2 + kThickness * std::sin(a));
        copied->addChild(rim, -1);
    }
    const Image eight = drawn(copied);

    int worst = 0;
    long rim = 0;
    for (std::size_t i = 0; i < made.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(made.rgba[i]) - int(eight.rgba[i])));
    for (std::size_t i = 0; i < made.rgba.size(); i += 4)
        if (made.rgba[i] < 100 && made.rgba[i + 2] < 120) ++rim;
    EXPECT_GT(rim, 2000) << "the rim is drawn";
    EXPECT_LE(worst, 2);
}

}  // namespace
}  // namespace qm::test
