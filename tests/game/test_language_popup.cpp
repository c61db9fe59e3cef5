/*
 * Exercises the language popup over the title and over the hub: how it looks on opening, what a
 * choice saves and reports, and how the screen below loses and regains its touches. Most tests
 * open a screen, open the popup through that screen's own button, wait for the swell to finish,
 * clear the records and only then act, so that the recorded events belong to that action. The flag
 * isMultiLanguagePopupOpen is shared with the title, whose voice clears it some time after entry,
 * which is why the waiting times matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "engine/media/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/app/MultiLanguage.h"
#include "game/menus/LanguageSelection.h"
#include "game/menus/LevelScreen.h"
#include "game/menus/MainScreen.h"
#include "game/menus/VEScrollView.h"
#include "tests/game/MenusFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The popup is looked up among the screen's children by this tag; finding none is how the tests
// know that it has closed.
constexpr int kPopupTag = 10000000;
// Window point of language 10 ("de") once the list is scrolled 800 points up.
const Vec2 kGermanAfterScroll{512, 418};
// Lies beside the list, which is 600 wide around x 512 and so ends at 812; a tap here cannot land
// on a language.
const Vec2 kCloseButton{850, 680};

// Texts of the labels under a node, depth first.
void collectTexts(const Node* node, std::vector<std::string>& out) {
    // The starting node's own text is not collected, and the results are added to whatever the
    // vector already holds.
    for (const Node* c : node->getChildren()) {
        if (auto* l = dynamic_cast<const Label*>(c)) out.push_back(l->getString());
        collectTexts(c, out);
    }
}

struct ScreenCase {
    const char* name;
    bool title;
};

class LanguagePopupTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // A static setting outlives a test, so it is put back to a known value before each one.
        VEScrollView::barAtLeadingEnd = true;
    }

    // The screen of the case, past its entry (the title voice clears the popup flag) and with
    // its back key on.
    GameScreen* openScreen(bool title) {
        run(title ? MainScreen::scene() : LevelScreen::scene());
        seconds(2.5);
        if (title) return screen<MainScreen>();
        return screen<LevelScreen>();
    }
    // Anything that is not the title is taken to be the hub without a check, so a third kind of
    // screen would need a branch of its own here and in buttonBelow().
    Node* languageButton(GameScreen* s) {
        if (auto* t = dynamic_cast<MainScreen*>(s)) return t->languageButton;
        return static_cast<LevelScreen*>(s)->languageButton;
    }
    // Returns null if the tap opened nothing or the child found is of another type.
    LanguageSelection* openPopup(GameScreen* s) {
        tap(languageButton(s));
        return dynamic_cast<LanguageSelection*>(s->getChildByTag(kPopupTag));
    }
    // A button of the screen outside the list, under the popup's backdrop.
    Vec2 buttonBelow(GameScreen* s) {
        if (auto* t = dynamic_cast<MainScreen*>(s)) return t->effectsButton->getPosition();
        return static_cast<LevelScreen*>(s)->backButton->getPosition();
    }
    void chooseGerman(LanguageSelection* popup) {
        // Cell 10 sits at 234 - 1000 = -766 within the list. Moved up by 800 it is at 34, and the
        // list's own y of 384 brings it to 418, the height of the tap.
        popup->scrollView->setContentOffset({0, 800});
        tap(kGermanAfterScroll);
    }
};

class LanguagePopupOverEachScreen : public LanguagePopupTest,
                                    public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LanguagePopupOverEachScreen, OpensOverTheScreenWithTheFiftyFiveLanguagesAndSwellsIn) {
    GameScreen* s = openScreen(GetParam().title);
    clearRecords();
    LanguageSelection* popup = openPopup(s);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    EXPECT_THAT(hostCalls(), ElementsAre("hideMore", "mainScreenFalse", "hideMore"));
    EXPECT_EQ(popup->getZOrder(), 10000000);
    EXPECT_TRUE(popup->isTouchEnabled());

    EXPECT_EQ(popup->background->getTag(), 1000);
    EXPECT_EQ(popup->background->getPosition(), (Vec2{512, 384}));
    ASSERT_EQ(popup->background->getChildrenCount(), 1u);
    auto* box = static_cast<Sprite*>(popup->background->getChildren().front());
    EXPECT_EQ(box->getFileName(), "PopUp_Box.png");
    EXPECT_EQ(box->getPosition(), (Vec2{512, 384}));
    EXPECT_EQ(box->getRotation(), 90);
    EXPECT_EQ(popup->closeButton->getFileName(), "PopUp_Close.png");
    EXPECT_EQ(popup->closeButton->getPosition(), kCloseButton);
    EXPECT_EQ(popup->closeButton->getZOrder(), 25);
    EXPECT_EQ(popup->closeButton->getTag(), 1001);

    VEScrollView* list = popup->scrollView;
    EXPECT_EQ(list->getPosition(), (Vec2{512, 384}));
    EXPECT_EQ(list->viewSize, (Size{600, 568}));
    EXPECT_EQ(list->scrollType, VEScrollView::kVertical);
    EXPECT_EQ(list->getZOrder(), 20);
    // Fifty-five cells of 100 points each.
    EXPECT_EQ(list->contentSize, (Size{600, 5500}));

    const std::vector<Node*>& cells = list->getAllCells();
    ASSERT_EQ(cells.size(), 55u);
    for (int i = 0; i < 55; ++i) {
        SCOPED_TRACE(i);
        auto* cell = static_cast<Sprite*>(cells[std::size_t(i)]);
        EXPECT_EQ(cell->getFileName(), "RoundBox.png");
        EXPECT_EQ(cell->getTag(), 10000 + i);
        EXPECT_EQ(cell->getColor(), (Color3B{27, 181, 247}));
        EXPECT_EQ(cell->getPosition(), (Vec2{0, 234.0f - 100.0f * float(i)}));
        ASSERT_EQ(cell->getChildrenCount(), 3u);
        auto* flag = static_cast<Sprite*>(cell->getChildren()[0]);
        // The flag pictures count from 1 while cells and tags count from 0: cell 10 has tag 10010
        // and shows FlagNo_11.
        EXPECT_EQ(flag->getFileName(), "FlagNo_" + std::to_string(i + 1) + ".png");
        EXPECT_FLOAT_EQ(flag->getPositionX(), 580 / 7.5f);
        EXPECT_EQ(flag->getScale(), 0.7f);
        auto* code = static_cast<Label*>(cell->getChildren()[1]);
        EXPECT_EQ(code->getString(), languageCodeOf(i));
        EXPECT_EQ(code->getFontName(), "Arial Bold");
        EXPECT_FLOAT_EQ(code->getPositionX(), 580 / 3.8f);
        auto* name = static_cast<Label*>(cell->getChildren()[2]);
        EXPECT_EQ(name->getFontName(), "Arial");
        EXPECT_EQ(name->getFontSize(), 30);
        EXPECT_EQ(name->getColor(), Color3B::black());
        EXPECT_FLOAT_EQ(name->getPositionX(), 580 / 1.8f);
        EXPECT_FLOAT_EQ(name->getPositionY(), 50);
    }
    EXPECT_EQ(static_cast<Label*>(cells[10]->getChildren()[2])->getString(), "Deutsch");

    // The tap's one frame is the first of the swell from 0.
    EXPECT_FLOAT_EQ(popup->getScale(), 1.1f / 24);
    // Together with the tap's frame this makes 24, where the swell peaks at 1.1; twelve more
    // frames bring it back to its normal size.
    frames(23);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.1f);
    frames(12);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
    EXPECT_THAT(events("asset"), IsEmpty());
}

TEST_P(LanguagePopupOverEachScreen, ChoosingALanguageSavesItTellsTheHostAndRebuildsTheTitleInIt) {
    GameScreen* s = openScreen(GetParam().title);
    LanguageSelection* popup = openPopup(s);
    // The swell takes 36 frames. The tap point for German was worked out at normal size, so the
    // popup must have settled first.
    seconds(1);
    clearRecords();
    testing::internal::CaptureStdout();
    chooseGerman(popup);
    // Through the log, so that a trace written to standard output stays whole.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The handler logs the cell's tag, 10000 plus the language's index.
    EXPECT_TRUE(logged("scrollTouchHandler 10010\n"));

    EXPECT_EQ(LanguageID, 10);
    // The order counts: each value is flushed before the next is set.
    EXPECT_THAT(events("settings"), ElementsAre("set IsLocalAppLanguage true", "flush",
                                                "set MyMultiLanguageID 10", "flush"));
    EXPECT_THAT(eventsWith("effect", "Other button.mp3"), ElementsAre(testing::HasSubstr("play")));
    EXPECT_THAT(hostCalls(),
                ElementsAre("showMore", "call_multilang 10", "sendScreen Quillmere_MainScreen"));

    // The next frame brings in the new title, whichever screen the popup was opened over. From
    // here on only title is used, since s and popup belong to the scene that was replaced.
    frames(1);
    MainScreen* title = screen<MainScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(transitionSeconds(), 0.0f) << "no fade";
    std::vector<std::string> words;
    collectTexts(title->titleCard, words);
    EXPECT_THAT(words, testing::Contains("Weihnachts-Styling"));

    // The new title takes no touches until its voice, 1.5 s after it was built.
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    // Still short of the 1.5 s, so the first tap on the music button must change nothing; the
    // further 0.2 s goes past it and the same tap then works.
    seconds(1.3);
    tap(title->musicButton);
    EXPECT_EQ(music, 1);
    seconds(0.2);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    tap(title->musicButton);
    EXPECT_EQ(music, 0);
}

TEST_P(LanguagePopupOverEachScreen, CloseButtonHandsTheTouchesBackToTheScreenBelow) {
    GameScreen* s = openScreen(GetParam().title);
    LanguageSelection* popup = openPopup(s);
    seconds(1);
    clearRecords();
    touchDown(kCloseButton);
    frames(1);
    // The extra frame between press and release would expose a close that acted on the press.
    EXPECT_EQ(s->getChildByTag(kPopupTag), popup) << "the close acts on release";
    touchUp(kCloseButton);
    EXPECT_EQ(s->getChildByTag(kPopupTag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_THAT(eventsWith("effect", "Other button.mp3"), ElementsAre(testing::HasSubstr("play")));
    // The host is told that the main screen is back only when the popup was over the title.
    if (GetParam().title)
        EXPECT_THAT(hostCalls(), ElementsAre("showMore", "mainScreenTrue"));
    else
        EXPECT_THAT(hostCalls(), ElementsAre("showMore"));
    EXPECT_TRUE(s->isTouchEnabled());
    // Closing is not a choice, so nothing is saved.
    EXPECT_THAT(events("settings"), IsEmpty());

    frames(1);
    tap(buttonBelow(s));
    // One sound is from the close button and the second from the button below.
    EXPECT_EQ(eventsWith("effect", "Other button.mp3").size(), 2u) << "the screen answers again";
}

TEST_P(LanguagePopupOverEachScreen, WhileOpenTapsBelowDoNothingAndTheBackKeyClosesThePopup) {
    GameScreen* s = openScreen(GetParam().title);
    openPopup(s);
    seconds(1);
    // The button below differs by screen: on the title it switches the effects, on the hub it goes
    // back. The two checks after the tap, of sfx and of the transition, cover one case each.
    const int sfxBefore = sfx;
    clearRecords();
    tap(buttonBelow(s));
    EXPECT_THAT(events("effect"), IsEmpty());
    EXPECT_EQ(sfx, sfxBefore);
    EXPECT_EQ(transitionSeconds(), 0.0f);

    back();
    EXPECT_EQ(s->getChildByTag(kPopupTag), nullptr);
    EXPECT_FALSE(isMultiLanguagePopupOpen);
    EXPECT_EQ(isMainScreen, GetParam().title);
    EXPECT_EQ(transitionSeconds(), 0.0f) << "the back key only closed the popup";
    frames(1);
    tap(buttonBelow(s));
    // The records still reach back to before the back key, so a single sound also shows that
    // closing by that key plays none.
    EXPECT_EQ(eventsWith("effect", "Other button.mp3").size(), 1u);
}

// The case's name becomes the end of the test's name, so it must be unique and made only of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Screens, LanguagePopupOverEachScreen,
                         ::testing::Values(ScreenCase{"title", true}, ScreenCase{"hub", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguagePopupTest, APopupOpenedBeforeTheTitleVoiceKeepsTheTitleBelowBlocked) {
    run(MainScreen::scene());
    MainScreen* title = screen<MainScreen>();
    // The popup opens at about 1.0 s, ahead of the voice at 1.5 s. That voice normally clears the
    // popup flag, and here it must leave it set, or taps would reach the title under the open
    // popup.
    seconds(1.0);
    tap(title->languageButton);
    seconds(0.6);
    ASSERT_EQ(eventsWith("effect", "QUILLMERE.mp3").size(), 1u);
    EXPECT_TRUE(isMultiLanguagePopupOpen);
    tap(title->effectsButton);
    EXPECT_EQ(sfx, 1) << "the effects switch is under the popup";
    seconds(1.0);
    back();
    EXPECT_EQ(title->getChildByTag(kPopupTag), nullptr) << "the back key closes the popup";
    EXPECT_THAT(eventsWith("host", "getInstance"), IsEmpty());
}

TEST_F(LanguagePopupTest, TheChoiceOutlivesARestartWhateverTheDeviceSays) {
    GameScreen* s = openScreen(true);
    LanguageSelection* popup = openPopup(s);
    seconds(1);
    chooseGerman(popup);
    frames(1);

    Settings& settings = Settings::instance();
    // Emptying the settings and reading them from the file again stands for the restart, so the
    // choice can only come from what was flushed. The device then reports French, which the saved
    // language must override.
    settings.clear();
    ASSERT_FALSE(settings.open(files::writablePath(Settings::kFileName)).damaged());
    host_->setLanguageCode("fr");
    resolveLanguage();
    EXPECT_EQ(LanguageID, 10);
    EXPECT_EQ(std::string(WuxoMultiLanguageString("TitleWord2")), "Weihnachts-Styling");
}

}  // namespace
}  // namespace qm::test
