#pragma once
#include <string>
#include <vector>

#include "game/levels/hidden/HiddenObject_View.h"
#include "tests/game/GameFixture.h"

namespace qm::test {

// The hidden-object level on its own scene, played by touch. Times are seconds since the
// level's first frame.
class HiddenTest : public GameTest {
protected:
    void SetUp() override;
    void open();
    // The level as it stands, read only.
    HiddenObject_View::View levelView() const { return level->view(); }
    // Until the panel is in and touches are on (9.6 s), plus a little.
    void toSearch() { untilSecond(9.7); }
    // Runs frames until the level has run for `t` seconds.
    void untilSecond(double t);
    double elapsed() const;

    Vec2 objectAt(int k) const;
    void tapObject(int k) { tap(objectAt(k)); }
    // Taps the seven objects half a second apart.
    void findAll();
    // Down on the broom, then one move a frame along a line to `to`.
    void dragBroom(Vec2 to, int steps = 20);

    // How often an effect file was played, and those still looping.
    int timesPlayed(const std::string& file) const;
    std::vector<std::string> looping() const;
    bool timeOutPopupShown() const;

    HiddenObject_View* level = nullptr;
    uint64_t openedAt = 0;
};

}  // namespace qm::test
