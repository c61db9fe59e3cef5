#pragma once
#include <cstddef>

namespace qm {

class Node;

// What the scene on show holds, for the statistics overlay and the runner's --stats.
struct SceneFigures {
    std::size_t nodes = 0;     // the tree under the running scene, the scene included
    std::size_t textures = 0;  // every texture alive
    double textureMegabytes = 0;  // what the live textures' GPU copies take
    double textureCpuMegabytes = 0;  // and the CPU copies they keep
};

SceneFigures sceneFigures(const Node* runningScene);

}  // namespace qm
