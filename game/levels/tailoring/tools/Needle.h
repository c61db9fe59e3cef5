#pragma once
#include "game/levels/tailoring/tools/Tool.h"

namespace qm {
class ProgressTimer;
}

namespace dressup {

// Slot 3. The needle has no work of the tailor: it opens the close-up, where the child sews
// two seams by tapping the needle hand, the right seam first. Each seam's count runs from 2 to
// 7; an even count is an upward stitch that fills a third of the seam's line.
class Needle : public Tool {
public:
    explicit Needle(Workshop& shop) : Tool(shop, 3) {}
    void used() override;
    void work(const WorkRow&) override {}

    // The seams' lines, filled from below, in the seam close-up.
    void addSeamBars(qm::Sprite* seam);
    // A tap in the close-up at the level point `at`, tested against the needle hands' boxes as
    // it comes (the close-up stands 14 units up).
    void stitch(qm::Vec2 at);

    int rightStitches() const { return rightStitchCount_; }
    int leftStitches() const { return leftStitchCount_; }
    float rightSeam() const;
    float leftSeam() const;

private:
    void blinkPointer();

    int rightStitchCount_ = kStitchStart;
    int leftStitchCount_ = kStitchStart;
    qm::ProgressTimer* rightSeamBar_ = nullptr;
    qm::ProgressTimer* leftSeamBar_ = nullptr;
};

}  // namespace dressup
