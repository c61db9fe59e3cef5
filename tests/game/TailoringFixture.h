#pragma once
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "tests/game/GameFixture.h"

namespace qm::test {

// The tailoring level on the real engine at the design size, played through touches only.
class TailoringTest : public GameTest {
protected:
    void SetUp() override;

    // Starts the level; with `settled` the panel and all slots have slid in (4 s).
    void open(bool settled = true);

    // The finger here carries a picked tool onto the drop marker.
    static constexpr Vec2 kOverMarker{722, 430};
    // Where the pointing hand shows in the close-up; both needle hands reach it.
    static constexpr Vec2 kNeedle{641, 176};
    static constexpr Vec2 kDone{50, 528};
    static constexpr Vec2 kShare{137, 717};
    static constexpr Vec2 kMenu{50, 716};

    Vec2 home(int slot) const { return level->homeOf(slot); }
    // Picks the awaited tool from its slot and drags it onto the marker in one move.
    void dropTool(int slot);
    // The whole work of the tool, until touch input is back.
    void useTool(int slot);
    void sewSeams();
    // Uses the tools in order until `phase` is awaited.
    void playUntil(int phase);

    bool visible(dressup::Part part) const { return level->part(part)->isVisible(); }
    int timesPlayed(const std::string& file) const;
    // Whether the last start of `file` is still playing (never stopped).
    bool stillPlaying(const std::string& file) const;

    Dressup_View* level = nullptr;
};

}  // namespace qm::test
