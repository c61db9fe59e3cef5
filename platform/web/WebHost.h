#pragma once
#include "engine/services/Host.h"

namespace qm::web {

// The browser's host: every call is logged. A share hands the saved picture to the Web Share
// API where the browser has it, else downloads it; ads, rating and more games open nothing;
// analytics is only logged. The language is the browser's; message boxes are logged.
class WebHost final : public Host {
public:
    void call(const HostCall& call) override;
    std::string deviceLanguageCode() override;
    void messageBox(std::string_view title, std::string_view text) override;
};

}  // namespace qm::web
