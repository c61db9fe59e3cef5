#pragma once
#include "game/levels/tailoring/tools/Tool.h"

namespace dressup {

// Slot 4. The tailor sprays; the trims, the shoulder piece and a lasting sparkle come on the
// customer as the spray is put away.
class Spray : public Tool {
public:
    explicit Spray(Workshop& shop) : Tool(shop, 4) {}
    void used() override { putAwayForTheTailor(); }
    void work(const WorkRow& row) override;
    void changeCustomer() override;
};

}  // namespace dressup
