/*
 * Keeps typed values in a sorted map and converts that map to and from a line-based text file.
 * open() replaces the map with what parse() finds in the file; after that the getters and setters
 * work on memory alone, until flush() has serialize() render the whole map and writes it over the
 * file. The writing and reading helpers mirror each other, so a change to the quoting, the type
 * words or the end line must be made on both sides. Renames and writes go through ops_, which a
 * caller can supply in the constructor.
 */
#include "engine/services/Settings.h"

#include <charconv>
#include <cstring>

#include "engine/base/FloatText.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace qm {

namespace {

// The whole line has to match. A first line ending in 2 instead counts as two bad lines, one
// because it does not parse as an entry and one for the absent header, yet the entries below it
// are still read.
constexpr std::string_view kHeader = "quillmere-settings 1";
// The store holds a handful of keys; anything this large is not a settings file.
constexpr std::size_t kMaxFileSize = 1 << 20;

// The variant's index picks the word, so the names must stay in the order of the alternatives in
// Settings::Value. parseEntry compares against the same words.
const char* typeName(const Settings::Value& v) {
    static constexpr const char* names[] = {"bool", "int", "float", "string"};
    return names[v.index()];
}

// Strings in the file escape exactly the five characters `unquote` reads back; every other
// byte is stored as it is, as files written by earlier versions have it.
std::string escaped(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // parse() splits the text at newlines before it looks at quotes, so a raw newline in a
            // key or string would break its entry in two.
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += ch;
        }
    }
    return out + "\"";
}

// Reads a quoted string at the start of `in`, advancing past it.
bool unquote(std::string_view& in, std::string& out) {
    // On success `in` starts right after the closing quote: from `"a b" 5` the output is `a b` and
    // ` 5` remains. On failure `in` is unchanged, but `out` may hold part of the text.
    if (in.empty() || in.front() != '"') return false;
    out.clear();
    for (std::size_t i = 1; i < in.size(); ++i) {
        char ch = in[i];
        if (ch == '"') {
            in.remove_prefix(i + 1);
            return true;
        }
        if (ch != '\\') {
            out += ch;
            continue;
        }
        // Stepping onto the escaped character here keeps `\"` from being taken for the closing
        // quote. A backslash as the last byte has nothing to escape and fails.
        if (++i == in.size()) return false;
        switch (in[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default: return false;
        }
    }
    return false;
}

bool parseNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check rejects trailing characters such as "12x"; a number too large for int is
    // reported through `ec`.
    return ec == std::errc() && end == text.data() + text.size();
}

// For `int "lives" 3` the first blank ends the type, unquote takes the key and leaves ` 3`, and
// the value is what follows that blank. Keys may contain blanks because they are quoted. On
// failure `key` may already be filled, so callers must discard it.
bool parseEntry(std::string_view line, std::string& key, Settings::Value& value) {
    auto space = line.find(' ');
    if (space == std::string_view::npos) return false;
    std::string_view type = line.substr(0, space);
    line.remove_prefix(space + 1);
    // The rest needs a blank and at least one more character; an empty string value still passes,
    // since its two quotes are there.
    if (!unquote(line, key) || line.size() < 2 || line.front() != ' ') return false;
    line.remove_prefix(1);
    if (type == "bool") {
        if (line == "true") value = true;
        else if (line == "false") value = false;
        else return false;
        return true;
    }
    if (type == "int") {
        int i = 0;
        if (!parseNumber(line, i)) return false;
        value = i;
        return true;
    }
    if (type == "float") {
        float f = 0;
        if (!parseFloat(line, f)) return false;
        value = f;
        return true;
    }
    if (type == "string") {
        std::string s;
        if (!unquote(line, s) || !line.empty()) return false;
        value = std::move(s);
        return true;
    }
    return false;
}

}  // namespace

std::string renderSettingsValue(const Settings::Value& value) {
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return formatFloat(f); }
        std::string operator()(const std::string& s) const { return escaped(s); }
    } render;
    return std::visit(render, value);
}

Settings& Settings::instance() {
    static Settings s;
    return s;
}

std::map<std::string, Settings::Value, std::less<>> Settings::parse(std::string_view text,
                                                                    LoadReport& report) {
    report = {};
    std::map<std::string, Value, std::less<>> values;
    bool sawHeader = false;
    bool sawEnd = false;
    int lines = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        // Accepts files whose lines end in "\r\n".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        ++lines;
        // Every line is written with its newline, so one without was cut short, and it may
        // still read as a wrong value ("int "x" 1" from "int "x" 12").
        if (sawEnd || nl == std::string_view::npos) {
            ++report.badLines;
            continue;
        }
        // Only the first line that is not blank can be the header; anything else there is tried as
        // an entry.
        if (lines == 1 && line == kHeader) {
            sawHeader = true;
            continue;
        }
        // The count is checked against the entries read so far, so a lost line shows up even if
        // the rest is readable. With three entries written and one unreadable, "end 3" meets 2 and
        // badLines becomes 2. A wrong count still sets sawEnd, so it shows in badLines and not in
        // `complete`.
        if (line.substr(0, 4) == "end ") {
            int count = -1;
            sawEnd = true;
            if (!parseNumber(line.substr(4), count) || count != report.entries) ++report.badLines;
            continue;
        }
        std::string key;
        Value value;
        if (parseEntry(line, key, value)) {
            // For a repeated key the last line wins, though each one counts as an entry.
            values.insert_or_assign(std::move(key), std::move(value));
            ++report.entries;
        } else {
            ++report.badLines;
        }
    }
    if (!sawHeader) ++report.badLines;
    // A cut right after a newline leaves only whole lines; the end marker tells it apart.
    report.complete = sawEnd;
    return values;
}

