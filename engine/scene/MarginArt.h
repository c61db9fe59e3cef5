#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace qm {

class Sprite;

// The pictures shown around the design area when the frame is not of its shape (the
// KeepShape view policy): the screen's room continued beyond its edges, in four strips named
// after one base, "BASE-left.png", "BASE-right.png" (each kSideWidth x kSideHeight, the
// design area's height centred in them) and "BASE-top.png", "BASE-bottom.png" (each the
// design area's width x kCapHeight). That is enough for a 21:9 frame and for a 3:4 one; a
// frame beyond that stretches the strips outwards. A strip is loaded the first time the view
// shows its side, so a 4:3 screen never loads any.
class MarginArt : public Node {
public:
    static constexpr float kSideWidth = 384, kSideHeight = 1366, kCapHeight = 299;

    static MarginArt* create(std::string base);
    const char* className() const override { return "MarginArt"; }
    const std::string& base() const { return base_; }

    void visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) override;

private:
    enum Side { kLeft, kRight, kTop, kBottom, kSides };
    Sprite* strip(Side side);

    std::string base_;
    Sprite* strips_[kSides] = {};
    bool tried_[kSides] = {};
};

}  // namespace qm
