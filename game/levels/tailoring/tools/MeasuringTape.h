#pragma once
#include "game/levels/tailoring/tools/Tool.h"

namespace dressup {

// Slot 1. The tailor measures the customer from behind, turns to the right, to the left and
// back, and measures once more: 4.6 s from the drop to the end of the work.
class MeasuringTape : public Tool {
public:
    explicit MeasuringTape(Workshop& shop) : Tool(shop, 1) {}
    void used() override;
    void work(const WorkRow& row) override;

    // The steps of the measuring, each a one-shot timer after the one before.
    void Front_animation1();
    void Front_animation2();
    void Measure_Animation();

private:
    const WorkRow* row_ = nullptr;
};

}  // namespace dressup
