/*
 * Feeds arbitrary bytes to the property list parser, checks that it reports an error exactly when
 * it returns a null value, then reads the resulting tree through its accessors.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/services/Plist.h"

using qm::plist::Value;

namespace {
// Walks the whole tree through the typed accessors, as a game reading the file would.
std::size_t visit(const Value& v) {
    std::size_t n = v.asString().size() + v.asData().size() + v.asDate().text.size() +
                    std::size_t(v.asInt() & 1) + std::size_t(v.asReal() > 0) + v.asBool();
    for (const auto& [key, child] : v.asDict()) n += key.size() + visit(child) + v[key].size();
    for (std::size_t i = 0; i < v.asArray().size(); ++i) n += visit(v[i]);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int quiet = qm::log::addSink([](qm::LogLevel, std::string_view, std::string_view) {});
    (void)quiet;
    std::string error;
    Value v = qm::plist::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                               "fuzz", &error);
    // Traps on two pairs: a null value with no message, and a real value that comes with one.
    if (v.isNull() == error.empty()) __builtin_trap();
    // The volatile sink keeps the walk from being optimised away.
    volatile std::size_t sink = visit(v);
    (void)sink;
    return 0;
}
