// Frames the shells draw, read back from their screenshots: a few regions that matter, with
// tolerances.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "tests/platform/PlatformTestUtil.h"

namespace qm::test {
namespace {

struct Rgb {
    int r, g, b;
};

// The demo's colours, and where they are at 640 x 480 (design points times 0.625, y flipped).
constexpr Rgb kSky{24, 40, 88}, kSnow{235, 240, 250}, kBell{200, 40, 50}, kBellPressed{150, 20, 30};
// The bell is pressed at design point 760, 250, which lands at x = 760 * 0.625 = 475 and y = (768
// - 250) * 0.625 = 323.75, rounded to 324.
constexpr int kBellX = 475, kBellY = 324, kSkyX = 62, kSkyY = 42, kSnowX = 320, kSnowY = 449;

::testing::AssertionResult near(const Image& img, int x, int y, Rgb want) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height)
        return ::testing::AssertionFailure() << "(" << x << "," << y << ") is outside the image";
    // Pixels are four bytes each, row after row from the top. Widening to size_t before
    // multiplying keeps the index from overflowing int.
    const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    // The tolerance of 24 per channel must stay below half the gap between the two bell colours.
    // Their reds are 200 and 150, so a match needs at least 176 or at most 174, and no pixel
    // passes as both. Alpha is not compared.
    if (std::abs(p[0] - want.r) <= 24 && std::abs(p[1] - want.g) <= 24 &&
        std::abs(p[2] - want.b) <= 24)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << "," << y << ") is " << int(p[0]) << ","
                                         << int(p[1]) << "," << int(p[2]) << ", wanted about "
                                         << want.r << "," << want.g << "," << want.b;
}

// std::system returns a wait status, not an exit code, so it has to be unpacked. A command that
// didn't exit normally gives -1, which matches none of the codes the tests expect.
int shell(const std::string& cmd) {
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ShellPixelsTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = scratchDir(); }
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // An unreadable screenshot becomes a default Image, so the optional is never dereferenced when
    // empty and the caller's checks report the problem.
    Image shot(const std::string& name) {
        auto img = png::readFile(dir_ + "/" + name);
        return img ? *img : Image{};
    }
    std::string dir_;
};

TEST_F(ShellPixelsTest, RunnerShotsShowTheSceneThePressAndSurviveANewSurface) {
    // The frame between "down" and the shot lets the press be drawn. After "up" and "surface" two
    // more frames run, so restored.png must show the scene again with the bell released.
    writeFile(dir_ + "/s.script",
              "wait 0.2\nshot plain.png\ndown 760 250\nframe\nshot pressed.png\nup\n"
              "surface\nframe 2\nshot restored.png\n");
    ASSERT_EQ(shell("cd '" + dir_ + "' && '" + QM_RUNNER_BIN +
                    "' --script s.script --size 640x480 --trace trace.txt 2>errors.txt"),
              0)
        << readFile(dir_ + "/errors.txt");
    for (const char* name : {"plain.png", "pressed.png", "restored.png"}) {
        SCOPED_TRACE(name);
        Image img = shot(name);
        ASSERT_EQ(img.width, 640);
        ASSERT_EQ(img.height, 480);
        EXPECT_TRUE(near(img, kSkyX, kSkyY, kSky));
        EXPECT_TRUE(near(img, kSnowX, kSnowY, kSnow));
        EXPECT_TRUE(near(img, kBellX, kBellY,
                         std::string(name) == "pressed.png" ? kBellPressed : kBell));
    }
}

