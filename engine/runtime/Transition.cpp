/*
 * Fades between two scenes by drawing one of them under a coloured quad of changing opacity.
 * Progress comes from the time tick() adds up: it picks the scene to draw, outgoing below one half
 * and incoming from there on, and sets the quad's opacity. The scenes are held by reference and
 * not added as children, so entering, leaving and cleanup are passed on by hand, and finished_
 * decides whether the incoming scene is torn down as well.
 */
#include "engine/runtime/Transition.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace qm {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    return createAutoreleased<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::init(float duration, Scene* incoming, Color3B color) {
    if (!incoming) return false;
    Scene::init();
    duration_ = std::max(0.0f, duration);
    in_ = incoming;
    color_ = color;
    return true;
}

float TransitionFade::progress() const {
    // A duration of zero counts as complete, which avoids the division and shows the incoming
    // scene with no overlay.
    return duration_ > 0 ? float(std::min(1.0, elapsed_ / duration_)) : 1.0f;
}

uint8_t TransitionFade::overlayOpacity() const {
    float p = progress();
    // Rises to full at the midpoint and falls again: progress 0.25 and 0.75 both give 128, and 0.5
    // gives 255, which hides the switch of scenes.
    float a = p < 0.5f ? p * 2 : (1 - p) * 2;
    return uint8_t(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
}

void TransitionFade::onEnter() {
    Node::onEnter();
    in_->onEnter();
}

bool TransitionFade::tick(float dt) {
    if (finished_) return false;
    elapsed_ += dt;
    if (elapsed_ + 1e-6 < duration_) return false;
    // Set once, so true is returned a single time; onExit() and cleanup() then leave the incoming
    // scene alone.
    finished_ = true;
    return true;
}

void TransitionFade::onExit() {
    Node::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    // Left before it finished (another scene replaced the transition): the incoming scene
    // goes too.
    if (!finished_ && in_ && in_->isRunning()) in_->onExit();
}

void TransitionFade::cleanup() {
    Node::cleanup();
    if (out_) out_->cleanup();
    if (!finished_ && in_) in_->cleanup();
}

void TransitionFade::visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) {
    Scene* shown = progress() < 0.5f ? out_.get() : in_.get();
    if (shown) shown->visit(renderer, parentWorld, parentOpacity);
    const Size s = Director::instance().getWinSize();
    drawOverlay(renderer, parentWorld, {0, 0, s.width, s.height});
}

void TransitionFade::drawInView(Renderer& renderer) {
    Scene* shown = progress() < 0.5f ? out_.get() : in_.get();
    if (shown) shown->drawInView(renderer);
    drawOverlay(renderer, Affine::identity(),
                renderer.isDrawingTarget() ? Rect(0, 0, Director::instance().getWinSize().width,
                                                  Director::instance().getWinSize().height)
                                           : Director::instance().getVisibleRect());
}

void TransitionFade::drawOverlay(Renderer& renderer, const Affine& world, const Rect& r) const {
    uint8_t a = overlayOpacity();
    if (a == 0) return;
    // Rounds to nearest: 200 at opacity 127 is 99.6 and becomes 100. The blend expects colour
    // already multiplied by opacity.
    auto premul = [a](uint8_t c) { return uint8_t((unsigned(c) * a + 127) / 255); };
    Color4B c{premul(color_.r), premul(color_.g), premul(color_.b), a};
    QuadVertex q[4] = {{world.apply({r.minX(), r.minY()}), 0, 0, c},
                       {world.apply({r.maxX(), r.minY()}), 0, 0, c},
                       {world.apply({r.minX(), r.maxY()}), 0, 0, c},
                       {world.apply({r.maxX(), r.maxY()}), 0, 0, c}};
    renderer.drawQuad(nullptr, q, BlendFunc::premultiplied());
}

}  // namespace qm
