/*
 * Tracks the current application object and turns a shell's surface events into a launch or a
 * graphics restore. surfaceCreated() chooses by the director's hasView(): without a view it
 * creates and runs the application, with one it rebuilds graphics state. Frame interval and
 * language requests pass through to the director and the host.
 */
#include "engine/runtime/Application.h"

#include "engine/base/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/services/Host.h"

namespace qm {

namespace {
Application* current = nullptr;
// The one application a shell launches lives as long as the process.
std::unique_ptr<Application> launched;
}

Application::Application() {
    if (current) log::warn("application", "a second application object was created");
    // The newest object takes over instance(), even after the warning.
    current = this;
}

Application::~Application() {
    // Destroying an older object must not clear the pointer to a newer one.
    if (current == this) current = nullptr;
}

Application* Application::instance() { return current; }

bool Application::run() { return applicationDidFinishLaunching(); }

void Application::setAnimationInterval(double seconds) {
    Director::instance().setAnimationInterval(seconds);
}

std::string Application::getCurrentLanguageCode() const { return host().deviceLanguageCode(); }

TargetPlatform Application::getTargetPlatform() const {
#ifdef __ANDROID__
    return TargetPlatform::Android;
#else
    return TargetPlatform::Linux;
#endif
}

bool surfaceCreated(Size pixels, const ApplicationFactory& create,
                    const std::function<void()>& newContext) {
    Director& director = Director::instance();
    if (!director.hasView()) {
        // Set before the factory runs, so launch code can already read the frame size.
        director.setFrameSize(pixels);
        launched = create ? create() : nullptr;
        if (!launched) {
            log::error("application", "no application to launch");
            return false;
        }
        if (!launched->run()) {
            log::error("application", "the application did not finish launching");
            return false;
        }
        return true;
    }
    graphics::invalidateStateCache();
    // Must precede the reloads below, whose GL objects have to be made in the new context.
    if (newContext) newContext();
    graphics::reloadDefaultShaders();
    graphics::reinitPrimitives();
    director.getNotificationCenter().postNotification("event_come_to_foreground", nullptr);
    director.setGLDefaultValues();
    return true;
}

}  // namespace qm
