/*
 * Keeps the state of removable spots in their sprites: a scale of 0 means gone, so nothing is
 * stored twice. `touch` tests the tip against each spot, changes the sprites and reports through
 * whichever handlers are set.
 */
#include "game/levels/spa/SpotSet.h"

#include "engine/scene/Sprite.h"

bool SpotSet::present(std::size_t i) const { return spots_[i].sprite->getScale() > 0; }

bool SpotSet::anyPresent() const { return !allGone(); }

// The range is half-open, and an empty one counts as gone.
bool SpotSet::allGone(std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i)
        if (present(i)) return false;
    return true;
}

void SpotSet::showIndicators() const {
    for (std::size_t i = 0; i < spots_.size(); ++i)
        if (present(i)) spots_[i].indicator->setVisible(true);
}

void SpotSet::hideIndicators() const {
    for (const Spot& s : spots_) s.indicator->setVisible(false);
}

bool SpotSet::reaches(const Spot& spot, qm::Vec2 tip) const {
    if (spot.reach) return spot.reach->containsPoint(tip);
    return spot.indicator->boundingBox().containsPoint(tip);
}

void SpotSet::touch(qm::Vec2 tip, const Handlers& on) const {
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const Spot& spot = spots_[i];
        if (rule_ == SpotRule::Pluck) {
            if (!reaches(spot, tip) || !present(i)) continue;
            spot.indicator->setVisible(false);
            spot.sprite->setScale(0);
            // The scale is already 0 here, so a handler that asks `present(i)` gets false.
            if (on.taken) on.taken(i);
            continue;
        }
        if (!reaches(spot, tip)) continue;
        spot.indicator->setVisible(false);
        if (present(i)) {
            if (on.rubbed) on.rubbed(i);
            // Opacities are 8-bit and wrap like them.
            spot.sprite->setOpacity(uint8_t(spot.sprite->getOpacity() - rubStep_));
            // With a step of 10 and a threshold of 100, a spot at 255 stands at 105 after 15 moves
            // and goes on the 16th, at 95.
            if (spot.sprite->getOpacity() <= goneAt_) {
                spot.sprite->setOpacity(0);
                spot.sprite->setScale(0);
                if (on.taken) on.taken(i);
            }
        }
        if (on.reached) on.reached(i);
    }
}
