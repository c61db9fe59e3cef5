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
}  // namespace

int addSink(Sink sink) {
    int id = sinks().next++;
    sinks().byId[id] = std::move(sink);
    return id;
}

void removeSink(int id) { sinks().byId.erase(id); }
void clearSinks() { sinks().byId.clear(); }

void write(LogLevel level, std::string_view tag, std::string_view message) {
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
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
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
