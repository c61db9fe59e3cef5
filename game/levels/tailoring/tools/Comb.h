#pragma once
#include "game/levels/tailoring/tools/Tool.h"

namespace dressup {

// Slot 6. The tailor combs the back hair with both hands; as the comb is put away the cap goes
// and the combed hair shows.
class Comb : public Tool {
public:
    explicit Comb(Workshop& shop) : Tool(shop, 6) {}
    void used() override { putAwayForTheTailor(); }
    void work(const WorkRow& row) override;
    void changeCustomer() override;
};

}  // namespace dressup
