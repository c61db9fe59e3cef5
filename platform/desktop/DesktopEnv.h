#pragma once
#include <string>

namespace qm::desktop {

// The language code of a POSIX locale setting: "de_DE.UTF-8" gives "de". The first non-empty
// of LC_ALL, LC_MESSAGES and LANG decides, as for the C library's messages; unset, "C" and
// "POSIX" give "en".
std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same, read from this process's environment.
std::string deviceLanguage();

}  // namespace qm::desktop
