#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/Files.h"

namespace qm {

// The persistent key-value store. One process-wide instance, which the shell points at a file
// in the writable directory; values live in memory and reach the file only on flush().
// Reading a key with the getter of another type than it holds gives the default and a log line.
class Settings {
public:
    using Value = std::variant<bool, int, float, std::string>;

    static constexpr std::string_view kFileName = "settings.txt";

    // What loading a file found. A file is damaged when a line could not be read or the end
    // marker is missing or disagrees (a truncated write); the readable entries are kept.
    struct LoadReport {
        int entries = 0;
        int badLines = 0;
        bool complete = false;
        bool damaged() const { return badLines > 0 || !complete; }
    };

    static Settings& instance();

    Settings() = default;
    explicit Settings(files::FileOps& ops) : ops_(&ops) {}

    // Forgets all values and loads the file at `path`, which later flushes replace. A missing
    // file is a fresh store. A damaged file is copied aside to `path` + ".bad" and logged; an
    // unreadable one, or a link or special file (never read through), is renamed aside so that
    // a flush cannot overwrite what could not be read. An empty `path` is a store that is
    // never saved.
    LoadReport open(std::string path);
    const std::string& path() const { return path_; }

    bool getBool(std::string_view key, bool fallback = false) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    bool contains(std::string_view key) const;

    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);

    // Writes the whole store atomically. False (logged) when nothing was saved or the save may
    // not survive a power cut; the next flush tries again.
    bool flush();
    // Runs after every flush that wrote to the file, whatever came of it (the browser copies
    // the saves folder to IndexedDB then).
    void setFlushListener(std::function<void()> listener) { flushed_ = std::move(listener); }

    // Drops all values in memory; the file stays until the next flush.
    void clear() { values_.clear(); }

    // The file format, for flush, open and the fuzz target.
    std::string serialize() const;
    static std::map<std::string, Value, std::less<>> parse(std::string_view text,
                                                           LoadReport& report);

private:
    template <class T>
    T get(std::string_view key, T fallback, const char* typeName) const;
    void set(std::string_view key, Value value);

    files::FileOps* ops_ = &files::systemFileOps();
    std::string path_;
    bool toldNoFile_ = false;
    std::function<void()> flushed_;
    std::map<std::string, Value, std::less<>> values_;
};

// The trace's and the file's rendering of a value: true/false, decimal ints, the shortest
// float text that reads back to the same float, strings quoted with backslash escapes.
std::string renderSettingsValue(const Settings::Value& value);

}  // namespace qm
