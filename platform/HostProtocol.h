#pragma once
#include <cstddef>
#include <iterator>
#include <string_view>

namespace qm::platform {

// The host's calls into the game as the host protocol names them: the Android host calls
// natives of these names, the runner's `host NAME [ARG]` command the same.
struct HostCallbackName {
    const char* name;
    bool takesArgument;
};
inline constexpr HostCallbackName kHostCallbacks[] = {
    {"ScaleMyView", true},
    {"saveShareCallback", false},
    {"isAdColonyAdAvailable", false},
    {"AdColonyVideoShown", false},
};
inline constexpr std::size_t kHostCallbackCount = std::size(kHostCallbacks);

// The row of `name`, nullptr when the protocol has no such call.
inline const HostCallbackName* hostCallbackNamed(std::string_view name) {
    for (const HostCallbackName& c : kHostCallbacks)
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace qm::platform
