/*
 * Tracks which checkpoints a brush has met and draws stamps along a move. covered_ runs parallel
 * to checkpoints_, so setting new checkpoints also resets the flags.
 */
#include "game/helpers/StrokeCoverage.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"

void StrokeCoverage::setCheckpoints(std::vector<qm::Rect> checkpoints) {
    checkpoints_ = std::move(checkpoints);
    reset();
}

bool StrokeCoverage::cover(const qm::Rect& brush) {
    for (std::size_t i = 0; i < checkpoints_.size(); ++i)
        if (checkpoints_[i].intersectsRect(brush)) covered_[i] = true;
    return complete();
}

void StrokeCoverage::reset() { covered_.assign(checkpoints_.size(), false); }

bool StrokeCoverage::complete() const {
    // Without checkpoints nothing is missing, so the stroke is complete from the start.
    for (bool c : covered_)
        if (!c) return false;
    return true;
}

std::size_t StrokeCoverage::coveredCount() const {
    std::size_t n = 0;
    for (bool c : covered_) n += c ? 1 : 0;
    return n;
}

void stampStroke(qm::RenderTexture* target, qm::Node* stamp, qm::Vec2 from, qm::Vec2 to,
                 qm::Vec2 offset) {
    const float d = from.distance(to);
    target->begin();
    if (d > 1) {
        // Dividing k by d keeps stamps one point apart: a move of 3.5 points stamps at 0, 1 and 2
        // points from `from`.
        const int steps = int(d);
        for (int k = 0; k < steps; ++k) {
            stamp->setPosition(from + (to - from) * (float(k) / d) + offset);
            target->visitInto(stamp);
        }
    }
    target->end();
}
