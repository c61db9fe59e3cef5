/*
 * Maps device language codes to ids and looks up translated texts by id. The current id lives in
 * the global LanguageID, which each text lookup resolves again, so a changed device language or
 * saved choice takes effect at the next lookup.
 */
#include "game/app/MultiLanguage.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/services/Host.h"
#include "engine/services/Plist.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"

namespace {

// A code's position is its id, so inserting or moving one would shift the text arrays' meaning and
// any saved MyMultiLanguageID.
constexpr std::array<std::string_view, kLanguageCount> kCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en",
    "eo", "es", "et", "fa", "fi", "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka",
    "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru",
    "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};

}  // namespace

std::string_view languageCodeOf(int id) {
    return id >= 0 && id < kLanguageCount ? kCodes[std::size_t(id)] : std::string_view();
}

// The match is exact and case-sensitive: "de" gives 10, while "DE" or "de-AT" gives 13.
int languageIdForCode(std::string_view code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kCodes[std::size_t(i)] == code) return i;
    return kEnglishLanguageID;
}

int deviceLanguageID() { return languageIdForCode(qm::host().deviceLanguageCode()); }

void resolveLanguage() {
    LanguageID = deviceLanguageID();
    auto& settings = qm::Settings::instance();
    // The saved id counts only while the IsLocalAppLanguage flag is true.
    if (settings.getBool("IsLocalAppLanguage")) LanguageID = settings.getInt("MyMultiLanguageID");
}

std::string WuxoMultiLanguageString(const std::string& key) {
    resolveLanguage();
    qm::plist::Value file = qm::plist::loadAsset("MultiLanguage.plist");
    const qm::plist::Value* texts = file.find(key);
    if (!texts || !texts->isArray()) {
        qm::log::warn("language", "no texts for key \"" + key + "\"");
        return {};
    }
    // The saved id is not range-checked when read, so it is checked here: id 60 with 55 texts
    // falls through to English.
    if (LanguageID >= 0 && std::size_t(LanguageID) < texts->size())
        return (*texts)[std::size_t(LanguageID)].asString();
    qm::log::warn("language", "no text for key \"" + key + "\" in language " +
                                  std::to_string(LanguageID) + "; using English");
    return (*texts)[std::size_t(kEnglishLanguageID)].asString();
}
