#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qm {

// The host's calls into the game (the Android bridge's natives, the runner's `host` command).
// The game fills the slots at launch; an empty slot logs the call and does nothing. Callbacks
// arrive on the game thread.
struct HostCallbacks {
    // The argument is passed through as the host sent it; the handler parses it.
    std::function<void(std::string_view)> scaleMyView;
    std::function<void()> saveShareCallback;
    std::function<void()> isAdColonyAdAvailable;
    std::function<void()> adColonyVideoShown;
};

HostCallbacks& hostCallbacks();

// Entry points for the shells, by the host's names.
namespace hostcall {
void ScaleMyView(std::string_view n);
void saveShareCallback();
void isAdColonyAdAvailable();
void AdColonyVideoShown();
// Dispatches by name: false when `name` is none of the four.
bool byName(std::string_view name, std::string_view argument);
}  // namespace hostcall

}  // namespace qm