class DesktopPixelsTest : public ShellPixelsTest {
protected:
    // The base must run first to set dir_. A fatal failure in SetUp makes gtest skip the test
    // body, so a missing xvfb-run is reported once, by name.
    void SetUp() override {
        ShellPixelsTest::SetUp();
        if (shell("command -v xvfb-run >/dev/null") != 0) {
            FAIL() << "xvfb-run is missing (package xvfb)";
        }
    }
    // Leak checking stays with the runner's tests: the X11 and D-Bus libraries under SDL keep
    // memory to the end in sanitized builds.
    int desktop(const std::string& args) {
        // The -a switch picks a free display number, so runs side by side don't collide. Both
        // output streams go to out.txt, which each call overwrites, so read it before the next
        // call.
        return shell("cd '" + dir_ + "' && SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
                     "xvfb-run -a '" + QM_DESKTOP_BIN +
                     "' --data-dir data " + args + " >out.txt 2>&1");
    }
};

TEST_F(DesktopPixelsTest, WindowShowsTheSceneStretchedToItsSize) {
    ASSERT_EQ(desktop("--size 640x480 --frames 20 --screenshot window.png"), 0)
        << readFile(dir_ + "/out.txt");
    Image img = shot("window.png");
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 480);
    EXPECT_TRUE(near(img, kSkyX, kSkyY, kSky));
    EXPECT_TRUE(near(img, kSnowX, kSnowY, kSnow));
    EXPECT_TRUE(near(img, kBellX, kBellY, kBell));
    EXPECT_NE(readFile(dir_ + "/out.txt").find("host: call_multilang \"13\""), std::string::npos);
}

// A wide window keeps the picture's shape: the design area at 480 / 768 of its size, centred,
// 320 pixels in from either side of a 1280 x 480 window. --stretch fills the window instead.
TEST_F(DesktopPixelsTest, AWideWindowKeepsTheShapeUnlessStretchIsAsked) {
    ASSERT_EQ(desktop("--size 1280x480 --frames 20 --screenshot kept.png"), 0)
        << readFile(dir_ + "/out.txt");
    Image kept = shot("kept.png");
    ASSERT_EQ(kept.width, 1280);
    // The bell tells the two modes apart: 320 + 475 = 795 here, but 475 * 2 = 950 when stretched.
    // The snow point sits in the middle, at 640 either way.
    EXPECT_TRUE(near(kept, 320 + kBellX, kBellY, kBell));
    EXPECT_TRUE(near(kept, 320 + kSkyX, kSkyY, kSky));
    EXPECT_TRUE(near(kept, 320 + kSnowX, kSnowY, kSnow));

    ASSERT_EQ(desktop("--size 1280x480 --stretch --frames 20 --screenshot stretched.png"), 0)
        << readFile(dir_ + "/out.txt");
    Image stretched = shot("stretched.png");
    EXPECT_TRUE(near(stretched, kBellX * 2, kBellY, kBell));
    EXPECT_TRUE(near(stretched, kSnowX * 2, kSnowY, kSnow));
}

TEST_F(DesktopPixelsTest, WindowShrunkToOnePixelKeepsRunning) {
    // The screenshot measures 1 x 1, so it was taken after the resize, and exit code 0 shows that
    // the run reached its end.
    ASSERT_EQ(desktop("--frames 40 --resize-at 5 1x1 --screenshot tiny.png"), 0)
        << readFile(dir_ + "/out.txt");
    Image img = shot("tiny.png");
    EXPECT_EQ(img.width, 1);
    EXPECT_EQ(img.height, 1);
    EXPECT_NE(readFile(dir_ + "/out.txt").find("demo: ready"), std::string::npos)
        << "the game went on after the resize";
}

TEST_F(DesktopPixelsTest, BadOptionsAreRefusedBeforeAWindowOpens) {
    EXPECT_EQ(desktop("--frames 0"), 2);
    EXPECT_NE(readFile(dir_ + "/out.txt").find("--frames needs a whole number above 0"),
              std::string::npos);
    // The other tests always pair --screenshot with --frames; alone it is refused with the same
    // exit code 2, as is a size with only one number.
    EXPECT_EQ(desktop("--screenshot x.png"), 2);
    EXPECT_EQ(desktop("--size 10"), 2);
}

}  // namespace
}  // namespace qm::test
