#pragma once

namespace qm {
class Sprite;
}

// The room a level stands in: its background at the screen centre, and the lamp light and the
// upper background hanging from the top centre, the lamp light flickering through its frames.
struct RoomScenery {
    const char* background;
    // How many design units wide the background and the two top pictures are drawn.
    float backgroundWidth;
    float topWidth;
    int z;
    float lightFrame;  // seconds a frame of the lamp light
};
struct RoomSprites {
    qm::Sprite* background;
    qm::Sprite* lights;
    qm::Sprite* upperBackground;
};
