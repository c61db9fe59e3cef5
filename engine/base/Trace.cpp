#include "engine/base/Trace.h"

#include "engine/base/Log.h"

namespace qm::trace {

namespace {
Sink& sink() {
    static Sink s;
    return s;
}
}  // namespace

void setSink(Sink s) { sink() = std::move(s); }
bool active() { return bool(sink()); }

void emit(std::string_view kind, std::string_view details) {
    if (sink()) sink()(kind, details);
}

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += ch;
        }
    }
    return out + "\"";
}

void assetMissing(std::string_view file) {
    log::warn("asset", std::string("missing ") + std::string(file));
    emit("asset", "missing " + quote(file));
}

}  // namespace qm::trace
