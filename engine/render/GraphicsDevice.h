#pragma once
#include "engine/base/Geometry.h"

namespace qm {

class Texture;

// The GPU side of drawing as far as GL-free code needs it: what to do when the host hands the
// game a new graphics context, and when a texture that has GPU memory dies. The GLES2
// renderer installs itself here; with no device installed every call does nothing, so the
// game and its logic tests run without a GPU.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    // Forgets every GPU object name and cached GL state: they belonged to the lost context.
    virtual void invalidateStateCache() = 0;
    virtual void reloadDefaultShaders() = 0;
    // The vertex and index buffers every quad is drawn from.
    virtual void reinitPrimitives() = 0;
    // Blend, viewport and the projection of the view (the rectangle of design space the
    // screen shows, see Director::getVisibleRect) onto the framebuffer.
    virtual void setDefaultValues(const Rect& view) = 0;
    virtual void textureDestroyed(Texture& texture) = 0;
    // A picture just read from the pack. Uploading it at once lets its CPU copy go before the
    // next one is read, so that building a screen never holds all its pictures twice.
    virtual void uploadNow(Texture& texture) {}
};

namespace graphics {

// One device at a time: installing a second one replaces the first (logged).
void setDevice(GraphicsDevice* device);
// Removes `device` if it is the installed one.
void removeDevice(GraphicsDevice* device);
GraphicsDevice* device();

// The context-restore steps, by name, for the shells and the game's surface handling.
void invalidateStateCache();
void reloadDefaultShaders();
void reinitPrimitives();
void uploadNow(Texture& texture);

}  // namespace graphics
}  // namespace qm
