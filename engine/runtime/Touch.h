#pragma once
#include "engine/base/Geometry.h"

namespace qm {

// One finger (or the mouse). Locations are in view coordinates: pixels, origin top left.
class Touch {
public:
    Touch(int id, Vec2 view) : id_(id), view_(view), previous_(view), start_(view) {}
    int getID() const { return id_; }
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }
    // Design-space location, through the director's view conversion.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    void moveTo(Vec2 view) {
        previous_ = view_;
        view_ = view;
    }

private:
    int id_;
    Vec2 view_, previous_, start_;
};

}  // namespace qm
