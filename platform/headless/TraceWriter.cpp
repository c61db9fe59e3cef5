/*
 * Turns trace events and log messages into stamped text lines on one stream. Once install has
 * hooked both sources, their messages pass through event, which counts missing assets, formats
 * with line and writes; setFrame supplies the frame for the stamp.
 */
#include "platform/headless/TraceWriter.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace qm::runner {

std::string TraceWriter::line(uint64_t frame, std::string_view kind, std::string_view details) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f", double(frame) / 60.0);
    std::string out = stamp;
    out += ' ';
    out += kind;
    if (!details.empty()) {
        out += ' ';
        // One event a line, whatever an emitter hands over.
        for (char ch : details) {
            if (ch == '\n') out += "\\n";
            else out += ch;
        }
    }
    out += '\n';
    return out;
}

void TraceWriter::event(std::string_view kind, std::string_view details) {
    // The prefix is eight characters with its blank; substr stops early on shorter details, which
    // then simply do not match.
    if (kind == "asset" && details.substr(0, 8) == "missing ") ++missingAssets_;
    std::string text = line(frame_, kind, details);
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) ok_ = false;
}

// Both sinks capture this object, so uninstall must run before it is destroyed.
void TraceWriter::install() {
    trace::setSink([this](std::string_view kind, std::string_view details) {
        event(kind, details);
    });
    logSink_ = log::addSink([this](LogLevel, std::string_view tag, std::string_view message) {
        std::string text = tag.empty() ? std::string(message)
                                       : std::string(tag) + ": " + std::string(message);
        event("log", trace::quote(text));
    });
}

void TraceWriter::uninstall() {
    trace::setSink(nullptr);
    if (logSink_) log::removeSink(logSink_);
    logSink_ = 0;
}

}  // namespace qm::runner
