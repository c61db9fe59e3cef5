/*
 * Answers the engine's host requests in the browser: calls and message boxes go to the log, and
 * the page supplies sharing and the language.
 */
#include "platform/web/WebHost.h"

#include <cstdlib>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

extern "C" {
void qm_share_file(const char* path);
char* qm_browser_language();
}

namespace qm::web {

void WebHost::call(const HostCall& c) {
    std::string line = c.method;
    if (c.argument) line += " " + trace::quote(*c.argument);
    log::write(LogLevel::Info, "host", line);
    // Without an argument there is no file to share, so the call ends as a log line.
    if (c.method == "SaveImageAndroidJNI" && c.argument)
        qm_share_file(files::writablePath(*c.argument).c_str());
}

std::string WebHost::deviceLanguageCode() {
    char* code = qm_browser_language();
    std::string out = code ? code : "en";
    // The string is released here, after the copy; free accepts null.
    std::free(code);
    return out.empty() ? "en" : out;
}

void WebHost::messageBox(std::string_view title, std::string_view text) {
    log::write(LogLevel::Info, "host",
               "message box " + trace::quote(std::string(title)) + " " +
                   trace::quote(std::string(text)));
}

}  // namespace qm::web
