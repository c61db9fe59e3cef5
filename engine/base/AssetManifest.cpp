/*
 * Answers picture-size lookups from a table parsed out of the manifest, a text file of
 * tab-separated lines. pictureSize holds the one static table and has load rebuild it when the
 * search paths differ from those it was built with. load cuts the text into lines, fields splits
 * each entry and parseSize checks its third field; entries that do not fit are skipped without a
 * log line.
 */
#include "engine/base/AssetManifest.h"

#include <charconv>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace qm::manifest {

namespace {

// A picture larger than this is no picture of ours; its placeholder would only cost memory.
constexpr int kMaxSide = 4096;

// Empty fields are kept, so positions stay fixed: "a\t\tb" gives three. The views point into the
// caller's text and must not outlive it.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    while (true) {
        auto tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}

// Both numbers must fill their side of the "x" completely: "640x480" passes, while "640x480x2",
// "640x" and "0x480" give nullopt.
std::optional<PictureSize> parseSize(std::string_view text) {
    auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    PictureSize size;
    auto w = std::from_chars(text.data(), text.data() + x, size.width);
    auto h = std::from_chars(text.data() + x + 1, text.data() + text.size(), size.height);
    if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() ||
        h.ptr != text.data() + text.size() || size.width <= 0 || size.height <= 0 ||
        size.width > kMaxSide || size.height > kMaxSide)
        return std::nullopt;
    return size;
}

struct Table {
    std::vector<std::string> searchPaths;
    bool loaded = false;
    std::unordered_map<std::string, PictureSize> pictures;
};

void load(Table& table) {
    table = {};
    table.searchPaths = files::searchPaths();
    // Set before reading, so a missing or unreadable manifest is not tried again on every lookup.
    table.loaded = true;
    const std::string path = files::fullPathFor("manifest");
    if (path.empty()) return;
    auto text = files::readAll(path, files::FileKind::Manifest);
    if (!text) {
        log::warn("manifest", "cannot read " + path);
        return;
    }
    std::string_view rest = *text;
    while (!rest.empty()) {
        auto nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        if (line.empty() || line.front() == '#') continue;
        auto f = fields(line);
        if (f.size() < 3 || f[1] != "image") continue;
        // For a name listed twice, emplace keeps the first size.
        if (auto size = parseSize(f[2])) table.pictures.emplace(std::string(f[0]), *size);
    }
}

}  // namespace

std::optional<PictureSize> pictureSize(std::string_view file) {
    static Table table;
    if (!table.loaded || table.searchPaths != files::searchPaths()) load(table);
    auto it = table.pictures.find(std::string(file));
    if (it == table.pictures.end()) return std::nullopt;
    return it->second;
}

}  // namespace qm::manifest
