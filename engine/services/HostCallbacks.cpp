#include "engine/services/HostCallbacks.h"

#include "engine/base/Log.h"

namespace qm {

HostCallbacks& hostCallbacks() {
    static HostCallbacks callbacks;
    return callbacks;
}

bool HostCallbacks::deliver(std::string_view name, std::string_view argument) const {
    auto it = handlers_.find(name);
    if (it == handlers_.end() || !it->second) {
        log::write(LogLevel::Info, "host", std::string(name) + " arrived with no handler");
        return false;
    }
    // Called through a copy: a handler may replace its own entry.
    HostCallback handler = it->second;
    handler(argument);
    return true;
}

namespace hostcall {
bool byName(std::string_view name, std::string_view argument) {
    return hostCallbacks().deliver(name, argument);
}
}  // namespace hostcall

}  // namespace qm
