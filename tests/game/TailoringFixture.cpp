/*
 * Works through the tailoring level one tool at a time by touch. dropTool() drags a tool onto the
 * marker, useTool() adds the sewing and the waiting, and playUntil() repeats that until the wanted
 * phase or the done phase.
 */
#include "tests/game/TailoringFixture.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"

namespace qm::test {

void TailoringTest::SetUp() {
    GameTest::SetUp();
    clearEvents();
    useDesignScreen();
}

void TailoringTest::open(bool settled) {
    level = runLevel<Dressup_View>();
    ASSERT_NE(level, nullptr);
    frames(1);
    if (settled) seconds(4);
}

void TailoringTest::dropTool(int slot) {
    touchDown(home(slot));
    frames(1);
    touchMove(kOverMarker);
    frames(1);
    touchUp(kOverMarker);
    frames(1);
}

void TailoringTest::useTool(int slot) {
    dropTool(slot);
    if (slot == 3) {
        sewSeams();
        seconds(2.2 + 2.1);
    } else {
        // The sums are 6.7 s for slot 1 (4.6 + 2.1), 2.8 s for slot 5 (2.2 + 0.6) and 4.3 s for
        // the rest.
        seconds((slot == 1 ? 4.6 : 2.2) + (slot == 5 ? 0.6 : 2.1));
    }
}

void TailoringTest::sewSeams() {
    for (int i = 0; i < 10; ++i) {
        tap(kNeedle);
        frames(1);
    }
}

void TailoringTest::playUntil(int phase) {
    // The awaited phase number doubles as the slot to use, and it is read afresh after each tool.
    while (level->view().phase != phase && level->view().phase != dressup::kDonePhase)
        useTool(level->view().phase);
}

int TailoringTest::timesPlayed(const std::string& file) const {
    const auto all = played();
    return int(std::count(all.begin(), all.end(), file));
}

bool TailoringTest::stillPlaying(const std::string& file) const {
    auto* backend = dynamic_cast<RecordingAudioBackend*>(&Audio::instance().backend());
    if (!backend) return false;
    for (const auto& [id, sound] : backend->effects())
        if (sound.file == file) return true;
    return false;
}

}  // namespace qm::test
