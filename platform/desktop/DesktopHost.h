#pragma once
#include <functional>
#include <string>

#include "engine/services/Host.h"

struct SDL_Window;

namespace qm::desktop {

// The desktop's host: every call is written to the debug log. The exit request quits; a share
// says where the picture was saved; ads and cross-promotion show nothing. Message boxes are
// real dialogs only when someone is there to close them.
class DesktopHost final : public Host {
public:
    explicit DesktopHost(std::function<void()> quit) : quit_(std::move(quit)) {}

    void call(const HostCall& call) override;
    std::string deviceLanguageCode() override;
    void messageBox(std::string_view title, std::string_view text) override;

    // The window dialogs belong to; null (the default) logs them instead.
    void setDialogWindow(SDL_Window* window) { window_ = window; }

private:
    std::function<void()> quit_;
    SDL_Window* window_ = nullptr;
};

}  // namespace qm::desktop
