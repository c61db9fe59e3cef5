#pragma once
#include <functional>

#include "engine/base/Geometry.h"
#include "game/levels/tailoring/Dressup_Layout.h"

namespace qm {
class Node;
class Sprite;
}  // namespace qm

namespace dressup {

// What a tool may ask of the tailoring level: its pictures, its clock, and the steps of the level
// a tool hands over to. The level is the only one that implements it.
class Workshop {
public:
    // A picture of the level by its role.
    virtual qm::Sprite* sprite(Part part) const = 0;
    // A part made anew takes the old one's role.
    virtual void replace(Part part, qm::Sprite* sprite) = 0;
    // The layer the customer stands on.
    virtual qm::Node* customer() = 0;
    // The level layer, where the tools' own timers run and the work pictures change z-order.
    virtual qm::Node* stage() = 0;

    // The tailor steps in with the awaited tool (`Tailor_Expression`).
    virtual void startTailorWork() = 0;
    // The tailor's work ends after `seconds` (`reset_tailor`).
    virtual void endWorkAfter(float seconds) = 0;
    // The needle's close-up opens (`zoom_open`) and, once both seams are sewn, closes after
    // `seconds` (`zoom_close`).
    virtual void openCloseUp() = 0;
    virtual void closeCloseUpAfter(float seconds) = 0;
    // A tool-complete burst at the design point `at`.
    virtual void burst(qm::Vec2 at) = 0;
    virtual void touchOff() = 0;

protected:
    ~Workshop() = default;
};

}  // namespace dressup
