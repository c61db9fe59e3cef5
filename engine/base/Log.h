#pragma once
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace qm {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's debug log. Sinks are pluggable: the desktop prints to stderr, the runner writes
// `log` trace lines, tests collect lines. With no sink installed lines go to stderr.
namespace log {

using Sink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;

// Returns an id for removeSink.
int addSink(Sink sink);
void removeSink(int id);
void clearSinks();

void write(LogLevel level, std::string_view tag, std::string_view message);
void debug(std::string_view message);
void warn(std::string_view tag, std::string_view message);
void error(std::string_view tag, std::string_view message);
// printf-style debug line, the form the game's own debug output uses.
void printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args);

}  // namespace log
}  // namespace qm
