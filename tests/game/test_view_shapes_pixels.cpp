// Screens of other shapes under KeepShape: round things stay round, taps land where they are
// drawn, the margins ignore touches and show the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/media/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/levels/hidden/HiddenObject_View.h"
#include "game/levels/makeover/Makeup_View.h"
#include "game/levels/spa/Spa_View.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/menus/LanguageSelection.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "tests/game/GameFixture.h"
#include "tests/game/GameGpu.h"

namespace qm::test {
namespace {

struct Shape {
    int width, height;
};
// A 20:9 phone, a full-HD monitor, a 16:10 laptop, a tablet held upright.
constexpr Shape kShapes[] = {{2400, 1080}, {1920, 1080}, {1280, 800}, {1024, 1366}};

std::string name(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Width over height of what changed between two frames of one size: the spread (standard
// deviation) along x over the spread along y of the pixels, each weighted by how much it
// changed. Edges count by their coverage, so the figure holds to a fraction of a pixel even
// for a thing some thirty pixels wide; 0 when nothing changed.
float changedShape(const Image& a, const Image& b) {
    double w = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            if (d == 0) continue;
            w += d, sx += double(d) * x, sy += double(d) * y;
            sxx += double(d) * x * x, syy += double(d) * y * y;
        }
    if (w == 0) return 0;
    const double vx = sxx / w - (sx / w) * (sx / w), vy = syy / w - (sy / w) * (sy / w);
    return vy > 0 ? float(std::sqrt(vx / vy)) : 0;
}

void hideParticles(Node* node) {
    if (dynamic_cast<ParticleSystem*>(node)) node->setVisible(false);
    for (Node* child : node->getChildren()) hideParticles(child);
}

Sprite* findSprite(Node* node, const std::string& file) {
    if (auto* s = dynamic_cast<Sprite*>(node); s && s->getFileName() == file && s->isVisible())
        return s;
    for (Node* child : node->getChildren())
        if (Sprite* found = findSprite(child, file)) return found;
    return nullptr;
}

class ViewShapeTest : public GameTest {
protected:
    void use(const Shape& s) {
        gpu_.stop();
        Director& d = Director::instance();
        d.setViewPolicy(ViewPolicy::KeepShape);
        d.setFrameSize({float(s.width), float(s.height)});
        d.setHasView(true);
        My_ScreenSize = {1024, 768};
        ASSERT_TRUE(gpu_.start(s.width, s.height))
            << "no headless EGL context (packages libegl-mesa0, libgl1-mesa-dri)";
        // Whatever nothing draws keeps alpha 0: the margins must be covered everywhere.
        gpu_.renderer().setClearColor({0, 0, 0, 0});
        Director::instance().setGLDefaultValues();
    }
    void TearDown() override {
        gpu_.stop();
        GameTest::TearDown();
    }
    // The drawn shape of a sprite: the frame with it against the frame without it.
    float drawnShape(Sprite* s) {
        Image with = gpu_.shot();
        s->setVisible(false);
        Image without = gpu_.shot();
        s->setVisible(true);
        return changedShape(with, without);
    }
    GameGpu gpu_;
};

struct RoundThing {
    const char* screen;
    std::function<Scene*()> scene;
    double seconds;  // until the thing shows
    const char* file;
};

TEST_F(ViewShapeTest, RoundThingsAreDrawnRoundOnEveryShape) {
    const RoundThing things[] = {
        {"hub", [] { return LevelScreen::scene(); }, 2, "pre.png"},
        {"hidden objects", [] { return HiddenObject_View::scene(); }, 12, "Phase3_clock.png"},
        {"makeover", [] { return Makeup_View::scene(); }, 2, "makeup_default_eyeball_L.png"},
    };
    // Width over height of a thing as drawn at `shape`.
    auto ratioAt = [&](const Shape& shape, ViewPolicy policy, const RoundThing& t) {
        SetUp();
        use(shape);
        Director::instance().setViewPolicy(policy);
        Director::instance().runWithScene(t.scene());
        seconds(t.seconds);
        Sprite* s = findSprite(Director::instance().getRunningScene(), t.file);
        EXPECT_NE(s, nullptr);
        // Flakes falling over the thing would change what it covers.
        hideParticles(Director::instance().getRunningScene());
        const float drawn = s ? drawnShape(s) : 0;
        EXPECT_GT(drawn, 0) << "not drawn";
        gpu_.stop();
        return drawn;
    };
    for (const RoundThing& t : things) {
        SCOPED_TRACE(std::string(t.screen) + " " + t.file);
        // As drawn on the 4:3 tablet, where the picture is the design area.
        const float tablet = ratioAt({1024, 768}, ViewPolicy::ExactFit, t);
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(name(shape));
            EXPECT_NEAR(ratioAt(shape, ViewPolicy::KeepShape, t) / tablet, 1.0f, 0.02f);
        }
        // The measure sees the stretch it guards against.
        EXPECT_GT(ratioAt({2400, 1080}, ViewPolicy::ExactFit, t) / tablet, 1.4f);
    }
}

// Every screen's margins: all covered (no pixel left at the clear colour), and no flat band,
// the look of an edge pulled outwards: most lines across a margin (rows beside the design
// area, columns above and below it) in one colour.
struct Margin {
    const char* side;
    int x0, y0, x1, y1;  // pixels, rows from the top
    bool rows;           // lines run along x
};
std::vector<Margin> marginsOf(const Shape& s) {
    const Rect v = Director::instance().getVisibleRect();
    const float scale = float(s.width) / v.size.width;
    const int left = int(std::floor(-v.origin.x * scale)), bottom = int(std::floor(-v.origin.y * scale));
    std::vector<Margin> out;
    if (left > 2) {
        out.push_back({"left", 0, 0, left - 1, s.height});
        out.push_back({"right", s.width - left + 1, 0, s.width, s.height});
    }
    if (bottom > 2) {
        out.push_back({"top", 0, 0, s.width, bottom - 1});
        out.push_back({"bottom", 0, s.height - bottom + 1, s.width, s.height});
    }
    for (Margin& m : out) m.rows = m.side[0] == 'l' || m.side[0] == 'r';
    return out;
}

void expectCoveredAndNotFlat(const Image& img, const Margin& m) {
    int uncovered = 0, flatLines = 0, lines = 0;
    const int outerEnd = m.rows ? m.y1 : m.x1, innerEnd = m.rows ? m.x1 : m.y1;
    const int outerStart = m.rows ? m.y0 : m.x0, innerStart = m.rows ? m.x0 : m.y0;
    for (int o = outerStart; o < outerEnd; ++o) {
        ++lines;
        const uint8_t* first = nullptr;
        bool flat = true;
        for (int i = innerStart; i < innerEnd; ++i) {
            const int x = m.rows ? i : o, y = m.rows ? o : i;
            const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
            if (p[3] == 0) ++uncovered;
            if (!first) first = p;
            for (int c = 0; c < 3 && flat; ++c) flat = std::abs(int(p[c]) - int(first[c])) <= 3;
        }
        if (flat) ++flatLines;
    }
    EXPECT_EQ(uncovered, 0) << m.side << " margin: pixels nothing was drawn on";
    EXPECT_LT(flatLines, lines * 9 / 10) << m.side << " margin: " << flatLines << " of " << lines
                                         << " lines in one colour";
}

TEST_F(ViewShapeTest, MarginsShowTheRoomOnEveryScreen) {
    const std::pair<const char*, std::function<Scene*()>> screens[] = {
        {"title", [] { return MainScreen::scene(); }},
        {"hub", [] { return LevelScreen::scene(); }},
        {"language popup", [] { return LanguageSelection::scene(); }},
        {"spa", [] { return Spa_View::scene(); }},
        {"makeover", [] { return Makeup_View::scene(); }},
        {"hidden objects", [] { return HiddenObject_View::scene(); }},
        {"tailoring", [] { return Dressup_View::scene(); }},
    };
    for (const Shape& shape : kShapes)
        for (const auto& [screen, make] : screens) {
            SCOPED_TRACE(name(shape) + " " + screen);
            SetUp();
            use(shape);
            Director::instance().runWithScene(make());
            seconds(5);
            const Image img = gpu_.shot();
            for (const Margin& m : marginsOf(shape)) expectCoveredAndNotFlat(img, m);
            gpu_.stop();
        }
}

// The snow falls over the whole view, margins too, on the title, the hub and every level.
TEST_F(ViewShapeTest, SnowFallsOverTheMargins) {
    const std::pair<const char*, std::function<Scene*()>> screens[] = {
        {"title", [] { return MainScreen::scene(); }},
        {"hub", [] { return LevelScreen::scene(); }},
        {"makeover", [] { return Makeup_View::scene(); }},
    };
    for (const auto& [screen, make] : screens) {
        SCOPED_TRACE(screen);
        SetUp();
        use({2400, 1080});
        Director::instance().runWithScene(make());
        seconds(12);
        ParticleSystem* snow = nullptr;
        std::function<void(Node*)> find = [&](Node* n) {
            if (auto* p = dynamic_cast<ParticleSystem*>(n); p && p->isDrawnInMargins()) snow = p;
            for (Node* c : n->getChildren()) find(c);
        };
        find(Director::instance().getRunningScene());
        ASSERT_NE(snow, nullptr);
        const Image with = gpu_.shot();
        snow->setVisible(false);
        const Image without = gpu_.shot();
        // Pixels of the left and right margins (480 pixels each) that the snow changes.
        int inMargins = 0;
        for (int y = 0; y < with.height; ++y)
            for (int x : {10, 200, 470, 1930, 2200, 2390}) {
                const size_t i = (size_t(y) * size_t(with.width) + size_t(x)) * 4;
                inMargins += with.rgba[i] != without.rgba[i] || with.rgba[i + 2] != without.rgba[i + 2];
            }
        EXPECT_GT(inMargins, 20) << "no snow in the margins";
        gpu_.stop();
    }
}

// The hub's windows answer where they are drawn; the margins answer nothing.
TEST_F(ViewShapeTest, TapsLandInTheDesignAreaOnly) {
    const std::pair<Vec2, const char*> windows[] = {{{392, 495}, "Spa_View"},
                                                    {{657, 495}, "Makeup_View"},
                                                    {{393, 249}, "HiddenObject_View"},
                                                    {{660, 228}, "Dressup_View"}};
    for (const Shape& shape : kShapes) {
        const Rect v = [&] {
            use(shape);
            return Director::instance().getVisibleRect();
        }();
        const Vec2 margin = v.origin.x < 0 ? Vec2{v.origin.x / 2, 384} : Vec2{512, v.origin.y / 2};
        for (const auto& [where, level] : windows) {
            SCOPED_TRACE(name(shape) + " " + level);
            SetUp();
            use(shape);
            Director::instance().runWithScene(LevelScreen::scene());
            seconds(2);
            clearEvents();
            tap(margin);
            seconds(2);
            EXPECT_EQ(Director::instance().getRunningScene()->rootLayerName(), "LevelScreen");
            EXPECT_TRUE(played().empty()) << "a tap in the margin made a sound";
            tap(where);
            seconds(2);
            EXPECT_EQ(Director::instance().getRunningScene()->rootLayerName(), level);
            gpu_.stop();
        }
    }
}

}  // namespace
}  // namespace qm::test
