// The spa's tool tray on a plain level: the pick-up and its lock, the held picture, the finger
// that holds it, and what a release stops.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/spa/ToolTray.h"
#include "game/ui/SettingPanel.h"
#include "tests/game/KitFixture.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// A tool that notes what the tray asked of it.
class NoteTool : public Tool {
public:
    // The notes are kept by reference, so both tools write into the fixture's one list and the
    // order between them can be checked.
    NoteTool(Sprite* picture, std::vector<std::string>& notes, bool staysOut = false)
        : notes_(notes), staysOut_(staysOut) {
        held = picture;
    }
    void picked(Vec2 at) override {
        // Puts the picture under the finger at once, before any move, so a release without a move
        // still has a picture to send back.
        held->setPosition(at);
        notes_.push_back("picked");
    }
    void moved(const ToolTouch& t) override {
        notes_.push_back("moved tip=" + std::to_string(int(t.tip.x)) + "," +
                         std::to_string(int(t.tip.y)));
    }
    void released() override { notes_.push_back("released"); }
    // False for a tool made with staysOut, which tells the tray to leave the picture where it was
    // dropped.
    bool returnsToTray() const override { return !staysOut_; }

private:
    std::vector<std::string>& notes_;
    bool staysOut_;
};

class TrayTest : public KitTest {
protected:
    // Builds two items and their parked pictures, then wires the tray to them. The rows refer to
    // items and tools by index, so the order of the additions has to match kRows.
    void SetUp() override {
        KitTest::SetUp();
        for (Vec2 at : {Vec2{200, 100}, Vec2{400, 100}}) {
            Sprite* item = Sprite::create("round-indication.png");
            item->setPosition(at);
            level->addChild(item);
            items.push_back(item);
            Sprite* picture = Sprite::create("Indication_Hand.png");
            picture->setPosition(kParked);
            level->addChild(picture);
            pictures.push_back(picture);
        }
        // The last argument runs on a release and notes "level", which shows when the level hears
        // of it compared with the tools.
        tray.attach(level, level->settingPanel, level->hint, [this] { notes.push_back("level"); });
        for (Sprite* item : items) tray.addItem(item);
        tray.addTool(std::make_unique<NoteTool>(pictures[0], notes));
        tray.addTool(std::make_unique<NoteTool>(pictures[1], notes, true));
        tray.setRows(kRows, std::size(kRows));
    }
    // The tray is given the finger's number with the touch, and the same point is passed for both
    // positions.
    bool pick(Vec2 at, int finger = 1) { return tray.touchBegan(Touch(finger, view(at)), at, at); }

    // The two rows join ids 10 and 20 to items and tools 0 and 1. The first row's {-100, 50} is
    // the offset from the finger to the point where the tool works; the second has no looping
    // sound.
    static constexpr TrayRow kRows[] = {
        {10, 0, 0, {-100, 50}, {0, 0}, "tap button.mp3", "shower.mp3", true, {}},
        {20, 1, 1, {0, 0}, {0, 80}, "tap button.mp3", nullptr, false, {}},
    };
    ToolTray tray;
    std::vector<Sprite*> items, pictures;
    std::vector<std::string> notes;
};

TEST_F(TrayTest, APickUpHoldsTheToolAndLocksTheTrayUntilHalfASecondAfterTheRelease) {
    // A touch on empty space takes nothing and, just as important, does not lock the tray.
    EXPECT_FALSE(pick({700, 700}));
    EXPECT_FALSE(tray.isLocked());

    ASSERT_TRUE(pick({200, 100}));
    // The argument is what comes back when no tool is held, as the same call after the release
    // shows.
    EXPECT_EQ(tray.heldId(-1), 10);
    EXPECT_EQ(items[0]->getScale(), 0);
    EXPECT_THAT(played(), ElementsAre("\"tap button.mp3\"", "\"shower.mp3\""));
    EXPECT_FALSE(pick({400, 100})) << "one finger at a time";

    tray.release();
    EXPECT_EQ(tray.heldId(-1), -1);
    EXPECT_EQ(pictures[0]->getPosition(), kParked);
    EXPECT_EQ(items[0]->getScale(), unitY());
    // The level's callback comes last, after the tools have been told, so the level sees them
    // already released.
    EXPECT_THAT(notes, ElementsAre("picked", "released", "released", "level"));
    seconds(0.45);
    // Refused at 0.45 seconds although nothing is held: the lock outlasts the hold and ends by
    // 0.55.
    EXPECT_FALSE(pick({400, 100}));
    seconds(0.1);
    EXPECT_TRUE(pick({400, 100}));
}

