#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/headless/Script.h"

using namespace qm::runner;

// A script either parses into commands the runner can play, or fails with a message naming a
// line of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    if (!parseScript(text, "fuzz.script", script, error)) {
        if (error.rfind("fuzz.script:", 0) != 0) __builtin_trap();
        return 0;
    }
    const uint64_t maxFrames = uint64_t(1e7 * 60) + 1;
    for (const Command& c : script.commands) {
        if (c.line < 1 || c.frames > maxFrames) __builtin_trap();
        if (!(c.point.x == c.point.x) || !(c.point.y == c.point.y)) __builtin_trap();
    }
    return 0;
}
