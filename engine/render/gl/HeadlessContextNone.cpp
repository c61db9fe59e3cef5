#include "engine/render/gl/HeadlessContext.h"

#include "engine/base/Log.h"

// The browser build has no off-screen EGL context: the page's canvas is the only GL surface.
// create() says so once and callers run without a GPU renderer.
namespace qm {

std::unique_ptr<HeadlessContext> HeadlessContext::create(int, int) {
    log::warn("render", "no headless OpenGL ES context in this build: rendering is off");
    return nullptr;
}

HeadlessContext::~HeadlessContext() = default;
bool HeadlessContext::makeCurrent() { return false; }
void HeadlessContext::present() {}
Image HeadlessContext::readPixels() { return {}; }
bool HeadlessContext::savePng(const std::string&) { return false; }
bool HeadlessContext::recreate() { return false; }

}  // namespace qm
