/*
 * Answers the engine's host requests on the desktop. Each request is logged before it is acted on,
 * so the log has it even if quitting or showing a dialog goes wrong.
 */
#include "platform/desktop/DesktopHost.h"

#include <SDL.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "platform/desktop/DesktopEnv.h"

namespace qm::desktop {

void DesktopHost::call(const HostCall& c) {
    std::string line = c.method;
    if (c.argument) line += " " + trace::quote(*c.argument);
    log::write(LogLevel::Info, "host", line);
    if (c.method == "getInstance") {
        // An empty std::function throws when called, so a host built without a quit callback only
        // logs the request.
        if (quit_) quit_();
    } else if (c.method == "SaveImageAndroidJNI" && c.argument) {
        log::write(LogLevel::Info, "host",
                   "the picture to share was saved at " + files::writablePath(*c.argument));
    }
}

std::string DesktopHost::deviceLanguageCode() { return deviceLanguage(); }

void DesktopHost::messageBox(std::string_view title, std::string_view text) {
    // A string_view need not end in a null byte, which SDL's C strings require.
    std::string t(title), x(text);
    log::write(LogLevel::Info, "host", "message box " + trace::quote(t) + " " + trace::quote(x));
    if (window_ &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), x.c_str(), window_) != 0)
        log::warn("host", std::string("the message box could not be shown: ") + SDL_GetError());
}

}  // namespace qm::desktop
