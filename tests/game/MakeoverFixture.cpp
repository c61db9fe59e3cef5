/*
 * Plays the makeover level by touch and counts what it was heard to play. open() has to come
 * first, since it sets the level that view() reads; switchTo() and choose() tap, then wait until
 * the result has settled.
 */
#include "tests/game/MakeoverFixture.h"

#include "engine/scene/Scene.h"
#include "game/app/Globals.h"

namespace qm::test {

void MakeoverTest::SetUp() {
    GameTest::SetUp();
    // Table cases start over from here.
    clearEvents();
    useDesignScreen();
}

void MakeoverTest::open(bool settled) {
    level = runLevel<Makeup_View>();
    ASSERT_NE(level, nullptr);
    frames(1);
    if (settled) seconds(5.5);
}

void MakeoverTest::switchTo(int category) {
    tap(button(category));
    seconds(1.6);
}

void MakeoverTest::choose(int s) {
    tap(slot(s));
    seconds(0.6);
}

int MakeoverTest::timesPlayed(const std::string& file) const {
    int n = 0;
    for (const std::string& f : played()) n += f == file ? 1 : 0;
    return n;
}

// An entry opens with its frame number, so 42 play "a.mp3" yields 42. The quotes in the needle
// keep a longer name that merely ends in a.mp3 from matching.
std::vector<uint64_t> MakeoverTest::framesPlayed(const std::string& file) const {
    std::vector<uint64_t> out;
    for (const std::string& e : timedEvents("effect")) {
        const std::string needle = "play \"" + file + "\"";
        if (e.find(needle) != std::string::npos)
            out.push_back(std::stoull(e.substr(0, e.find(' '))));
    }
    return out;
}

int MakeoverTest::praiseLines() const {
    int n = 0;
    for (const char* line : makeup::kPraise) n += timesPlayed(line);
    return n;
}

}  // namespace qm::test
