#pragma once
#include <array>

#include "game/levels/spa/tools/SpaTool.h"

namespace spa {

// Dries the water drops; what drying completes depends on the page.
class Towel : public SpaTool {
public:
    enum class Page { Mask1, Mask2, Mask3, Cucumbers, Steam };
    // `item` is the page's towel in the panel; the cucumber page's drying needs the eye
    // puffiness gone.
    Towel(SpaLevel& level, Page page, int item, qm::Sprite* picture,
          std::array<const qm::Sprite*, 2> puffiness)
        : SpaTool(level, picture), page_(page), item_(item), puffiness_(puffiness) {}
    void picked(qm::Vec2 at) override;
    void moved(const ToolTouch& t) override;

private:
    void dried();
    Page page_;
    int item_;
    std::array<const qm::Sprite*, 2> puffiness_;
};

}  // namespace spa
