#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace qm {

enum class TargetPlatform { Linux, Android };

// The game's application object. A shell creates exactly one (through the factory of the
// app library it links) when the host first hands it a drawing surface, and never destroys
// it. The shell owns the frame loop; the application only answers lifecycle events.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Launches the game: the result of applicationDidFinishLaunching.
    bool run();
    static Application* instance();

    // Seconds per frame the shell should aim for.
    void setAnimationInterval(double seconds);
    // The device language as the host reports it ("de"), asked afresh on every call.
    std::string getCurrentLanguageCode() const;
    TargetPlatform getTargetPlatform() const;
};

// Provided by the app library a shell links (`qm_app`: the game, or the engine demo).
std::unique_ptr<Application> createApplication();

using ApplicationFactory = std::function<std::unique_ptr<Application>()>;

// Called by a shell each time its host creates the drawing surface. The first call sets the
// frame size, creates the application and launches it. Later calls mean the host re-created
// the graphics context: the graphics device forgets its cached state, `newContext` runs (the
// shell points its renderer at the new surface, or makes the new context itself), the device
// reloads its shaders and buffers, "event_come_to_foreground" is posted and the director's
// drawing defaults are set again; no second application is made and the scene is left alone. False only when a
// first launch failed.
bool surfaceCreated(Size pixels, const ApplicationFactory& create,
                    const std::function<void()>& newContext = {});

}  // namespace qm
