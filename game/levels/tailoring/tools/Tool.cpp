/*
 * Holds what the tools share: building frame animations, putting a slot away and running named
 * one-shot timers.
 */
#include "game/levels/tailoring/tools/Tool.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/levels/tailoring/tools/Workshop.h"

namespace dressup {

qm::Animate* Tool::frames(const char* const* files, std::size_t count, unsigned loops) {
    std::vector<std::string> names;
    // A null entry ends the list early, so rows can share one array size: three names in an array
    // of five give three frames.
    for (std::size_t i = 0; i < count && files[i]; ++i) names.emplace_back(files[i]);
    return qm::Animate::create(qm::Animation::create(names, kWorkFrameTime, loops));
}

void Tool::putAwayForTheTailor() {
    qm::Sprite* s = slotSprite();
    s->stopAllActions();
    shop_.startTailorWork();
    s->setVisible(false);
    shop_.sprite(Part::DropMarker)->setVisible(false);
    shop_.touchOff();
}

void Tool::after(float seconds, const std::string& name, std::function<void()> fn) {
    // The slot number in the key keeps tools apart even when step names match, as in "tool 2
    // Dress_change".
    shop_.stage()->scheduleOnce([fn = std::move(fn)](float) { fn(); }, seconds,
                                "tool " + std::to_string(slot_) + " " + name);
}

void moveBy(qm::Node* node, qm::Vec2 delta) {
    node->setPosition(node->getPosition() + delta);
}

}  // namespace dressup
