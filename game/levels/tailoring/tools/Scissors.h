#pragma once
#include "game/levels/tailoring/tools/Tool.h"

namespace dressup {

// Slot 2. The tailor cuts with the scissors on the stage; during the cut the plain dress gives
// way to the new trousers and shirt.
class Scissors : public Tool {
public:
    explicit Scissors(Workshop& shop) : Tool(shop, 2) {}
    void used() override;
    void work(const WorkRow& row) override;

    // Plain dress hidden, trousers and shirt shown.
    void Dress_change();
};

}  // namespace dressup
