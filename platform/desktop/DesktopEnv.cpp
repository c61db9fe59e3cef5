/*
 * Turns the locale variables of the environment into a lower-case language code, with English as
 * the fallback.
 */
#include "platform/desktop/DesktopEnv.h"

#include <cctype>
#include <cstdlib>

namespace qm::desktop {

std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    for (const char* v : {lcAll, lcMessages, lang}) {
        if (v && *v) {
            chosen = v;
            break;
        }
    }
    std::string code;
    // The code ends at the first '_', '.' or '@', so "pt_BR.UTF-8" gives "pt". The cast is needed
    // because tolower is undefined for negative char values.
    for (const char* p = chosen ? chosen : ""; *p && *p != '_' && *p != '.' && *p != '@'; ++p)
        code += char(std::tolower(static_cast<unsigned char>(*p)));
    if (code.empty() || code == "c" || code == "posix") return "en";
    return code;
}

std::string deviceLanguage() {
    return languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                              std::getenv("LANG"));
}

}  // namespace qm::desktop
