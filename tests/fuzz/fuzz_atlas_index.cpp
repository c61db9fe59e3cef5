#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/render/AtlasIndex.h"

using namespace qm;

namespace {
bool inside(const TexelBox& b, int wide, int high) {
    return !b.empty() && b.x0 >= 0 && b.y0 >= 0 && b.x1 <= wide && b.y1 <= high;
}
}  // namespace

// Input: an atlas index. Every picture kept lies inside its page and inside its own size, its
// box the same size in both; a page with no fault is stored in files that hold its rows once,
// top to bottom.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const int quiet = log::addSink([](LogLevel, std::string_view, std::string_view) {});
    (void)quiet;
    const atlas::Index index =
        atlas::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    std::set<std::tuple<std::string, int, int, int>> pages;
    for (const auto& [name, r] : index) {
        if (!inside(r.inPage, r.pageWide, r.pageHigh) ||
            !inside(r.trim, r.logicalWide, r.logicalHigh) || r.logicalWide > atlas::kMaxSide ||
            r.logicalHigh > atlas::kMaxSide || r.inPage.x1 - r.inPage.x0 != r.trim.x1 - r.trim.x0 ||
            r.inPage.y1 - r.inPage.y0 != r.trim.y1 - r.trim.y0)
            __builtin_trap();
        // Every picture of a page carries the page's sizes: one look at its files is enough.
        if (!atlas::pageFault(r, atlas::kMaxSide).empty() ||
            !pages.emplace(r.page, r.pageWide, r.pageHigh, r.bandRows).second)
            continue;
        int row = 0;
        for (const atlas::PageFile& f : atlas::pageFiles(r)) {
            if (f.firstRow != row || f.rows < 1) __builtin_trap();
            row += f.rows;
        }
        if (row != r.pageHigh) __builtin_trap();
    }
    return 0;
}
