#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/services/Host.h"

namespace qm {

// The runner's and the tests' host: every call becomes a `host METHOD "ARG"` trace event and a
// `messagebox "title" "text"` event, and is kept for tests to inspect.
class RecordingHost final : public Host {
public:
    explicit RecordingHost(std::string languageCode = "en") : language_(std::move(languageCode)) {}

    void call(const HostCall& call) override;
    std::string deviceLanguageCode() override { return language_; }
    void messageBox(std::string_view title, std::string_view text) override;

    void setLanguageCode(std::string code) { language_ = std::move(code); }
    const std::vector<HostCall>& calls() const { return calls_; }
    const std::vector<std::pair<std::string, std::string>>& messageBoxes() const { return boxes_; }
    // Method names in call order, the argument appended after a blank when there is one.
    std::vector<std::string> callNames() const;
    void clear();

private:
    std::string language_;
    std::vector<HostCall> calls_;
    std::vector<std::pair<std::string, std::string>> boxes_;
};

}  // namespace qm
