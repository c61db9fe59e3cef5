#pragma once
#include <vector>

#include "engine/base/Geometry.h"

namespace qm {
class Node;
class Sprite;
}  // namespace qm

// The pictures of a find-them list; the patterns take the object's number, 1 to n.
struct FoundListArt {
    const char* objectPattern;
    const char* iconOffPattern;
    const char* iconOnPattern;
    const char* tick;
};

// Objects hidden in a room, each with an icon on a panel that lights up and gets a tick when
// the object is found. Objects are numbered 1 to n in the order they are tested.
class FoundList {
public:
    // Object k at at[k - 1] (design points), stretched by the design units.
    void createObjects(qm::Node* room, const FoundListArt& art, const qm::Vec2* at, int count,
                       int z);
    // Icon k at first + (k - 1) x step in the panel's own coordinates, its tick hidden at its
    // centre.
    void createIcons(qm::Node* panel, qm::Vec2 first, qm::Vec2 step, int tickZ);

    // The object a touch at `point` finds, 0 for none: the first in order whose box holds the
    // point, that runs no action and is visible. One still animating or already gone is passed
    // over, so the touch reaches an object behind it.
    int objectAt(qm::Vec2 point) const;
    // Icon k lights up and shows its tick.
    void markIcon(int k);
    // Counts one more find; true when that was the last one (the all-found moment).
    bool countFind();
    int foundCount() const { return foundCount_; }
    bool allFound() const { return foundCount_ == size(); }
    int size() const { return int(objects_.size()); }

    qm::Sprite* object(int k) { return objects_[std::size_t(k - 1)]; }
    qm::Sprite* icon(int k) { return icons_[std::size_t(k - 1)]; }
    const qm::Sprite* object(int k) const { return objects_[std::size_t(k - 1)]; }
    const qm::Sprite* icon(int k) const { return icons_[std::size_t(k - 1)]; }
    const qm::Sprite* tick(int k) const { return ticks_[std::size_t(k - 1)]; }

private:
    FoundListArt art_{};
    int foundCount_ = 0;
    std::vector<qm::Sprite*> objects_;
    std::vector<qm::Sprite*> icons_;
    std::vector<qm::Sprite*> ticks_;
};
