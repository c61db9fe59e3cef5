/*
 * Holds one non-owning pointer to the graphics device in use, which the free functions test before
 * forwarding to it; a device must therefore be removed before it dies.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/base/Log.h"

namespace qm::graphics {

namespace {
GraphicsDevice* installed = nullptr;
}

void setDevice(GraphicsDevice* d) {
    if (installed && d && installed != d)
        log::warn("render", "a second graphics device replaces the first");
    installed = d;
}

void removeDevice(GraphicsDevice* d) {
    // A device that was already replaced can be removed late without unhooking its successor.
    if (installed == d) installed = nullptr;
}

GraphicsDevice* device() { return installed; }

void invalidateStateCache() {
    if (installed) installed->invalidateStateCache();
}

void reloadDefaultShaders() {
    if (installed) installed->reloadDefaultShaders();
}

void reinitPrimitives() {
    if (installed) installed->reinitPrimitives();
}

void uploadNow(Texture& texture) {
    if (installed) installed->uploadNow(texture);
}

}  // namespace qm::graphics
