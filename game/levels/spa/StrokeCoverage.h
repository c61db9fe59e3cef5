#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"

namespace qm {
class Node;
class RenderTexture;
}  // namespace qm

// A stroke is done when the brush has passed over every checkpoint of it at least once, in any
// order and over any number of moves.
class StrokeCoverage {
public:
    void setCheckpoints(std::vector<qm::Rect> checkpoints);
    // Marks every checkpoint the brush area meets; true once all of them are covered.
    bool cover(const qm::Rect& brush);
    void reset();

    bool complete() const;
    std::size_t coveredCount() const;
    const std::vector<qm::Rect>& checkpoints() const { return checkpoints_; }
    const std::vector<bool>& covered() const { return covered_; }

private:
    std::vector<qm::Rect> checkpoints_;
    std::vector<bool> covered_;
};

// Stamps `stamp` into `target` once per whole point from `from` towards `to` (shifted by
// `offset`), ending about one point before `to`; a move of a point or less stamps nothing and
// leaves the stamp where it stood.
void stampStroke(qm::RenderTexture* target, qm::Node* stamp, qm::Vec2 from, qm::Vec2 to,
                 qm::Vec2 offset);
