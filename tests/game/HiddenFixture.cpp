/*
 * Plays the hidden-object level by touch and reads its state back through the level's view. open()
 * comes first, since it sets the level and the frame from which time is counted. Seconds here are
 * director frames divided by 60, not clock time.
 */
#include "tests/game/HiddenFixture.h"

#include <algorithm>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"

namespace qm::test {

void HiddenTest::SetUp() {
    GameTest::SetUp();
    useDesignScreen();
}

void HiddenTest::open() {
    level = runLevel<HiddenObject_View>();
    ASSERT_NE(level, nullptr);
    openedAt = Director::instance().getTotalFrames();
    frames(1);
}

double HiddenTest::elapsed() const {
    return double(Director::instance().getTotalFrames() - openedAt) / 60.0;
}

// The small tolerance absorbs rounding: 9.7 s is 582 frames, not 583. A time already past runs
// none.
void HiddenTest::untilSecond(double t) {
    while (elapsed() + 1e-9 < t) frames(1);
}

Vec2 HiddenTest::objectAt(int k) const {
    return levelView().search.found().object(k)->getPosition();
}

void HiddenTest::findAll() {
    for (int k = 1; k <= 7; ++k) {
        tapObject(k);
        seconds(0.5);
    }
}

// The finger is still down on return, so the caller decides when to release it.
void HiddenTest::dragBroom(Vec2 to, int steps) {
    const Vec2 from = levelView().broom.sprite()->getPosition();
    touchDown(from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
        touchMove(from + (to - from) * (float(i) / float(steps)));
        frames(1);
    }
}

int HiddenTest::timesPlayed(const std::string& file) const {
    const auto all = played();
    return int(std::count(all.begin(), all.end(), file));
}

// The cast relies on the recording backend that GameTest::SetUp installs.
std::vector<std::string> HiddenTest::looping() const {
    std::vector<std::string> files;
    auto& backend = static_cast<RecordingAudioBackend&>(Audio::instance().backend());
    for (const auto& [id, sound] : backend.effects())
        if (sound.repeat == SoundRepeat::Loop) files.push_back(sound.file);
    return files;
}

bool HiddenTest::timeOutPopupShown() const {
    return levelView().popups.timeOutPopup()->getPosition() == Vec2(-15, 0);
}

}  // namespace qm::test
