/*
 * Checks when a screen on its way out may still make a sound. A screen is silenced once it has
 * both stopped all effects and asked for its replacement, in either order; the next screen, and
 * code outside any screen, stay audible. The tests drive this from back key and touch callbacks,
 * then run frames so that timers and actions of the old screen fall due. A trace sink gathers what
 * was really played or stopped, and the log shows what was refused.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "engine/actions/Actions.h"
#include "engine/base/Trace.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "tests/engine/EngineFixture.h"

namespace qm::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Returns the id of the effect, which a refused sound receives as well.
unsigned play(const std::string& file) { return Audio::instance().playEffect(file); }

// One screen of the fixture. Its sounds are named after what asks for them, so the trace says
// whose code each one came from.
class Screen : public Layer {
public:
    static Screen* create(std::function<void(Screen&)> onInit = {}) {
        auto* s = createAutoreleased<Screen>();
        // Runs before the screen has a parent, inside the callback of whichever screen is building
        // it. Sounds asked for here therefore test the time before the replacement is requested.
        if (onInit) onInit(*s);
        return s;
    }
    void onEnter() override {
        Layer::onEnter();
        if (enterSound) play(enterSound);
    }
    void keyBackClicked() override {
        if (onBack) onBack();
    }
    void touchesBegan(const std::vector<Touch*>&) override {
        if (onTouch) onTouch();
    }
    // A timer and an action of this screen, each due after `delay`, ask for a sound. The
    // action's node takes itself away first, as a flying item does when it lands.
    void soundsLater(float delay, const std::string& timerSound, const std::string& actionMusic) {
        scheduleOnce([timerSound](float) { play(timerSound); }, delay, "sound");
        Node* item = Node::create();
        addChild(item);
        // When the music is asked for, item has no parent any more, so looking upwards from it
        // would not lead to the screen. The request must still be counted as this screen's.
        item->runAction(Sequence::create(DelayTime::create(delay),
                                         CallFunc::create([item, actionMusic] {
                                             item->removeFromParent();
                                             Audio::instance().playMusic(actionMusic);
                                         })));
    }

    const char* enterSound = nullptr;
    std::function<void()> onBack, onTouch;
};

Scene* sceneWith(Layer* layer) {
    Scene* s = Scene::create();
    s->addChild(layer);
    return s;
}

class LeavingSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Audio::instance().reset();
        // Goes in after the reset and before any screen runs, so that every sound of the test
        // meets the recording backend.
        Audio::instance().setBackend(std::make_unique<RecordingAudioBackend>());
        trace::setSink([this](std::string_view kind, std::string_view details) {
            // Other kinds of trace are dropped, which lets the tests compare the whole list or its
            // last entry.
            if (kind == "effect" || kind == "music")
                sounds.push_back(std::string(kind) + " " + std::string(details));
        });
    }
    void TearDown() override {
        Audio::instance().reset();
        EngineTest::TearDown();
    }

    // Starts a screen that hears both the back key and touches, the two ways in which the tests
    // make a screen leave.
    Screen* runScreen() {
        Screen* s = Screen::create();
        s->setKeypadEnabled(true);
        s->setTouchEnabled(true);
        Director::instance().runWithScene(sceneWith(s));
        return s;
    }
    static std::string refusal(const std::string& file) {
        return "audio: sound refused, its screen is leaving: \"" + file + "\"";
    }
    bool refusedLogged(const std::string& file) const { return logged(refusal(file)); }

    std::vector<std::string> sounds;
};

TEST_F(LeavingSceneTest, OnlyAScreenThatStoppedAllAndAskedForItsReplacementIsSilenced) {
    struct Case {
        const char* name;
        bool stopAll, replace, replaceFirst, silenced;
    };
    for (const Case& c : {Case{"stop all, then replace", true, true, false, true},
                          Case{"replace, then stop all", true, true, true, true},
                          Case{"only replace", false, true, false, false},
                          Case{"only stop all", true, false, false, false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture. The reset in SetUp also starts the effect ids again,
        // which is why the expected line says id=1 in every round.
        TearDown();
        SetUp();
        Screen* old = runScreen();
        // All of this runs inside the old screen's own back key handler, so the stop, the
        // replacement and the later sounds are all its doing.
        old->onBack = [&c, old] {
            auto replace = [] {
                Director::instance().replaceScene(
                    TransitionFade::create(1.0f, sceneWith(Screen::create())));
            };
            if (c.replace && c.replaceFirst) replace();
            if (c.stopAll) Audio::instance().stopAllEffects();
            if (c.replace && !c.replaceFirst) replace();
            // Asked for last, in every case, so the delays of 0.3 seconds run out after the screen
            // has or has not been marked as leaving, and well within the fade of one second.
            old->soundsLater(0.3f, "old timer.mp3", "old action.mp3");
        };
        frames(1);
        Director::instance().getTouchDispatcher().backKey();
        // Both fall due under the fade, while the old screen still runs.
        frames(30);
        // Effects carry an id in the trace and music does not, so only the first line depends on
        // the numbering.
        const std::vector<std::string> heard = {"effect play \"old timer.mp3\" id=1 once",
                                                "music play \"old action.mp3\" loop"};
        for (const std::string& sound : heard) {
            const bool played = std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
            EXPECT_EQ(played, !c.silenced) << sound;
        }
        // A sound must be either played or logged as refused: the log has the refusal in exactly
        // the cases where the trace lacks the sound.
        EXPECT_EQ(refusedLogged("old timer.mp3"), c.silenced);
        EXPECT_EQ(refusedLogged("old action.mp3"), c.silenced);
    }
}

TEST_F(LeavingSceneTest, TheNewScreenIsHeardFromItsBuildOnWhileTheOldOneIsRefused) {
    Screen* old = runScreen();
    unsigned refusedId = 0;
    old->onBack = [old, &refusedId] {
        Audio::instance().stopAllEffects();
        // Between the two steps the screen is not leaving yet: its click is heard.
        play("old click.mp3");
        // Built after the stop but before the replacement is requested, so its first sound is
        // heard although the old screen's handler is still running.
        Screen* next = Screen::create([](Screen& s) {
            play("new init.mp3");
            s.enterSound = "new enter.mp3";
            s.scheduleOnce([](float) { play("new timer.mp3"); }, 0.2f, "sound");
        });
        Director::instance().replaceScene(TransitionFade::create(1.0f, sceneWith(next)));
        // Both steps are done by now, so this is refused at once, within the same handler.
        refusedId = play("old after replace.mp3");
        old->soundsLater(0.3f, "old timer.mp3", "old action.mp3");
    };
    frames(1);
    Director::instance().getTouchDispatcher().backKey();
    frames(30);
    // Outside any screen's code a sound is always heard.
    play("no screen.mp3");
    // The gaps in the ids are the refused effects: 3 is "old after replace" and 6 is "old timer".
    // The new screen's enter sound has id 4, so it enters after the handler has asked for id 3.
    // The refused music uses up no id.
    EXPECT_THAT(sounds, ElementsAre("effect stopall", "effect play \"old click.mp3\" id=1 once",
                                    "effect play \"new init.mp3\" id=2 once",
                                    "effect play \"new enter.mp3\" id=4 once",
                                    "effect play \"new timer.mp3\" id=5 once",
                                    "effect play \"no screen.mp3\" id=7 once"));
    for (const char* file : {"old after replace.mp3", "old timer.mp3", "old action.mp3"})
        EXPECT_TRUE(refusedLogged(file)) << file;
    // A refused sound's id is a real one that plays nothing; stopping it is harmless.
    EXPECT_EQ(refusedId, 3u);
    EXPECT_TRUE(Audio::instance().handedOut(refusedId));
    EXPECT_FALSE(Audio::instance().handedOut(0));
    // Seven ids were given out, so 8 is the first that was not; 0 is never a valid one.
    EXPECT_FALSE(Audio::instance().handedOut(8));
    Audio::instance().stopEffect(refusedId);
    EXPECT_EQ(sounds.back(), "effect stop id=3");
}

TEST_F(LeavingSceneTest, TheNextScreenLeavesInItsTurn) {
    Screen* first = runScreen();
    Screen* second = Screen::create();
    // Until the first screen leaves, second has no parent to own it, so this reference keeps it
    // alive through the frames in between.
    RefPtr<Screen> keepSecond(second);  // its scene is built when the first one leaves
    second->setTouchEnabled(true);
    first->onBack = [second] {
        Audio::instance().stopAllEffects();
        Director::instance().replaceScene(TransitionFade::create(1.0f, sceneWith(second)));
    };
    frames(1);
    Director::instance().getTouchDispatcher().backKey();
    // Long enough for the fade to end, so that the second scene itself is running and not the
    // transition.
    frames(70);
    ASSERT_EQ(Director::instance().getRunningScene(), second->getParent());
    // The first screen's leaving is its own: the second is heard once it runs.
    second->soundsLater(0.1f, "second timer.mp3", "second action.mp3");
    frames(10);
    EXPECT_THAT(sounds, Contains("effect play \"second timer.mp3\" id=1 once"));
    EXPECT_THAT(sounds, Contains("music play \"second action.mp3\" loop"));

    // Left from a touch this time, straight to the third screen with no fade.
    Screen* third = Screen::create([](Screen& s) { s.enterSound = "third enter.mp3"; });
    // Replaces first and stops afterwards, the reverse of how the first screen left. The handler
    // is reached by touch because only touch was enabled on second.
    second->onTouch = [second, third] {
        Director::instance().replaceScene(sceneWith(third));
        Audio::instance().stopAllEffects();
        play("second after leaving.mp3");
    };
    Director::instance().getTouchDispatcher().touchesBegan({{1, {500, 400}}});
    // Without a transition a single frame is enough to bring in the third scene.
    frames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), third->getParent());
    // The refused sound took id 2, so the third screen's enter sound has id 3. It is also the last
    // entry, after the "stopall" of the handler, which shows that the stop did not silence the
    // newcomer.
    EXPECT_EQ(sounds.back(), "effect play \"third enter.mp3\" id=3 once");
    EXPECT_TRUE(refusedLogged("second after leaving.mp3"));
}

}  // namespace
}  // namespace qm::test
