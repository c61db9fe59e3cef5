#pragma once
#include <string>
#include <vector>

#include "game/levels/makeover/Makeup_View.h"
#include "tests/game/GameFixture.h"

namespace qm::test {

// The makeover on the real engine at the design size, played through touches only.
class MakeoverTest : public GameTest {
protected:
    void SetUp() override;

    // Starts the level; with `settled` the panels and the first pictures have come in.
    void open(bool settled = true);

    // Where the shown list's picture in slot s (1 at the top) is touched.
    static Vec2 slot(int s) { return {111, 680 - 95.0f * float(s - 1)}; }
    static Vec2 button(int category) { return makeup::kCategories[category - 1].buttonAt; }
    static constexpr Vec2 kDownArrow{113, 190};
    static constexpr Vec2 kUpArrow{113, 742};

    // Switches to a category and waits until its pictures have slid in and the bar answers.
    void switchTo(int category);
    // Taps the picture in slot s and lets its copy land.
    void choose(int s);

    int timesPlayed(const std::string& file) const;
    // Frames at which `file` started.
    std::vector<uint64_t> framesPlayed(const std::string& file) const;
    int praiseLines() const;
    uint64_t frame() const { return Director::instance().getTotalFrames(); }

    // The level as it stands, read only.
    Makeup_View::View view() const { return level->view(); }
    const Sprite* part(makeup::Part p) const { return view().part(p); }

    Makeup_View* level = nullptr;
};

}  // namespace qm::test
