/*
 * Tests the application around the levels: launch, a surface that comes back, background and
 * foreground, language choice, calls from the host, view scaling and the splash. Tests read
 * events_, whose entries begin with a frame number and a kind, or events(kind), which gives one
 * kind without that prefix. Globals such as music, sfx, ScalePixels and LanguageID carry state
 * from step to step, so tests set what they need before the step they check. Frames run at 60 a
 * second, which is how waits become frame counts.
 */
#include "tests/game/GameFixture.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "engine/services/HostCallbacks.h"
#include "engine/services/Settings.h"
#include "game/main/GameApp.h"
#include "game/app/GameScreen.h"
#include "game/app/Globals.h"
#include "game/app/MultiLanguage.h"
#include "game/menus/SplashActivity.h"

namespace qm::test {
namespace {

class AppTest : public GameTest {};

TEST_F(AppTest, LaunchRunsItsStepsInOrder) {
    launch("xx");
    std::vector<std::string> got;
    for (const auto& e : events_) {
        // Entries read like 0 music stop: frame, kind, details. Dropping everything up to the
        // first space leaves the frame out, so the order is tested and not the timing.
        auto rest = e.substr(e.find(' ') + 1);
        if (rest.rfind("host ", 0) == 0 || rest.rfind("music ", 0) == 0 ||
            rest.rfind("scene ", 0) == 0)
            got.push_back(rest);
    }
    ASSERT_GE(got.size(), 7u);
    EXPECT_EQ(got[0], "host setTrackerWithTrackingId \"UA-00000000-1\"");
    EXPECT_EQ(got[1], "music stop");
    EXPECT_EQ(got[2], "music play \"main screen  music.mp3\" loop");
    EXPECT_EQ(got[3], "music volume 0");
    EXPECT_EQ(got[4], "host call_multilang \"13\"");
    EXPECT_EQ(got[5], "host hideMore");  // the splash being built
    EXPECT_EQ(got[6], "scene SplashActivity");
    EXPECT_EQ(My_ScreenSize, Size(1024, 768));
    EXPECT_EQ(Director::instance().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(Director::instance().isDisplayStats());
}

TEST_F(AppTest, SecondSurfaceOnlyRestoresGraphics) {
    // With no view the first surfaceCreated() launches through the factory; the second finds the
    // application there, so it runs the restore callback and posts the foreground event while apps
    // stays at 1.
    Director::instance().setHasView(false);
    int apps = 0;
    auto factory = [&apps] {
        ++apps;
        return createApplication();
    };
    surfaceCreated({1024, 768}, factory);
    frames(3);
    const Scene* scene = Director::instance().getRunningScene();
    int foreground = 0;
    Node observer;
    Director::instance().getNotificationCenter().addObserver(
        &observer, "event_come_to_foreground", [&](Ref*) { ++foreground; });
    clearEvents();
    int restored = 0;
    surfaceCreated({1024, 768}, factory, [&] { ++restored; });
    EXPECT_EQ(apps, 1);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(foreground, 1);
    EXPECT_TRUE(events("music").empty());
    EXPECT_EQ(Director::instance().getRunningScene(), scene);
    // The observer lives on the stack, so it is taken out before it goes and the center could call
    // it again.
    Director::instance().getNotificationCenter().removeAllObservers(&observer);
}

TEST_F(AppTest, BackgroundSilencesAndForegroundHonoursTheSwitches) {
    launch();
    struct Case { int music, sfx; std::vector<std::string> back; };
    for (auto c : {Case{1, 1, {"music volume 1", "effect volume 1"}},
                   Case{0, 1, {"effect volume 1"}}, Case{0, 0, {}}}) {
        music = c.music;
        sfx = c.sfx;
        clearEvents();
        Application::instance()->applicationDidEnterBackground();
        EXPECT_FALSE(Director::instance().isAnimating());
        Application::instance()->applicationWillEnterForeground();
        EXPECT_TRUE(Director::instance().isAnimating());
        // Both volumes drop to 0 before anything resumes, and only a switch that is on brings its
        // own back to 1. With music 0 and sfx 1 the list is these six followed by effect volume 1.
        std::vector<std::string> want = {"music pause", "effect pauseall", "music volume 0",
                                         "effect volume 0", "music resume", "effect resumeall"};
        std::vector<std::string> got;
        for (auto& e : events_) {
            auto rest = e.substr(e.find(' ') + 1);
            if (rest.rfind("music ", 0) == 0 || rest.rfind("effect ", 0) == 0) got.push_back(rest);
        }
        want.insert(want.end(), c.back.begin(), c.back.end());
        EXPECT_EQ(got, want) << "music " << c.music << " sfx " << c.sfx;
        EXPECT_EQ(Audio::instance().musicVolume(), float(c.music));
        EXPECT_EQ(Audio::instance().effectsVolume(), float(c.sfx));
    }
}

TEST_F(AppTest, DeviceLanguageTable) {
    struct Case { const char* code; int id; };
    // Codes must match whole: de is 10, but de-AT and deu get 13, the same id as en and the
    // unknown xx. An id of 0, as for ad, is a real result and not a miss.
    for (auto c : {Case{"de", 10}, Case{"hr", 22}, Case{"lv", 31}, Case{"th", 49}, Case{"en", 13},
                   Case{"ad", 0}, Case{"zh", 54}, Case{"xx", 13}, Case{"de-AT", 13},
                   Case{"deu", 13}, Case{"", 13}}) {
        host_->setLanguageCode(c.code);
        resolveLanguage();
        EXPECT_EQ(LanguageID, c.id) << c.code;
    }
}

TEST_F(AppTest, PickedLanguageWinsAndSurvivesARestartOfTheStore) {
    Settings::instance().setBool("IsLocalAppLanguage", true);
    Settings::instance().setInt("MyMultiLanguageID", 26);
    ASSERT_TRUE(Settings::instance().flush());
    // Reopening the flushed store stands in for a restart, so the pick has to be read back. The
    // lookup itself settles LanguageID: the pick beats the host's de while the switch is on, and
    // with it off the next lookup gives 10.
    Settings::instance().open(Settings::instance().path());
    host_->setLanguageCode("de");
    const std::string japanese = WuxoMultiLanguageString("Fix");
    EXPECT_EQ(LanguageID, 26);
    Settings::instance().setBool("IsLocalAppLanguage", false);
    const std::string german = WuxoMultiLanguageString("Fix");
    EXPECT_EQ(LanguageID, 10);
    EXPECT_NE(japanese, german);
    EXPECT_FALSE(german.empty());
}

TEST_F(AppTest, LookupsThatFindNothingFallBackAndLog) {
    host_->setLanguageCode("en");
    const std::string english = WuxoMultiLanguageString("seconds");
    ASSERT_FALSE(english.empty());
    // An unknown key gives an empty text, an unknown language id the English one; each leaves its
    // own log line.
    EXPECT_EQ(WuxoMultiLanguageString("no such key"), "");
    EXPECT_TRUE(logged("no texts for key"));
    Settings::instance().setBool("IsLocalAppLanguage", true);
    Settings::instance().setInt("MyMultiLanguageID", 99);
    EXPECT_EQ(std::string(WuxoMultiLanguageString("seconds")), english);
    EXPECT_TRUE(logged("using English"));
}

TEST_F(AppTest, HostCallbacks) {
    launch();
    // One is added to the number: -81 is kept as -80, and abc reads as 0 and becomes 1.
    hostcall::byName("ScaleMyView", "-81");
    EXPECT_EQ(ScalePixels, -80.0f);
    EXPECT_TRUE(IsScaleWithAnimation);
    EXPECT_TRUE(logged("-81 View Scale"));
    hostcall::byName("ScaleMyView", "abc");
    EXPECT_EQ(ScalePixels, 1.0f);
    // Host numbers are read like atoi, but saturate and are clamped to a usable scale.
    const std::pair<const char*, float> numbers[] = {
        {" 42px", 43.0f},       {"", 1.0f},           {"+7", 8.0f},
        {"2147483647", 1001.0f}, {"-99999999999999999999999", -999.0f}};
    // The limit of 1000 either way applies before the one is added, hence 1001 at the top and -999
    // at the bottom.
    for (const auto& [text, pixels] : numbers) {
        hostcall::byName("ScaleMyView", text);
        EXPECT_EQ(ScalePixels, pixels) << text;
    }
    EXPECT_TRUE(logged("ScaleMyView 2147483647 is out of range; 1000 taken"));
    hostcall::byName("saveShareCallback");
    EXPECT_TRUE(logged("Sharing Done"));
    hostcall::byName("isAdColonyAdAvailable");
    EXPECT_TRUE(Settings::instance().getBool("isAdColonyAdAvailable"));
    hostcall::byName("AdColonyVideoShown");
    EXPECT_FALSE(Settings::instance().getBool("isAdColonyAdAvailable"));
    EXPECT_EQ(events("messagebox"),
              (std::vector<std::string>{"\"AdColony ad Available\" \"AdColony ad Available\"",
                                        "\"AdColony Video Compelte\" \"AdColony Video Compelte\""}));
    // This is the full list of settings events: each write is followed by its own flush, with
    // nothing else written in between.
    EXPECT_EQ(events("settings"),
              (std::vector<std::string>{"set isAdColonyAdAvailable true", "flush",
                                        "set isAdColonyAdAvailable false", "flush"}));
}

// A screen that follows the conventions and nothing else.
class PlainScreen : public GameScreen {
public:
    static PlainScreen* create() { return createScreen<PlainScreen>(); }
    bool init() override {
        beginScreen("Quillmere_Test", true);
        finishScreen(1.5f, true);
        return true;
    }
};

TEST_F(AppTest, ScaleRequestsAreAppliedOnceWithAnimation) {
    My_ScreenSize = {1024, 768};
    // Set directly, so 80 is already the percentage; through ScaleMyView() it would be asked for
    // as 79.
    ScalePixels = 80;
    IsScaleWithAnimation = true;
    PlainScreen* screen = PlainScreen::create();
    Director::instance().runWithScene(Scene::create());
    Director::instance().getRunningScene()->addChild(screen);
    // Created after the request: applied at once.
    EXPECT_EQ(screen->getScaleY(), 0.8f);
    EXPECT_EQ(screen->getAnchorPoint(), Vec2(0.5f, 1.0f));
    EXPECT_FALSE(IsScaleWithAnimation);
    frames(1);
    EXPECT_EQ(screen->getNumberOfRunningActions(), 0u);
    ScaleMyView("59");
    frames(1);
    EXPECT_EQ(screen->getNumberOfRunningActions(), 1u);
    // The scaling takes 0.5 s, 30 frames, after the frame that started it.
    frames(30);
    EXPECT_EQ(screen->getScaleY(), 0.6f);
    frames(29);
    EXPECT_EQ(screen->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(screen->getScaleY(), 0.6f);
    EXPECT_FALSE(screen->isKeypadEnabled());
    // 61 frames have passed so far; 30 more make 91, just beyond the 90 of the 1.5 s given to
    // finishScreen().
    frames(30);
    EXPECT_TRUE(screen->isKeypadEnabled());  // 1.5 s after it entered
}

// The host's number plus one is the percentage; its sign is the edge the view keeps. A
// negative one once gave a vertical scale below 0: every screen upside down, off the display.
TEST_F(AppTest, AViewScaleKeepsTheTopEdgeForAPositiveRequestAndTheBottomForANegativeOne) {
    struct Case { const char* request; Vec2 anchor; float scaleY; };
    // 79 + 1 is 80, so 0.8 with the anchor at the top; -81 + 1 is -80, where the sign moves the
    // anchor to the bottom and the size again gives 0.8.
    for (auto c : {Case{"79", {0.5f, 1.0f}, 0.8f}, Case{"-81", {0.5f, 0.0f}, 0.8f},
                   Case{"99", {0.5f, 1.0f}, 1.0f}, Case{"-101", {0.5f, 0.0f}, 1.0f}}) {
        SCOPED_TRACE(c.request);
        My_ScreenSize = {1024, 768};
        ScaleMyView(c.request);
        Director::instance().runWithScene(Scene::create());
        PlainScreen* atOnce = PlainScreen::create();
        Director::instance().getRunningScene()->addChild(atOnce);
        EXPECT_EQ(atOnce->getAnchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(atOnce->getScaleY(), c.scaleY);

        // The same request while a screen shows: applied over 0.5 s.
        ScaleMyView("49");
        // 49 asks for 0.5, a size no case uses, so the repeated request below has a visible change
        // to make. 31 frames are one to start and 30 to scale.
        frames(31);
        ASSERT_FLOAT_EQ(atOnce->getScaleY(), 0.5f);
        ScaleMyView(c.request);
        frames(31);
        EXPECT_EQ(atOnce->getAnchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(atOnce->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(atOnce->getScaleY(), c.scaleY);
        Director::instance().reset();
    }
}

TEST_F(AppTest, SplashStretchesItsPictureOverTheWindowAndTakesNoInput) {
    struct Case { Size window; bool picture; float sx, sy; };
    // The factors are window over picture size: one picture fits 1024 x 768, the upright one 768 x
    // 1024, so 600 x 800 gives 0.78125 both ways. A square window gets no picture.
    for (auto c : {Case{{1024, 768}, true, 1, 1}, Case{{2048, 1536}, true, 2, 2},
                   Case{{768, 1024}, true, 1, 1}, Case{{600, 800}, true, 600.0f / 768, 800.0f / 1024},
                   Case{{800, 800}, false, 0, 0}}) {
        SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height)));
        Director::instance().setDesignResolutionSize(c.window);
        clearEvents();
        SplashActivity* splash = SplashActivity::create();
        EXPECT_FALSE(splash->isTouchEnabled());
        EXPECT_FALSE(splash->isKeypadEnabled());
        EXPECT_EQ(events("host"), std::vector<std::string>{"hideMore"});
        ASSERT_EQ(splash->getChildrenCount(), c.picture ? 1u : 0u);
        if (!c.picture) continue;
        auto* picture = dynamic_cast<Sprite*>(splash->getChildren().front());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->getFileName(), "Default.png");
        EXPECT_EQ(picture->getPosition(), Vec2(c.window.width / 2, c.window.height / 2));
        EXPECT_FLOAT_EQ(picture->getScaleX(), c.sx);
        EXPECT_FLOAT_EQ(picture->getScaleY(), c.sy);
    }
}

TEST_F(AppTest, SplashScalesFromTheBottomEdgeAndAnEmptySplashStillMovesOn) {
    My_ScreenSize = {1024, 768};
    // A square window, so no picture child: the hand-over is shown not to hang on one.
    Director::instance().setDesignResolutionSize({800, 800});
    Director::instance().runWithScene(SplashActivity::scene());
    auto* splash = dynamic_cast<SplashActivity*>(
        Director::instance().getRunningScene()->getChildren().front());
    ASSERT_TRUE(splash);
    EXPECT_EQ(splash->getChildrenCount(), 0u);
    // The hand-over is on the first frame, so the splash's own scaling is watched without it.
    splash->unschedule(&SplashActivity::redirect);
    ScalePixels = -80;
    IsScaleWithAnimation = true;
    frames(1);
    EXPECT_FALSE(IsScaleWithAnimation);
    EXPECT_EQ(splash->getAnchorPoint(), Vec2(0.5f, 0.0f));
    frames(30);
    EXPECT_EQ(splash->getScaleX(), 1.0f);
    EXPECT_EQ(splash->getScaleY(), 0.8f);
    EXPECT_EQ(splash->getNumberOfRunningActions(), 0u);

    // With redirect scheduled again a single frame is enough to put the main screen in place.
    splash->schedule(&SplashActivity::redirect);
    frames(1);
    EXPECT_EQ(Director::instance().getRunningScene()->getChildren().front()->className(),
              std::string("MainScreen"));
}

TEST_F(AppTest, StartingOverRecordsEveryLogLineOnce) {
    // The test framework has already called SetUp() once, so a log hook that piled up would record
    // the line three times. The leading 0 is the frame, as none has run.
    SetUp();
    SetUp();
    log::warn("fixture", "once");
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "0 log fixture: once"), 1);
}

TEST_F(AppTest, TextLookupsStayValidSideBySide) {
    const std::string first = WuxoMultiLanguageString("TitleWord1");
    const std::string second = WuxoMultiLanguageString("TitleWord2");
    // Needed for the check to mean anything: with equal words a shared buffer would go unnoticed.
    ASSERT_NE(first, second);
    // Two lookups in one expression: the first text must survive the second lookup.
    EXPECT_EQ(WuxoMultiLanguageString("TitleWord1") + "|" + WuxoMultiLanguageString("TitleWord2"),
              first + "|" + second);
}

}  // namespace
}  // namespace qm::test
