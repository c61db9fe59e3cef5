/*
 * Follows the title screen along its clock: the card drops, the voice sounds at 1.5 s, the card
 * lands at 2.5 s and the back key starts to work then. Tests step time to just before and just
 * after such a moment and compare what the recorded events and the nodes say. Another group builds
 * the title in one language after another and measures the words on the card, with two geometry
 * helpers to prove that the tilted words do not touch. The globals for music, effects, language
 * and the popup flag outlive a screen, so tests set them before opening it or check them after
 * leaving.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/media/Label.h"
#include "engine/media/SkeletonAnimation.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/app/MultiLanguage.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "tests/game/MenusFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

class MainScreenTest : public MenusTest {
protected:
    MainScreen* openTitle() {
        run(MainScreen::scene());
        return screen<MainScreen>();
    }
    // A fresh game whose device speaks language `id`.
    MainScreen* openTitleIn(int id) {
        // The restart comes first and the language is set after it, because the title's words are
        // laid out when the screen is built. Device code and LanguageID are set together so that
        // they agree.
        TearDown();
        SetUp();
        host_->setLanguageCode(std::string(languageCodeOf(id)));
        LanguageID = id;
        return openTitle();
    }
    // Looks at direct children of the card, so the shadow copies, which are children of the words,
    // are left out. The order is that of the title words, and tests index the result by word.
    static std::vector<Label*> titleLabels(MainScreen* title) {
        std::vector<Label*> fronts;
        for (Node* child : title->titleCard->getChildren())
            if (auto* label = dynamic_cast<Label*>(child)) fronts.push_back(label);
        return fronts;
    }
};

TEST_F(MainScreenTest, TitleVoicePlaysAtOneAndAHalfSecondsAndOnCardTapsOnlyWhenTheCardIsStill) {
    MainScreen* title = openTitle();
    seconds(2.4);
    EXPECT_THAT(timesOf("effect", "\"QUILLMERE.mp3\""), ElementsAre(1.5));

    // Still dropping (until 2.5 s), then resting but squashing and sounding its entry sting
    // (until 3.8 s).
    ASSERT_GT(title->titleCard->getPositionY(), 384.891693f);
    // The card is still above its resting height here, so the tap must not repeat the voice.
    tap(title->titleCard);
    seconds(1.0);
    tap(title->titleCard);
    EXPECT_EQ(eventsWith("effect", "\"QUILLMERE.mp3\"").size(), 1u);
    EXPECT_THAT(timesOf("effect", "play \"Title entry.mp3\""), ElementsAre(2.5));

    // 2.4 + 1.0 + 0.5 s and the two frames of the taps make about 3.93 s, just past the end of the
    // squash at 3.8 s.
    seconds(0.5);
    EXPECT_THAT(timesOf("effect", "stop id="), ElementsAre(3.5)) << "the sting lasts 1 s";
    ASSERT_EQ(title->titleCard->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(title->titleCard->getPositionY(), 384.891693f);
    // Read before the tap, because a tap moves the clock on by a frame while its sound is recorded
    // at the start of it.
    const double tappedAt = now();
    tap(title->titleCard);
    tap(title->titleCard);
    EXPECT_THAT(timesOf("effect", "\"QUILLMERE.mp3\""), ElementsAre(1.5, tappedAt))
        << "the second tap comes while the first squash runs";
}

TEST_F(MainScreenTest, EnglishTitleUsesTheFourWordPictures) {
    LanguageID = 13;
    MainScreen* title = openTitle();
    std::vector<std::string> pictures;
    int labels = 0;
    for (Node* child : title->titleCard->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) pictures.push_back(sprite->getFileName());
        if (dynamic_cast<Label*>(child)) ++labels;
    }
    // Four decorations come first and four word pictures after them. The other languages keep the
    // decorations and replace the word pictures with labels.
    EXPECT_THAT(pictures, ElementsAre("main_title_back.png", "main_Hoy.png", "main_Tailorback.png",
                                      "main_SCiisor.png", "main_title_Quillmere.png",
                                      "main_title_Christmas.png", "main_title_Makeover.png",
                                      "main_title_Salon.png"));
    EXPECT_EQ(labels, 0);
}

TEST_F(MainScreenTest, EveryOtherLanguageDrawsTheTitleAsOutlinedShadowedLabelsShrunkToTheirWidth) {
    // Expected look of one title word. Font size and width are upper limits, the other values must
    // match exactly or within float precision.
    struct Word {
        float fontSize, width, rotation;
        Vec2 at;
        Color3B front, shadow, outline;
    };
    const Word words[] = {
        {80, 400, -10, {202.497787f, 288.101318f}, {228, 19, 2}, {131, 10, 18}, {255, 250, 240}},
        {60, 330, -10, {222.520588f, 213.314758f}, {243, 194, 44}, {118, 10, 0}, {92, 14, 8}},
        {60, 250, -15, {264.430664f, 122.380623f}, {248, 228, 51}, {221, 0, 250}, {70, 8, 80}}};
    for (int id = 0; id < 55; ++id) {
        // 13 is English, whose words are pictures; 12 is left out with it.
        if (id == 12 || id == 13) continue;
        SCOPED_TRACE("language " + std::to_string(id));
        MainScreen* title = openTitleIn(id);
        const std::vector<Label*> fronts = titleLabels(title);
        ASSERT_EQ(fronts.size(), 3u);
        for (int w = 0; w < 3; ++w) {
            SCOPED_TRACE("title word " + std::to_string(w + 1));
            const Word& e = words[w];
            Label* front = fronts[w];
            EXPECT_EQ(front->getColor(), e.front);
            EXPECT_EQ(front->getZOrder(), 2);
            EXPECT_EQ(front->getPosition(), e.at);
            EXPECT_EQ(front->getAnchorPoint(), Vec2(0.5f, 0.5f));
            EXPECT_FLOAT_EQ(front->getRotation(), e.rotation);
            // A long word gets a smaller font until it fits its width, so both values are limits
            // and not fixed sizes.
            EXPECT_LE(front->getFontSize(), e.fontSize);
            EXPECT_LE(front->getContentSize().width, e.width);

            EXPECT_EQ(front->getOutlineColor(), e.outline);
            // The outline follows the size after shrinking: 80 gives 4.8, rounded to 5, and 60
            // gives 3.6, rounded to 4. At 30 the result is 1.8, rounded to 2, which is also the
            // minimum.
            EXPECT_EQ(front->getOutlineThickness(),
                      std::max(2.0f, std::round(front->getFontSize() * 0.06f)));
            ASSERT_EQ(front->getChildrenCount(), 1u) << "the shadow";
            int shadows = 0;
            for (Node* child : front->getChildren()) {
                auto* copy = dynamic_cast<Label*>(child);
                ASSERT_NE(copy, nullptr);
                // The shadow is a label of its own, so text and font size must be kept equal to
                // the word's or it would show beside the letters.
                EXPECT_EQ(copy->getString(), front->getString());
                EXPECT_EQ(copy->getFontSize(), front->getFontSize());
                EXPECT_EQ(copy->getZOrder(), -2);
                EXPECT_EQ(copy->getOutlineThickness(), 0.0f);
                ++shadows;
                EXPECT_EQ(copy->getColor(), e.shadow);
                const Size f = front->getContentSize();
                // Measured from the word's centre, 3 to the right and 4 down: in a word of 200 by
                // 60 the shadow sits at (103, 26).
                EXPECT_EQ(copy->getPosition(), Vec2(f.width / 2 + 3, f.height / 2 - 4));
            }
            EXPECT_EQ(shadows, 1);
        }
        std::size_t pictures = 0;
        for (Node* child : title->titleCard->getChildren())
            if (dynamic_cast<Sprite*>(child)) ++pictures;
        EXPECT_EQ(pictures, 4u) << "only the card's decorations, no word pictures";
    }
}

// The corners of a title word's lettering in the card's space: its ink grown by the outline on
// every side and by the drop shadow below and to the right.
std::array<Vec2, 4> letteringCorners(Label* front) {
    // Starts from the ink and not from the content size, which may hold empty space around the
    // letters.
    const Rect ink = front->getInkBox();
    // Must stay the same formula as the outline's thickness checked above, or the measured box no
    // longer fits what is drawn.
    const float rim = std::max(2.0f, std::round(front->getFontSize() * 0.06f));
    // With a rim of 5, ink from (0, 0) to (100, 40) becomes a box from (-5, -9) to (108, 45): the
    // shadow adds 3 on the right and 4 at the bottom, nothing at the top or left.
    const Rect box{ink.minX() - rim, ink.minY() - rim - 4, ink.size.width + 2 * rim + 3,
                   ink.size.height + 2 * rim + 4};
    const Affine toCard = front->nodeToParentTransform();
    // The corners go round the box in order, since overlap() takes neighbours in the array as
    // edges.
    return {toCard.apply({box.minX(), box.minY()}), toCard.apply({box.maxX(), box.minY()}),
            toCard.apply({box.maxX(), box.maxY()}), toCard.apply({box.minX(), box.maxY()})};
}

// Two convex quadrilaterals overlap unless an edge normal of one of them separates them.
bool overlap(const std::array<Vec2, 4>& p, const std::array<Vec2, 4>& q) {
    for (const auto* shape : {&p, &q}) {
        for (int i = 0; i < 4; ++i) {
            // The remainder by 4 joins the last corner to the first, which closes the shape.
            const Vec2 e{(*shape)[(i + 1) % 4].x - (*shape)[i].x, (*shape)[(i + 1) % 4].y - (*shape)[i].y};
            // The edge turned by 90 degrees: (10, 0) gives (0, 10). Its length is left as it is,
            // because both shapes are measured with the same normal and only the order of the
            // values counts.
            const Vec2 n{-e.y, e.x};
            auto range = [&](const std::array<Vec2, 4>& s) {
                // The inverted start values make the first corner set both ends of the range.
                float lo = INFINITY, hi = -INFINITY;
                for (Vec2 v : s) {
                    const float d = v.x * n.x + v.y * n.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [plo, phi] = range(p);
            const auto [qlo, qhi] = range(q);
            // One gap is enough to prove the shapes apart. Ranges that just meet count as apart
            // too, so words whose boxes share an edge pass.
            if (phi <= qlo || qhi <= plo) return false;
        }
    }
    // Reached when none of the eight edge normals shows a gap, which for convex shapes means that
    // they overlap.
    return true;
}

TEST_F(MainScreenTest, TitleWordsStayReadableAndApartInEveryLanguage) {
    // Half the design size: below that a word on the card no longer reads at a glance.
    const float minimumSize[] = {40, 30, 30};
    for (int id = 0; id < 55; ++id) {
        if (id == 12 || id == 13) continue;
        SCOPED_TRACE("language " + std::to_string(id));
        MainScreen* title = openTitleIn(id);
        const std::vector<Label*> fronts = titleLabels(title);
        ASSERT_EQ(fronts.size(), 3u);
        for (int w = 0; w < 3; ++w)
            EXPECT_GE(fronts[w]->getFontSize(), minimumSize[w])
                << "title word " << w + 1 << " \"" << fronts[w]->getString() << "\"";
        // Starting b after a gives the pairs 1-2, 1-3 and 2-3, without comparing a word to itself.
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                EXPECT_FALSE(overlap(letteringCorners(fronts[a]), letteringCorners(fronts[b])))
                    << "title words " << a + 1 << " and " << b + 1 << " touch: \""
                    << fronts[a]->getString() << "\" / \"" << fronts[b]->getString() << "\"";
    }
}

TEST_F(MainScreenTest, MusicSwitchedOffStaysOffThroughTheHubAndBack) {
    MainScreen* title = openTitle();
    seconds(2.5);
    tap(title->musicButton);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(Audio::instance().musicVolume(), 0.0f);
    EXPECT_EQ(title->musicButton->getFileName(), "main_SOunondoff.png");

    tap(title->playButton);
    seconds(2.0);
    ASSERT_NE(screen<LevelScreen>(), nullptr);
    // Waits until the hub's back key is on; pressed sooner it would do nothing.
    seconds(1.5);
    // From here on the records hold just the way back, so a volume event below would come from the
    // reopened title.
    clearRecords();
    back();
    seconds(1.5);

    MainScreen* again = screen<MainScreen>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->musicButton->getFileName(), "main_SOunondoff.png");
    EXPECT_EQ(Audio::instance().musicVolume(), 0.0f);
    // A cast to a reference throws if the backend is another one, which fails the test instead of
    // reading wrong data.
    auto& recorded = dynamic_cast<RecordingAudioBackend&>(Audio::instance().backend());
    ASSERT_TRUE(recorded.music().has_value());
    EXPECT_EQ(recorded.music()->file, "main screen  music.mp3");
    EXPECT_FALSE(eventsWith("music", "play \"main screen  music.mp3\" loop").empty());
    // The track does play again, but at the volume of 0 that was left. Any volume event here would
    // mean that the title had set it anew.
    EXPECT_TRUE(eventsWith("music", "volume").empty());
}

TEST_F(MainScreenTest, SwitchesFlipTheirGlobalVolumeAndPictureBothWays) {
    MainScreen* title = openTitle();
    seconds(0.5);
    tap(title->musicButton);
    tap(title->effectsButton);
    EXPECT_EQ(music, 0);
    EXPECT_EQ(sfx, 0);
    EXPECT_EQ(Audio::instance().effectsVolume(), 0.0f);
    EXPECT_EQ(title->effectsButton->getFileName(), "Setting_sound-off_SFX.png");

    seconds(0.5);
    tap(title->musicButton);
    tap(title->effectsButton);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(sfx, 1);
    EXPECT_EQ(Audio::instance().musicVolume(), 1.0f);
    EXPECT_EQ(Audio::instance().effectsVolume(), 1.0f);
    EXPECT_EQ(title->musicButton->getFileName(), "main_SOundon.png");
    EXPECT_EQ(title->effectsButton->getFileName(), "Setting_sound-on_SFX.png");
    // Four taps make four sounds: the request to play is recorded even while the effects volume is
    // 0.
    EXPECT_EQ(eventsWith("effect", "\"Other button.mp3\"").size(), 4u);
}

TEST_F(MainScreenTest, TappingPlayTwiceStartsOneChange) {
    MainScreen* title = openTitle();
    seconds(1.0);
    tap(title->playButton);
    // The first tap has not changed the screen yet, so the button is still there to be hit. The
    // second tap must add no sound, no host call and no scene.
    tap(title->playButton);
    seconds(3.0);
    EXPECT_EQ(eventsWith("scene", "LevelScreen").size(), 1u);
    EXPECT_EQ(eventsWith("effect", "\"PARTICLE 1.mp3\"").size(), 1u);
    EXPECT_EQ(eventsWith("host", "hideMore").size(), 1u);
    // Tapped at 1.0 s, the hub comes half a second later. The tolerance takes up the rounding of
    // the summed frame times.
    EXPECT_THAT(timesOf("scene", "LevelScreen"), ElementsAre(testing::DoubleNear(1.5, 1e-9)));
}

TEST_F(MainScreenTest, CharacterIdlesThenPlaysTheSixAnimationsAndGetsSixMoreEverySevenSeconds) {
    MainScreen* title = openTitle();
    std::vector<std::string> played;
    std::vector<std::size_t> queuedAround7s;
    // 15 s at 60 frames a second, enough for the first idle, the six animations and the start of
    // the next round.
    for (int frame = 1; frame <= 15 * 60; ++frame) {
        frames(1);
        const SkeletonAnimation::TrackEntry* current = title->character->getCurrent(1);
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(current->loop);
        // Notes a name only when it changes, so an animation that loops over many frames counts
        // once.
        if (played.empty() || played.back() != current->animation->name)
            played.push_back(current->animation->name);
        // Frame 420 is 7 s; the queue is read just before and at that frame to catch the six that
        // are added.
        if (frame == 419 || frame == 420)
            queuedAround7s.push_back(title->character->getQueuedCount(1));
    }
    ASSERT_GE(played.size(), 9u);
    // Idle comes once at the start; the last two names are the first two of the six again.
    EXPECT_THAT(std::vector<std::string>(played.begin(), played.begin() + 9),
                ElementsAre("Idle", "Happy_Eb", "Idle_Eb", "Speech", "speech_Eb", "Animation_1_Eb",
                            "Animation_1_Speech", "Happy_Eb", "Idle_Eb"));
    ASSERT_EQ(queuedAround7s.size(), 2u);
    EXPECT_EQ(queuedAround7s[1], queuedAround7s[0] + 6);
}

TEST_F(MainScreenTest, OpeningTellsTheHostInOrder) {
    openTitle();
    seconds(1.0);
    // The title names its screen first and then reports the main screen state; the hub does it the
    // other way round.
    EXPECT_THAT(hostCalls(), ElementsAre("sendScreen Quillmere_MainScreen", "mainScreenTrue", "showMore"));
    EXPECT_TRUE(isMainScreen);
    EXPECT_THAT(events("asset"), testing::IsEmpty());
}

TEST_F(MainScreenTest, OpeningClearsTheMakeoverChoicesAndTheTitleVoiceEndsThePopupBlock) {
    // Values other than 0 are needed here, or the check after opening would pass without any
    // clearing.
    SetHair = 3;
    SetEyeBall = 2;
    SetBeard = 1;
    SetEaring = 4;
    SetGoggles = 5;
    MainScreen* title = openTitle();
    EXPECT_EQ(SetHair + SetEyeBall + SetBeard + SetEaring + SetGoggles, 0);

    // The popup's choice rebuilds the title with the flag still set; the voice clears it.
    isMultiLanguagePopupOpen = true;
    // The voice comes at 1.5 s, so the tap at 1.4 s is still blocked and the one after the next
    // 0.1 s works.
    seconds(1.4);
    tap(title->musicButton);
    EXPECT_EQ(music, 1);
    seconds(0.1);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    tap(title->musicButton);
    EXPECT_EQ(music, 0);
}

TEST_F(MainScreenTest, BackKeyWaitsTwoAndAHalfSecondsThenAsksTheHostToExit) {
    openTitle();
    seconds(2.4);
    back();
    // getInstance is the host call made when the back key asks to exit; it must be absent while
    // the key is off.
    EXPECT_TRUE(eventsWith("host", "getInstance").empty());
    seconds(0.1);
    back();
    EXPECT_EQ(eventsWith("host", "getInstance").size(), 1u);
    EXPECT_EQ(eventsWith("effect", "stopall").size(), 1u);
    EXPECT_NE(screen<MainScreen>(), nullptr) << "the game does not close by itself";
}

TEST_F(MainScreenTest, WhilePopupFlagIsSetTouchesAreIgnoredAndTheBackKeyClosesIt) {
    MainScreen* title = openTitle();
    seconds(2.5);
    // Only the flag is set, with no popup on the screen. isMainScreen is made false so that the
    // back key has something to restore.
    isMultiLanguagePopupOpen = true;
    isMainScreen = false;
    clearRecords();
    tap(title->playButton);
    tap(title->musicButton);
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(events("effect").empty());

    back();
    // The key takes effect within back() itself, with no frame in between, and the music button
    // works straight after it.
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_TRUE(isMainScreen);
    EXPECT_THAT(hostCalls(), ElementsAre("mainScreenTrue", "showMore"));
    tap(title->musicButton);
    EXPECT_EQ(music, 0);
}

TEST_F(MainScreenTest, WithoutTheAssetPackBothScreensRunAndReportWhatIsMissing) {
    // Leaves the data folder as the one search path, so the pictures and the text table are not
    // found.
    files::setSearchPaths({dataDir_});
    host_->setLanguageCode("de");
    // A language with label words also needs the text table, so its absence is exercised too.
    LanguageID = 10;
    MainScreen* title = openTitle();
    seconds(3.0);
    tap(Vec2{512, 384});
    // Called directly, so that the change to the hub does not depend on hitting the play button.
    title->redirect();
    seconds(3.0);
    ASSERT_NE(screen<LevelScreen>(), nullptr);
    tap(Vec2{392, 495});
    back();
    // Leaves time for a change of screen to finish, after which the title must be running again.
    seconds(4.0);
    EXPECT_NE(screen<MainScreen>(), nullptr);
    // One file of each kind stands for the rest: a picture of the title, one of the hub and the
    // text table.
    EXPECT_THAT(events("asset"), testing::Contains("missing \"Main_Bgipad.png\""));
    EXPECT_THAT(events("asset"), testing::Contains("missing \"Building.png\""));
    EXPECT_THAT(events("asset"), testing::Contains("missing \"MultiLanguage.plist\""));
}

}  // namespace
}  // namespace qm::test
