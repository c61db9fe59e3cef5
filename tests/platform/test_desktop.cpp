/*
 * Tests the desktop front end without opening a window: the icon, the language choice, the host
 * calls, the command line options and the statistics overlay. Much of what they check goes through
 * state shared by the whole process, namely the file search paths, the log sinks and the Director.
 * A test therefore sets the paths it needs first and takes its sink or renderer out again before
 * the objects behind them die. The overlay test also draws a real frame into a headless context
 * and judges its pixels.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/DesktopEnv.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/Icon.h"
#include "platform/desktop/StatsOverlay.h"

namespace qm::desktop {
namespace {

TEST(DesktopIconTest, MadeFromThePackAtEverySizeAndLoggedWithoutIt) {
    files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    for (int size : {16, 48, 256}) {
        SCOPED_TRACE(size);
        auto icon = gameIcon(size);
        ASSERT_TRUE(icon);
        ASSERT_EQ(icon->width, size);
        ASSERT_EQ(icon->height, size);
        int opaque = 0;
        // Starting at byte 3 and stepping by 4 visits just the alpha values. At size 16 more than
        // 64 of the 256 pixels must be nearly opaque.
        for (std::size_t i = 3; i < icon->rgba.size(); i += 4) opaque += icon->rgba[i] > 200;
        EXPECT_GT(opaque, size * size / 4) << "the icon is mostly empty";
    }
    std::vector<std::string> lines;
    int sink = log::addSink([&](LogLevel, std::string_view, std::string_view m) {
        lines.emplace_back(m);
    });
    // With a search path that leads nowhere the picture can't be found, so no icon comes back and
    // the reason must appear in the log.
    files::setSearchPaths({"/nonexistent"});
    EXPECT_FALSE(gameIcon(32));
    // The sink writes to a local vector by reference, so it has to go before the test returns.
    log::removeSink(sink);
    EXPECT_THAT(lines, ::testing::Contains("no icon: the pack has no lvl1_Ch1.png"));
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty value counts as unset. The code
// is the lower-cased part before the first underscore, dot or at sign, so "DE_de" gives "de", and
// "fil_PH" keeps all three letters. "C", "POSIX" and no value at all fall back to "en".
TEST(DesktopLanguageTest, FirstSetLocaleVariableGivesTheCode) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* code;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "fr_FR@euro", "fr"},
        {nullptr, nullptr, "pt_BR", "pt"},
        {nullptr, nullptr, "hr", "hr"},
        {nullptr, nullptr, "DE_de", "de"},
        {nullptr, "sv_SE.UTF-8", "de_DE.UTF-8", "sv"},
        {"ja_JP.UTF-8", "sv_SE.UTF-8", "de_DE.UTF-8", "ja"},
        {"", "", "it_IT.UTF-8", "it"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "fil_PH", "fil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        EXPECT_EQ(languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.code);
    }
}

// Collects each log message as "tag: text" while a test runs, so that whole lines can be compared.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        sink_ = log::addSink([this](LogLevel, std::string_view tag, std::string_view msg) {
            lines_.push_back(std::string(tag) + ": " + std::string(msg));
        });
    }
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { log::removeSink(sink_); }
    bool logged(const std::string& line) const {
        for (const auto& l : lines_)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines_;
    int sink_ = 0;
};

TEST_F(DesktopHostTest, CallsAreLoggedAndOnlyTheExitRequestQuits) {
    int quits = 0;
    DesktopHost host([&] { ++quits; });
    // The line about the saved picture is expected to join this folder with the file name given in
    // the call.
    files::setWritableDirectory("/home/player/.local/share/quillmere");
    host.call({HostClass::Activity, "showMore", {}, HostReturns::Activity});
    host.call({HostClass::EngineActivity, "showInterstitialAd", {}});
    host.call({HostClass::Activity, "call_multilang", "10"});
    EXPECT_EQ(quits, 0);
    host.call({HostClass::ShareBridge, "SaveImageAndroidJNI", "Image_Save.png"});
    // Differs from the showMore call above only in the method name, so it is the name that must
    // decide about quitting.
    host.call({HostClass::Activity, "getInstance", {}, HostReturns::Activity});
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(logged("host: showMore"));
    EXPECT_TRUE(logged("host: call_multilang \"10\""));
    EXPECT_TRUE(logged(
        "host: the picture to share was saved at "
        "/home/player/.local/share/quillmere/Image_Save.png"));
    host.messageBox("AdColony ad Available", "AdColony ad Available");
    EXPECT_TRUE(logged("host: message box \"AdColony ad Available\" \"AdColony ad Available\""));
}

TEST(DesktopOptionsTest, BadOptionsAreNamed) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--size", "1024"}, "--size needs WxH"},
        {{"--size", "0x768"}, "--size needs WxH"},
        {{"--frames", "-1"}, "--frames needs a whole number above 0"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "5", "--resize-at", "2", "big"}, "--resize-at needs a frame number and WxH"},
        {{"--screenshot", "a.png"}, "--screenshot and --resize-at need --frames"},
        {{"--window"}, "unknown option '--window'"},
    };
    for (const Case& c : cases) {
        // The parser gets the arguments as main does, with the program name in front. Options and
        // error are new for each case, so nothing carries over from the one before.
        std::vector<const char*> argv{"quillmere"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Options o;
        std::string error;
        EXPECT_FALSE(parseOptions(int(argv.size()), argv.data(), o, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    const char* good[] = {"quillmere", "--size", "800x600", "--frames", "3", "--resize-at",
                          "2",         "1x1",    "--screenshot", "s.png"};
    Options o;
    std::string error;
    // The 10 is the number of entries in the array above, program name included, and has to change
    // with it. A size of 1x1 is accepted, while the zero width above is refused.
    ASSERT_TRUE(parseOptions(10, good, o, error)) << error;
    EXPECT_EQ(o.size.width, 800);
    EXPECT_EQ(o.frames, 3u);
    EXPECT_EQ(o.resizeAt, 2u);
    EXPECT_EQ(o.resizeTo.height, 1);
}

}  // namespace
}  // namespace qm::desktop

namespace qm::test {
namespace {

TEST(DesktopStatsOverlayTest, HiddenUntilToggledAndRenewedOnceASecond) {
    files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    // Clears what earlier tests may have left in the Director, so the check for no overlay starts
    // from a known state.
    Director::instance().reset();
    StatsOverlay overlay;
    EXPECT_FALSE(overlay.shown());
    EXPECT_EQ(Director::instance().getOverlay(), nullptr) << "nothing over the game by default";

    overlay.toggle();
    ASSERT_TRUE(overlay.shown());
    GLES2Renderer::FrameStats frame;
    frame.drawCalls = 22;
    frame.fill = 2.31;
    // 59 frames of 1/60 s add up to about 0.983 s, just short of the second that brings the first
    // text.
    for (int i = 0; i < 59; ++i) overlay.frameDone(1.0 / 60, frame);
    EXPECT_EQ(overlay.text(), "") << "not before a second has passed";
    // This slower frame takes the total to 61/60 s over 60 frames, which gives a mean of 16.9 ms
    // and a longest frame of 33.3 ms.
    overlay.frameDone(2.0 / 60, frame);
    const std::string& text = overlay.text();
    EXPECT_NE(text.find("frame 16.9 ms (longest 33.3)"), std::string::npos) << text;
    EXPECT_NE(text.find("draw calls 22  fill 2.31"), std::string::npos) << text;
    EXPECT_NE(text.find("textures "), std::string::npos) << text;

    // Drawn over a white scene: a dark panel in the top left corner with light text in it.
    auto context = HeadlessContext::create(1024, 768);
    ASSERT_NE(context, nullptr) << "no headless EGL context";
    // Declared after the context, so it is destroyed first, while the GL context still exists.
    auto renderer = GLES2Renderer::create();
    ASSERT_NE(renderer, nullptr);
    renderer->setSurface(context->framebuffer(), 1024, 768);
    Director::instance().setRenderer(renderer.get());
    Scene* white = Scene::create();
    white->addChild(LayerColor::create({255, 255, 255, 255}));
    Director::instance().runWithScene(white);
    Director::instance().mainLoop(1.0f / 60);
    Image img = context->readPixels();
    // Points at the red byte of a pixel, with rows counted from the top. For (600, 400) in a
    // picture 1024 wide that is byte (400 * 1024 + 600) * 4 = 1640800.
    auto at = [&img](int x, int yFromTop) {
        return &img.rgba[(size_t(yFromTop) * size_t(img.width) + size_t(x)) * 4];
    };
    // The area scanned is 324 by 52, or 16848 pixels, so the panel has to darken nearly half of
    // it. Red values from 120 to 200 count as neither dark nor light.
    int dark = 0, light = 0;
    for (int y = 8; y < 60; ++y)
        for (int x = 6; x < 330; ++x) {
            dark += at(x, y)[0] < 120;
            light += at(x, y)[0] > 200;
        }
    EXPECT_GT(dark, 8000) << "the panel";
    EXPECT_GT(light, 200) << "the text";
    EXPECT_EQ(at(600, 400)[0], 255) << "the game beside it";

    overlay.toggle();
    EXPECT_EQ(Director::instance().getOverlay(), nullptr);
    // The Director outlives this test and holds a plain pointer, so it must let go of the renderer
    // before that is destroyed.
    Director::instance().setRenderer(nullptr);
    Director::instance().reset();
}

}  // namespace
}  // namespace qm::test
