#pragma once
#include <vector>

#include "engine/scene/Node.h"

namespace qm {

class Touch;

// A full-window node that can take touches and the back key. Placed by its lower-left corner;
// it scales and rotates about its anchor point.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* className() const override { return "Layer"; }

    // Touch and keypad switches can flip at any moment, even inside a callback. Layers that
    // keep state of their own about taking touches follow the switch.
    virtual void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    virtual void touchesBegan(const std::vector<Touch*>& touches) {}
    virtual void touchesMoved(const std::vector<Touch*>& touches) {}
    virtual void touchesEnded(const std::vector<Touch*>& touches) {}
    virtual void touchesCancelled(const std::vector<Touch*>& touches) {}
    virtual void keyBackClicked() {}

    void onEnter() override;
    void onExit() override;

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool init(Color4B color, float width, float height);
    const char* className() const override { return "LayerColor"; }
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity) override;
};

}  // namespace qm
