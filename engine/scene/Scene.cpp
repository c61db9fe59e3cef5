/*
 * Sizes a screen's root once, at init, from the director's window size, and names it by its first
 * child, or itself when childless.
 */
#include "engine/scene/Scene.h"

#include "engine/runtime/Director.h"

namespace qm {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::instance().getWinSize());
    return true;
}

std::string Scene::rootLayerName() const {
    const auto& kids = getChildren();
    return kids.empty() ? std::string(className()) : std::string(kids.front()->className());
}

}  // namespace qm
