#pragma once

namespace qm {
class Scene;
}

// The scenes the screens move between. A screen that is not built yet gives nullptr (and a
// log line), and the caller stays where it is.
qm::Scene* titleScene();
qm::Scene* levelSelectionScene();
// Level 1 spa, 2 makeover, 3 hidden objects, 4 tailoring.
qm::Scene* levelScene(int level);
bool levelExists(int level);
