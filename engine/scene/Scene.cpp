/*
 * Sizes a scene to the window and draws it, either plainly or with margin pictures around a
 * clipped design area.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"

namespace qm {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Scene::setMarginArt(const std::string& base) {
    margins_ = base.empty() ? nullptr : MarginArt::create(base);
}

void Scene::drawInView(Renderer& renderer) {
    const Director& d = Director::instance();
    const Size win = d.getWinSize();
    const Rect area{0, 0, win.width, win.height};
    // A render target has no margins to fill, and a view equal to the design area shows none, so
    // neither needs the clip.
    if (renderer.isDrawingTarget() || d.getVisibleRect() == area) {
        visit(renderer, Affine::identity(), 255);
        return;
    }
    if (margins_) margins_->visit(renderer, Affine::identity(), 255);
    // The clip starts after the margin pictures, which lie outside it and would be cut away.
    renderer.pushClip(area);
    visit(renderer, Affine::identity(), 255);
    renderer.popClip();
}

std::string Scene::rootLayerName() const {
    const auto& kids = getChildren();
    return kids.empty() ? std::string(className()) : std::string(kids.front()->className());
}

}  // namespace qm