TEST_F(TrayTest, MovingPutsThePictureOffTheFingerAndTheTipWhereTheToolWorks) {
    pick({200, 100});
    const Touch touch(1, view({300, 300}));
    tray.touchMoved({300, 300}, touch);
    EXPECT_EQ(pictures[0]->getPosition(), Vec2(300, 300));
    // The finger is at (300, 300) and the row's offset is (-100, 50), so the tool works at (200,
    // 350) while its picture stays at the finger.
    EXPECT_EQ(notes.back(), "moved tip=200,350");
    EXPECT_FALSE(level->settingPanel->view().settingsButton->isVisible());
    tray.release();
    EXPECT_TRUE(level->settingPanel->view().settingsButton->isVisible());
}

TEST_F(TrayTest, TheHeldToolBelongsToTheFingerThatTookIt) {
    Touch first(1, view({200, 100})), second(2, view({600, 600}));
    EXPECT_TRUE(tray.endsHold({&second})) << "nothing held: any end releases, as always";
    ASSERT_TRUE(pick({200, 100}, 1));
    EXPECT_EQ(tray.holderIn({&second}), nullptr);
    // The holder is found wherever it stands in the list, and the pointer returned is the one
    // passed in.
    EXPECT_EQ(tray.holderIn({&second, &first}), &first);
    EXPECT_FALSE(tray.endsHold({&second}));
    EXPECT_TRUE(tray.endsHold({&second, &first}));
    tray.release();
    // The release forgets the finger, so finger 1 is no longer a holder even though it took the
    // tool before.
    EXPECT_EQ(tray.holderIn({&first}), nullptr);
}

TEST_F(TrayTest, AToolLeftWhereItWasDroppedKeepsItsItemEmpty) {
    pick({400, 100});
    // Moved by hand to a place that is neither the pick-up point nor the parking place, so a
    // picture sent back would show.
    pictures[1]->setPosition(500, 500);
    tray.release();
    EXPECT_EQ(items[1]->getScale(), 0);
    EXPECT_EQ(pictures[1]->getPosition(), Vec2(500, 500));
}

TEST_F(TrayTest, DimmedItemsGiveNothing) {
    items[0]->setOpacity(kDimmed);
    EXPECT_FALSE(pick({200, 100}));
    // A dimmed item behaves like empty space: no lock and no sound, not even the tap.
    EXPECT_FALSE(tray.isLocked());
    EXPECT_TRUE(played().empty());
}

TEST_F(TrayTest, TheReleaseStopsTheToolsSoundsAndCancelsItsTimers) {
    pick({200, 100});
    tray.playThrottled("towel.mp3", 0.8f);
    tray.playThrottled("towel.mp3", 0.8f);
    // The three are the tap, the loop and one towel sound; the second request falls within the 0.8
    // seconds of the first and is dropped.
    EXPECT_EQ(played().size(), 3u) << "a throttled sound plays once while it lasts";
    tray.releaseAfter(2.0f);
    // Both ids are read while the tool is still held, and the log is cleared afterwards, so the
    // list below contains the release's own events alone.
    const unsigned tool = tray.toolSoundId(), loop = tray.loopSoundId();
    clearEvents();
    tray.release();
    EXPECT_THAT(events("effect"), ElementsAre("stop id=" + std::to_string(tool),
                                              "stop id=" + std::to_string(tool),
                                              "stop id=" + std::to_string(loop)));
    // Waits out the half-second lock so that the second pick-up is accepted.
    seconds(0.6);
    pick({200, 100});
    notes.clear();
    // The hand-over was asked for about 2.6 seconds ago, so its two seconds are up. If it had
    // survived, it would have released the new hold and left a note.
    seconds(2.0);
    EXPECT_TRUE(notes.empty()) << "the hand-over asked for before the release is gone";
    tray.playThrottled("towel.mp3", 0.8f);
    EXPECT_TRUE(tray.isToolSoundPlaying()) << "the release lifted the throttle";
}

}  // namespace
}  // namespace qm::test
