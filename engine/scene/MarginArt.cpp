/*
 * Fills the bands where the visible rectangle reaches past the design area with up to four edge
 * pictures. Each visit compares the two rectangles, hides the strips of covered sides, and places
 * and stretches the others. A strip is loaded and added as a child when first needed, so the
 * closing Node::visit draws it in the same frame.
 */
#include "engine/scene/MarginArt.h"

#include <algorithm>

#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"

namespace qm {

MarginArt* MarginArt::create(std::string base) {
    MarginArt* art = createAutoreleased<MarginArt>();
    if (art) art->base_ = std::move(base);
    return art;
}

// tried_ is set before loading, so a missing picture is looked for once and not every frame.
// strips_ holds bare pointers; the reference taken by addChild keeps the sprites alive.
Sprite* MarginArt::strip(Side side) {
    if (!tried_[side]) {
        tried_[side] = true;
        static const char* const kSuffix[kSides] = {"-left.png", "-right.png", "-top.png",
                                                   "-bottom.png"};
        // Each anchor is the middle of the strip's inner edge. Scaling turns about it, so that
        // edge stays on the design area's border and the strip grows outwards.
        static const Vec2 kAnchor[kSides] = {{1, 0.5f}, {0, 0.5f}, {0.5f, 0}, {0.5f, 1}};
        // A missing picture is reported by the sprite; its side stays empty.
        Sprite* s = Sprite::create(base_ + kSuffix[side]);
        if (s && s->getTexture()) {
            s->setAnchorPoint(kAnchor[side]);
            addChild(s);
            strips_[side] = s;
        }
    }
    return strips_[side];
}

void MarginArt::visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) {
    const Director& d = Director::instance();
    const Rect view = d.getVisibleRect();
    const Size area = d.getWinSize();
    const float midX = area.width / 2, midY = area.height / 2;
    const bool shows[kSides] = {view.minX() < 0, view.maxX() > area.width, view.maxY() > area.height,
                                view.minY() < 0};
    // How far the view reaches from the design area's middle, against what the strips hold.
    const float sideScaleY = std::max(1.0f, 2 * std::max(midY - view.minY(), view.maxY() - midY) /
                                                kSideHeight);
    for (int i = 0; i < kSides; ++i) {
        Side side = Side(i);
        if (!shows[side]) {
            if (strips_[side]) strips_[side]->setVisible(false);
            continue;
        }
        Sprite* s = strip(side);
        if (!s) continue;
        s->setVisible(true);
        switch (side) {
            case kLeft:
                s->setPosition({0, midY});
                // With view.minX() at -480 the scale is 480 / 384 = 1.25; at -200 the quotient
                // 0.52 is raised to 1.
                s->setScale(std::max(1.0f, -view.minX() / kSideWidth), sideScaleY);
                break;
            case kRight:
                s->setPosition({area.width, midY});
                s->setScale(std::max(1.0f, (view.maxX() - area.width) / kSideWidth), sideScaleY);
                break;
            case kTop:
                s->setPosition({midX, area.height});
                s->setScale(1, std::max(1.0f, (view.maxY() - area.height) / kCapHeight));
                break;
            case kBottom:
                s->setPosition({midX, 0});
                s->setScale(1, std::max(1.0f, -view.minY() / kCapHeight));
                break;
            default: break;
        }
    }
    Node::visit(renderer, parentWorld, parentOpacity);
}

}  // namespace qm
