#pragma once

namespace qm {
class ParticleSystem;
}

// A screen's falling snow over the whole view. On a frame of another shape (the KeepShape
// policy's margins) the snow is spread across the view's width, falls from the top of the view,
// lives long enough to reach its bottom, keeps its density and is drawn over the margins as
// well. On a frame of the design area's shape nothing changes. Call it once the snow stands in
// its parent.
void spreadSnowOverTheView(qm::ParticleSystem* snow);
