#include "engine/base/Log.h"

#include <cstdio>
#include <map>

namespace qm::log {

namespace {
struct Sinks {
    std::map<int, Sink> byId;
    int next = 1;
};
Sinks& sinks() {
    static Sinks s;
    return s;
}
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when there is none.
std::size_t sequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t n = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (n == 0 || s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
        (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
        return 0;
    return n;
}

// Messages quote names and text from files, which may be anything; the log and the trace stay
// UTF-8 text, with U+FFFD for every byte that is not.
std::string wellFormed(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    while (!message.empty()) {
        const std::size_t n = sequenceLength(message);
        if (n == 0) out += "\xEF\xBF\xBD";
        else out.append(message.substr(0, n));
        message.remove_prefix(n == 0 ? 1 : n);
    }
    return out;
}
}  // namespace

int addSink(Sink sink) {
    int id = sinks().next++;
    sinks().byId[id] = std::move(sink);
    return id;
}

void removeSink(int id) { sinks().byId.erase(id); }
void clearSinks() { sinks().byId.clear(); }

void write(LogLevel level, std::string_view tag, std::string_view text) {
    const std::string message = wellFormed(text);
    if (sinks().byId.empty()) {
        std::fprintf(stderr, "[%s] %.*s%s%.*s\n", levelName(level), int(tag.size()), tag.data(),
                     tag.empty() ? "" : ": ", int(message.size()), message.data());
        return;
    }
    // A sink may add or remove sinks; iterate over a copy.
    auto copy = sinks().byId;
    for (auto& [id, sink] : copy) sink(level, tag, message);
}

void debug(std::string_view message) { write(LogLevel::Debug, "", message); }
void warn(std::string_view tag, std::string_view message) { write(LogLevel::Warning, tag, message); }
void error(std::string_view tag, std::string_view message) { write(LogLevel::Error, tag, message); }

std::string vformat(const char* fmt, va_list args) {
    // Most lines fit the buffer and are formatted once; a longer one is formatted again at
    // its length.
    char buffer[256];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    if (size_t(n) < sizeof buffer) return std::string(buffer, size_t(n));
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(size_t(n));
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

void printf(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    debug(s);
}

}  // namespace qm::log
