#pragma once
#include "game/levels/tailoring/tools/Tool.h"

namespace dressup {

// Slot 7. The tailor trims the moustache away; shaving dust flies. The left hair-work hand
// stays where the trimmer leaves it, behind the tailor's back, for the comb after it.
// Its slot, let go short of the marker, keeps its picked z-order until it is used.
class HairTrimmer : public Tool {
public:
    explicit HairTrimmer(Workshop& shop) : Tool(shop, 7) {}
    void used() override { putAwayForTheTailor(); }
    void work(const WorkRow& row) override;
    // Its slot stays raised after a release, even after a drag.
    bool staysRaisedAfterRelease() const override { return true; }
};

}  // namespace dressup
