/*
 * Keeps host calls and message boxes in two lists in order of arrival and emits a trace event for
 * each; callNames renders the calls as plain strings, and clear empties both lists but leaves the
 * language code.
 */
#include "engine/services/RecordingHost.h"

#include "engine/base/Trace.h"

namespace qm {

void RecordingHost::call(const HostCall& c) {
    calls_.push_back(c);
    std::string details = c.method;
    if (c.argument) details += " " + trace::quote(*c.argument);
    trace::emit("host", details);
}

void RecordingHost::messageBox(std::string_view title, std::string_view text) {
    boxes_.emplace_back(title, text);
    trace::emit("messagebox", trace::quote(title) + " " + trace::quote(text));
}

std::vector<std::string> RecordingHost::callNames() const {
    std::vector<std::string> out;
    for (const auto& c : calls_) out.push_back(c.argument ? c.method + " " + *c.argument : c.method);
    return out;
}

void RecordingHost::clear() {
    calls_.clear();
    boxes_.clear();
}

}  // namespace qm
