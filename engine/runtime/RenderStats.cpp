/*
 * Walks the scene tree and the live textures anew on each call and returns their totals; nothing
 * is kept between calls.
 */
#include "engine/runtime/RenderStats.h"

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace qm {

namespace {

std::size_t countNodes(const Node* node) {
    std::size_t n = 1;
    for (const Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

}  // namespace

SceneFigures sceneFigures(const Node* runningScene) {
    SceneFigures f;
    if (runningScene) f.nodes = countNodes(runningScene);
    double bytes = 0, cpu = 0;
    Texture::forEachLive([&](Texture& t) {
        ++f.textures;
        // Four bytes a pixel: 1024 x 512 adds 2 MB. Without a GPU handle a texture is counted but
        // adds nothing here.
        if (t.gpuHandle) bytes += double(t.pixelsWide()) * double(t.pixelsHigh()) * 4;
        cpu += double(t.cpuBytes());
    });
    f.textureMegabytes = bytes / (1024.0 * 1024.0);
    f.textureCpuMegabytes = cpu / (1024.0 * 1024.0);
    return f;
}

}  // namespace qm
