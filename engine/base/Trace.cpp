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
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Every other control character is written as its code, and so are the three
                // characters beyond ASCII that readers take for line ends (U+0085, U+2028,
                // U+2029): a quoted text from a broken file never splits an event's line.
                if (byte < 0x20 || byte == 0x7f) {
                    out += log::format("\\x%02x", byte);
                } else if (text.substr(i, 2) == "\xC2\x85") {
                    out += "\\u0085";
                    i += 1;
                } else if (text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9") {
                    out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
                    i += 2;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

void assetMissing(std::string_view file) {
    log::warn("asset", std::string("missing ") + std::string(file));
    emit("asset", "missing " + quote(file));
}

}  // namespace qm::trace
