#include "engine/services/HostCallbacks.h"

#include "engine/base/Log.h"

namespace qm {

HostCallbacks& hostCallbacks() {
    static HostCallbacks callbacks;
    return callbacks;
}

namespace hostcall {

namespace {
void unhandled(std::string_view name) {
    log::write(LogLevel::Info, "host", std::string(name) + " arrived with no handler");
}
// Called through a copy: a handler may replace its own slot.
template <class F, class... A>
void deliver(const F& slot, std::string_view name, A... args) {
    F f = slot;
    if (f) f(args...);
    else unhandled(name);
}
}  // namespace

void ScaleMyView(std::string_view n) { deliver(hostCallbacks().scaleMyView, "ScaleMyView", n); }

void saveShareCallback() {
    deliver(hostCallbacks().saveShareCallback, "saveShareCallback");
}

void isAdColonyAdAvailable() {
    deliver(hostCallbacks().isAdColonyAdAvailable, "isAdColonyAdAvailable");
}

void AdColonyVideoShown() {
    deliver(hostCallbacks().adColonyVideoShown, "AdColonyVideoShown");
}

bool byName(std::string_view name, std::string_view argument) {
    if (name == "ScaleMyView") ScaleMyView(argument);
    else if (name == "saveShareCallback") saveShareCallback();
    else if (name == "isAdColonyAdAvailable") isAdColonyAdAvailable();
    else if (name == "AdColonyVideoShown") AdColonyVideoShown();
    else return false;
    return true;
}

}  // namespace hostcall
}  // namespace qm
