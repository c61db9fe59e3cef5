/*
 * Keeps a layer's touch and keypad switches in step with the dispatcher's lists, and fills a
 * rectangle for the coloured kind. The switches are plain flags while the layer isn't running;
 * entering registers it for those that are on, and leaving takes it out of both lists. A flip
 * while running changes the list at once.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"

namespace qm {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    // Outside a running scene the flag is enough, as onEnter reads it.
    if (!isRunning()) return;
    auto& d = Director::instance().getTouchDispatcher();
    if (on) d.addLayer(this);
    else d.removeLayer(this);
}

void Layer::setKeypadEnabled(bool on) {
    if (on == keypadEnabled_) return;
    keypadEnabled_ = on;
    if (!isRunning()) return;
    auto& d = Director::instance().getTouchDispatcher();
    if (on) d.addKeypadLayer(this);
    else d.removeKeypadLayer(this);
}

void Layer::onEnter() {
    auto& d = Director::instance().getTouchDispatcher();
    // Registering before Node::onEnter puts this layer ahead of child layers that register as they
    // enter.
    if (touchEnabled_) d.addLayer(this);
    if (keypadEnabled_) d.addKeypadLayer(this);
    Node::onEnter();
}

void Layer::onExit() {
    auto& d = Director::instance().getTouchDispatcher();
    d.removeLayer(this);
    d.removeKeypadLayer(this);
    Node::onExit();
}

LayerColor* LayerColor::create(Color4B color) {
    Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    // The alpha lives on as node opacity, so draw gets it already combined with the parent's.
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const Affine& world, uint8_t opacity) {
    if (opacity == 0) return;
    Size s = getContentSize();
    // Rounds to the nearest step: 200 at opacity 128 gives 25727 / 255, which is 100.
    auto premul = [opacity](uint8_t c) { return uint8_t((unsigned(c) * opacity + 127) / 255); };
    Color4B c{premul(color_.r), premul(color_.g), premul(color_.b), opacity};
    QuadVertex q[4] = {{world.apply({0, 0}), 0, 0, c},
                       {world.apply({s.width, 0}), 0, 0, c},
                       {world.apply({0, s.height}), 0, 0, c},
                       {world.apply({s.width, s.height}), 0, 0, c}};
    renderer.drawQuad(nullptr, q, BlendFunc::premultiplied());
}

}  // namespace qm
