#pragma once
#include "game/levels/tailoring/tools/Tool.h"

namespace dressup {

// Slot 5, the last tool. The tailor waves the wand; two turning star shines stay on the
// customer.
class GlitterWand : public Tool {
public:
    explicit GlitterWand(Workshop& shop) : Tool(shop, 5) {}
    void used() override { putAwayForTheTailor(); }
    void work(const WorkRow& row) override;
    void changeCustomer() override;
};

}  // namespace dressup
