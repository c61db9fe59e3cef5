#include "engine/base/Files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm::files {

namespace {
std::vector<std::string>& paths() {
    static std::vector<std::string> p;
    return p;
}
std::string& writable() {
    static std::string w;
    return w;
}
std::string join(const std::string& dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    if (dir.back() == '/') return dir + std::string(name);
    return dir + "/" + std::string(name);
}
}  // namespace

void setSearchPaths(std::vector<std::string> p) { paths() = std::move(p); }
const std::vector<std::string>& searchPaths() { return paths(); }

std::string fullPathFor(std::string_view name) {
    if (name.empty()) return {};
    std::error_code ec;
    if (name.front() == '/') {
        return std::filesystem::is_regular_file(std::string(name), ec) ? std::string(name) : "";
    }
    for (const auto& dir : paths()) {
        std::string p = join(dir, name);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

std::optional<std::string> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void setWritableDirectory(std::string dir) { writable() = std::move(dir); }
const std::string& writableDirectory() { return writable(); }
std::string writablePath(std::string_view fileName) { return join(writable(), fileName); }

}  // namespace qm::files
