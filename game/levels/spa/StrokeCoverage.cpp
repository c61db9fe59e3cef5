#include "game/levels/spa/StrokeCoverage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RenderTexture.h"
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
    for (bool c : covered_)
        if (!c) return false;
    return true;
}

std::size_t StrokeCoverage::coveredCount() const {
    std::size_t n = 0;
    for (bool c : covered_) n += c ? 1 : 0;
    return n;
}

namespace {

// The part [t0, t1] of from + t * dir (0 <= t <= 1) that lies within `area`; false when none.
bool segmentWithin(qm::Vec2 from, qm::Vec2 dir, const qm::Rect& area, double& t0, double& t1) {
    const double p[] = {-dir.x, dir.x, -dir.y, dir.y};
    const double q[] = {from.x - area.minX(), area.maxX() - from.x, from.y - area.minY(),
                        area.maxY() - from.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

}  // namespace

void stampStroke(qm::RenderTexture* target, qm::Node* stamp, qm::Vec2 from, qm::Vec2 to,
                 qm::Vec2 offset) {
    // In double: a finger far off the glass would square to infinity in float.
    const double d = std::hypot(double(to.x) - from.x, double(to.y) - from.y);
    const qm::Vec2 back = to - from;
    target->begin();
    if (d > 1 && std::isfinite(back.x) && std::isfinite(back.y)) {
        // Only the stamps that can reach the texture are drawn: a move to -1e9 would otherwise
        // stamp once per point of the whole distance.
        const qm::Size brush = stamp->boundingBox().size;
        const float margin = std::max(brush.width, brush.height);
        const qm::Size area = target->getContentSize();
        double t0 = 0, t1 = 1;
        if (segmentWithin(from + offset, back,
                          qm::Rect(-margin, -margin, area.width + 2 * margin,
                                   area.height + 2 * margin),
                          t0, t1)) {
            // Stamps k = 0 .. floor(d) - 1 lie at k / d of the way to `to`.
            const double first = std::ceil(t0 * d);
            const double last = std::min(std::floor(t1 * d), std::floor(d) - 1);
            const int count = int(std::min(last - first, (t1 - t0) * d + 1)) + 1;
            for (int i = 0; i < count; ++i) {
                stamp->setPosition(from + back * float((first + i) / d) + offset);
                target->visitInto(stamp);
            }
        }
    }
    target->end();
}
