/*
 * Turns the text index of the picture pack into a map from picture name to Region and answers
 * lookups from it. find and forEachOnPage both go through current(), which locates and parses the
 * index on first use and again once the search paths differ. parse carries the last page line's
 * fields forward as the starting Region of the pictures below it. pageFault and pageFiles need
 * only a Region, and pageFault has to come first, since pageFiles makes one entry per band.
 */
#include "engine/render/AtlasIndex.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace qm::atlas {

namespace {

constexpr std::string_view kIndex = "atlases/index";
constexpr std::string_view kFolder = "atlases/";

// N separators give N + 1 fields, empty ones included, so the result has at least one element even
// for empty text. The views point into the caller's text.
std::vector<std::string_view> split(std::string_view line, char by) {
    std::vector<std::string_view> out;
    while (true) {
        auto at = line.find(by);
        out.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return out;
        line.remove_prefix(at + 1);
    }
}

bool numbers(std::string_view text, char by, std::vector<int>& out, size_t count) {
    out.clear();
    for (std::string_view part : split(text, by)) {
        int v = 0;
        // The whole part must be digits: "12a", "+5", an empty part (from a doubled separator) and
        // a value too large for int all fail.
        auto r = std::from_chars(part.data(), part.data() + part.size(), v);
        if (r.ec != std::errc() || r.ptr != part.data() + part.size() || v < 0) return false;
        out.push_back(v);
    }
    return out.size() == count;
}

// "NAME<TAB>X Y W H<TAB>OX OY<TAB>WxH<TAB>opaque|blend", on the page of the last "page" line.
// Each number may be as large as an int, so the boxes' far edges are summed in 64 bits.
bool readPicture(const std::vector<std::string_view>& f, Region& r) {
    std::vector<int> place, offset, size;
    if (f.size() != 5 || !numbers(f[1], ' ', place, 4) || !numbers(f[2], ' ', offset, 2) ||
        !numbers(f[3], 'x', size, 2) || (f[4] != "opaque" && f[4] != "blend"))
        return false;
    // With place 10 20 30 40 and offset 2 3, inPage becomes {10, 20, 40, 60} and trim {2, 3, 32,
    // 43}.
    const std::int64_t right = std::int64_t(place[0]) + place[2];
    const std::int64_t bottom = std::int64_t(place[1]) + place[3];
    const std::int64_t trimRight = std::int64_t(offset[0]) + place[2];
    const std::int64_t trimBottom = std::int64_t(offset[1]) + place[3];
    if (place[2] == 0 || place[3] == 0 || right > r.pageWide || bottom > r.pageHigh ||
        size[0] > kMaxSide || size[1] > kMaxSide || trimRight > size[0] || trimBottom > size[1])
        return false;
    // The casts lose nothing: the checks above hold each sum to at most an int limit. r is written
    // only once the whole line has passed.
    r.inPage = {place[0], place[1], int(right), int(bottom)};
    r.trim = {offset[0], offset[1], int(trimRight), int(trimBottom)};
    r.logicalWide = size[0];
    r.logicalHigh = size[1];
    r.opaque = f[4] == "opaque";
    return true;
}

// "bands ROWS": the page is stored in bands of ROWS rows each, the last one the rest.
bool readBands(std::string_view field, std::vector<int>& rows) {
    constexpr std::string_view kBands = "bands ";
    return field.starts_with(kBands) && numbers(field.substr(kBands.size()), ' ', rows, 1) &&
           rows[0] > 0;
}

// `loaded` tells an index not yet looked for from one that was absent, so a missing file isn't
// searched for again on each lookup.
struct Loaded {
    std::vector<std::string> searchPaths;
    bool loaded = false;
    Index index;
};

}  // namespace

Index parse(std::string_view text, std::string_view source) {
    Index index;
    Region page;
    int number = 0;
    bool havePage = false;
    for (std::string_view line : split(text, '\n')) {
        ++number;
        // Without this, the last field of a CRLF line would be "blend\r" and be refused.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto f = split(line, '\t');
        std::vector<int> size;
        bool ok = false;
        if (f[0] == "page") {
            std::vector<int> rows;
            ok = (f.size() == 3 || (f.size() == 4 && readBands(f[3], rows))) && !f[1].empty() &&
                 numbers(f[2], 'x', size, 2);
            // A bad page line also ends the previous page, so the pictures after it are left out
            // rather than placed on the wrong page.
            havePage = ok;
            if (ok) {
                page = {};
                page.page = std::string(kFolder) + std::string(f[1]);
                page.pageWide = size[0];
                page.pageHigh = size[1];
                page.bandRows = rows.empty() ? 0 : rows[0];
            }
        } else if (havePage) {
            Region r = page;
            ok = readPicture(f, r);
            // A name listed twice keeps its last readable line.
            if (ok) index[std::string(f[0])] = r;
        }
        if (!ok)
            log::warn("atlas", log::format("%.*s:%d: line left out: %.*s", int(source.size()),
                                           source.data(), number, int(line.size()), line.data()));
    }
    return index;
}

namespace {

// The index of the pack on the current search path, read again when the path changes.
const Index& current() {
    static Loaded table;
    if (!table.loaded || table.searchPaths != files::searchPaths()) {
        table = {};
        table.searchPaths = files::searchPaths();
        table.loaded = true;
        std::string path = files::fullPathFor(kIndex);
        if (auto text = path.empty() ? std::nullopt
                                     : files::readAll(path, files::FileKind::AtlasIndex)) {
            table.index = parse(*text, path);
            // kIndex is two levels deep, so two steps up lead to the folder that holds "atlases".
            std::string folder = files::parentDirectory(files::parentDirectory(path));
            for (auto& [name, region] : table.index) region.packFolder = folder;
        }
    }
    return table.index;
}

}  // namespace

std::string pageFault(const Region& r, int maxSide) {
    if (r.pageWide < 1 || r.pageHigh < 1 || r.pageWide > maxSide || r.pageHigh > maxSide)
        return log::format("is %dx%d, not 1 to %d pixels a side", r.pageWide, r.pageHigh, maxSide);
    if (r.bandRows > r.pageHigh)
        return log::format("is %d rows high, fewer than its bands of %d", r.pageHigh, r.bandRows);
    return {};
}

std::vector<PageFile> pageFiles(const Region& r) {
    if (r.bandRows <= 0) return {{r.page, 0, r.pageHigh}};
    const std::string stem = r.page.ends_with(".png") ? r.page.substr(0, r.page.size() - 4) : r.page;
    std::vector<PageFile> out;
    // A page 2500 high in bands of 1000 gives first rows 0, 1000 and 2000 with 1000, 1000 and 500
    // rows. The shortened last step lands exactly on pageHigh, so row can't overflow.
    for (int row = 0; row < r.pageHigh; row += std::min(r.bandRows, r.pageHigh - row))
        out.push_back({stem + "-band" + std::to_string(out.size() + 1) + ".png", row,
                       std::min(r.bandRows, r.pageHigh - row)});
    return out;
}

std::optional<Region> find(std::string_view picture) {
    const Index& index = current();
    auto it = index.find(std::string(picture));
    if (it == index.end()) return std::nullopt;
    // Returned as a copy, because a change of search paths replaces the whole table.
    return it->second;
}

void forEachOnPage(std::string_view page,
                   const std::function<void(const std::string&, const Region&)>& f) {
    // f runs while the table is being walked, so it must not change the search paths and then look
    // up a picture: that would replace the map under this loop.
    for (const auto& [name, region] : current())
        if (region.page == page) f(name, region);
}

}  // namespace qm::atlas
