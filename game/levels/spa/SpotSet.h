#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"

namespace qm {
class Sprite;
}

// Spots on a picture that a tool takes away at its tip: hairs, pimples, dark circles. A spot is
// present while its sprite's scale is above 0; its indicator (shared by several spots or its
// own) shows while the tool is held.
enum class SpotRule {
    Pluck,  // the tip reaching a present spot takes it away at once
    Rub,    // each move with the tip on the spot fades it; below a threshold it is gone
};

struct Spot {
    qm::Sprite* sprite;
    qm::Sprite* indicator;
    // Where the tip reaches the spot; none: the indicator's bounding box at that moment.
    std::optional<qm::Rect> reach;
};

class SpotSet {
public:
    // Rub: each move lowers the opacity by `rubStep`; at `goneAt` or less the spot is gone.
    explicit SpotSet(SpotRule rule, uint8_t rubStep = 0, uint8_t goneAt = 0)
        : rule_(rule), rubStep_(rubStep), goneAt_(goneAt) {}

    void add(const Spot& spot) { spots_.push_back(spot); }
    std::size_t size() const { return spots_.size(); }
    const Spot& operator[](std::size_t i) const { return spots_[i]; }

    bool present(std::size_t i) const;
    bool anyPresent() const;
    // All of spots [from, to) are gone.
    bool allGone(std::size_t from, std::size_t to) const;
    bool allGone() const { return allGone(0, spots_.size()); }

    // Shows the indicator of every spot still present.
    void showIndicators() const;
    void hideIndicators() const;

    // The tip at `tip`, every spot in order. Pluck: a reached present spot loses its indicator and
    // its scale, then `taken(i)`. Rub: a reached spot loses its indicator; if present, `rubbed(i)`
    // and it fades, and when gone (opacity 0, scale 0) `taken(i)`; then `reached(i)`.
    struct Handlers {
        std::function<void(std::size_t)> taken;
        std::function<void(std::size_t)> rubbed;
        std::function<void(std::size_t)> reached;
    };
    void touch(qm::Vec2 tip, const Handlers& on) const;

private:
    bool reaches(const Spot& spot, qm::Vec2 tip) const;

    SpotRule rule_;
    uint8_t rubStep_;
    uint8_t goneAt_;
    std::vector<Spot> spots_;
};
