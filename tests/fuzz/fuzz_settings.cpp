/*
 * Parses arbitrary bytes as a settings file, puts what was read into a new store, serializes that
 * and parses the text again. Damage in the fuzz input is fine; damage in the store's own output is
 * not.
 */
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/services/Settings.h"

using qm::Settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int quiet = qm::log::addSink([](qm::LogLevel, std::string_view, std::string_view) {});
    (void)quiet;
    Settings::LoadReport report;
    auto values =
        Settings::parse(std::string_view(reinterpret_cast<const char*>(data), size), report);

    // Whatever could be read must survive a save and a reload unchanged and undamaged.
    Settings store;
    for (const auto& entry : values) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The variant's type picks the setter, so an int is stored as an int and not as
                // text. The last branch takes whatever is neither bool, int nor float.
                if constexpr (std::is_same_v<T, bool>) store.setBool(key, v);
                else if constexpr (std::is_same_v<T, int>) store.setInt(key, v);
                else if constexpr (std::is_same_v<T, float>) store.setFloat(key, v);
                else store.setString(key, v);
            },
            entry.second);
    }
    std::string saved = store.serialize();
    Settings::LoadReport again;
    auto reread = Settings::parse(saved, again);
    if (again.damaged() || reread.size() != values.size()) __builtin_trap();
    // The sizes are equal by now, so finding each first-pass key in the second map proves that the
    // key sets match.
    for (const auto& [key, value] : values) {
        auto it = reread.find(key);
        if (it == reread.end() ||
            qm::renderSettingsValue(it->second) != qm::renderSettingsValue(value))
            __builtin_trap();
    }
    return 0;
}
