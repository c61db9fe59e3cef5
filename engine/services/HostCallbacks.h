#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qm {

// The host's calls into the application, by name (the Android bridge's natives, the runner's
// `host` command). The application fills the table at launch; a name it did not fill logs the
// call and does nothing. Callbacks arrive on the game thread with the argument as the host
// sent it ("" for calls without one).
using HostCallback = std::function<void(std::string_view argument)>;

class HostCallbacks {
public:
    void set(const std::string& name, HostCallback handler) {
        handlers_[name] = std::move(handler);
    }
    void clear() { handlers_.clear(); }
    // Runs the handler of `name`; false (and a log line) when there is none.
    bool deliver(std::string_view name, std::string_view argument) const;

private:
    std::map<std::string, HostCallback, std::less<>> handlers_;
};

HostCallbacks& hostCallbacks();

namespace hostcall {
// The shells' entry point: the application's handler for `name`.
bool byName(std::string_view name, std::string_view argument = {});
}  // namespace hostcall

}  // namespace qm
