#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace qm {
class Node;
class Sprite;
}  // namespace qm

// A screen's pictures as data: one row a sprite, in drawing order, at design units. A row's
// role says which of the screen's own pointers it fills; decoration rows fill none.
template <class Role>
struct LayoutRow {
    const char* file;
    qm::Vec2 at;
    Role role = Role::Decoration;
    qm::Vec2 anchor{0.5f, 0.5f};
    int z = 0;
};

// How a row's sprite is scaled: stretched by the design units, or uniformly by the design scale.
enum class LayoutScale { Stretched, Uniform };

// One sprite for one row, added to `parent`.
qm::Sprite* placeRow(qm::Node* parent, const char* file, qm::Vec2 at, qm::Vec2 anchor, int z,
                     LayoutScale scale);

// The sprites of a built table, found by role (the first row with that role).
template <class Role>
class LayoutSprites {
public:
    void add(Role role, qm::Sprite* sprite) { placed_.emplace_back(role, sprite); }
    qm::Sprite* operator[](Role role) const {
        for (const auto& [r, sprite] : placed_)
            if (r == role) return sprite;
        return nullptr;
    }

private:
    std::vector<std::pair<Role, qm::Sprite*>> placed_;
};

// Builds every row in table order.
template <class Role, std::size_t N>
LayoutSprites<Role> buildLayout(qm::Node* parent, const LayoutRow<Role> (&rows)[N],
                                LayoutScale scale = LayoutScale::Stretched) {
    LayoutSprites<Role> sprites;
    for (const LayoutRow<Role>& row : rows)
        sprites.add(row.role, placeRow(parent, row.file, row.at, row.anchor, row.z, scale));
    return sprites;
}