// A store holding one int gives the header, `int "lives" 3` and `end 1`, each with its newline.
// The map's order makes equal stores give equal text.
std::string Settings::serialize() const {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [key, value] : values_) {
        out += typeName(value);
        out += ' ';
        out += escaped(key);
        out += ' ';
        out += renderSettingsValue(value);
        out += '\n';
    }
    out += "end " + std::to_string(values_.size()) + "\n";
    return out;
}

Settings::LoadReport Settings::open(std::string path) {
    // The path and the empty map are set before any early return, so a failed load leaves no
    // values from the previous file.
    path_ = std::move(path);
    values_.clear();
    LoadReport report;
    if (path_.empty()) {
        report.complete = true;
        return report;
    }
    const files::DataFile file = files::readDataFile(path_, kMaxFileSize);
    if (file.outcome == files::DataFile::Missing) {
        report.complete = true;
        return report;
    }
    const std::string aside = path_ + ".bad";
    if (file.outcome != files::DataFile::Read) {
        // A link or a special file is moved aside as it is (the link, not what it points to),
        // so that nothing of a file not ours is read or copied and the next flush puts a plain
        // file in its place.
        const std::string why = file.outcome == files::DataFile::NotAFile
                                    ? "not a regular file"
                                    : std::strerror(file.error);
        int err = ops_->rename(path_, aside);
        log::error("settings", "cannot read " + path_ + " (" + why + ")" +
                                   (err ? "; it could not be moved aside either"
                                        : "; it is moved to " + aside) +
                                   " and the store starts empty");
        // `complete` is still false here, so damaged() holds although no line was parsed.
        return report;
    }
    values_ = parse(file.bytes, report);
    // Even if the bytes that were read end in a valid marker, an oversized file must count as
    // damaged to reach the copy below.
    if (file.oversized) report.complete = false;
    if (report.damaged()) {
        bool kept = files::writeAtomically(aside, file.bytes, *ops_);
        log::warn("settings", path_ + " is damaged (" + std::to_string(report.badLines) +
                                  " unreadable lines" +
                                  (report.complete ? "" : ", cut short") + "); kept " +
                                  std::to_string(report.entries) + " entries" +
                                  (kept ? ", the file is copied to " + aside : ""));
    }
    return report;
}

// The held type must match T exactly: a key stored with setInt gives getFloat's fallback, with no
// conversion.
template <class T>
T Settings::get(std::string_view key, T fallback, const char* wanted) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    log::warn("settings", escaped(key) + " holds " + typeName(it->second) + ", read as " +
                              wanted + "; giving the default");
    return fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    return get<bool>(key, fallback, "bool");
}
int Settings::getInt(std::string_view key, int fallback) const {
    return get<int>(key, fallback, "int");
}
float Settings::getFloat(std::string_view key, float fallback) const {
    return get<float>(key, fallback, "float");
}
std::string Settings::getString(std::string_view key, std::string fallback) const {
    return get<std::string>(key, std::move(fallback), "string");
}
bool Settings::contains(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::set(std::string_view key, Value value) {
    // The value is rendered before it is moved into the map. The event is emitted even when the
    // value does not change.
    trace::emit("settings", "set " + std::string(key) + " " + renderSettingsValue(value));
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
}

void Settings::setBool(std::string_view key, bool value) { set(key, value); }
void Settings::setInt(std::string_view key, int value) { set(key, value); }
void Settings::setFloat(std::string_view key, float value) { set(key, value); }
void Settings::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

bool Settings::flush() {
    trace::emit("settings", "flush");
    if (path_.empty()) {
        // Said once: a game without a data folder plays on without saving.
        if (!toldNoFile_) log::error("settings", "no settings file is set; nothing saved");
        toldNoFile_ = true;
        return false;
    }
    const std::string text = serialize();
    // A larger file would read back as damaged at the next launch.
    if (text.size() > kMaxFileSize) {
        log::error("settings", "the store needs " + std::to_string(text.size()) +
                                   " bytes, more than the " + std::to_string(kMaxFileSize) +
                                   " a settings file may hold; " + path_ + " is not replaced");
        return false;
    }
    const bool saved = files::writeAtomically(path_, text, *ops_);
    if (flushed_) flushed_();
    return saved;
}

}  // namespace qm
