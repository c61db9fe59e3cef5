/*
 * Holds the process's host as a pointer it does not own, with a do-nothing fallback so that host()
 * can return a reference before setHost().
 */
#include "engine/services/Host.h"

namespace qm {

namespace {
class NoHost final : public Host {
public:
    void call(const HostCall&) override {}
    std::string deviceLanguageCode() override { return "en"; }
    void messageBox(std::string_view, std::string_view) override {}
};
Host* current = nullptr;
}  // namespace

void setHost(Host* h) { current = h; }

Host& host() {
    static NoHost none;
    return current ? *current : none;
}

}  // namespace qm
