#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/QuadGeometry.h"

namespace qm::atlas {

// Where a picture of the pack lies on an atlas page (the index "atlases/index", format in
// docs/assets.md). The page holds the picture trimmed to its texels with alpha above zero;
// `trim` is that box in the picture's own texels, `inPage` the same texels on the page.
struct Region {
    std::string page;  // asset name of the page, e.g. "atlases/spa-1.png"
    std::string packFolder;  // the folder of the search path the index was found in
    int pageWide = 0, pageHigh = 0;
    int logicalWide = 0, logicalHigh = 0;
    TexelBox trim;
    TexelBox inPage;
    bool opaque = false;
    // Rows of the page in each of its band files, 0 for a page in one file (see pageFiles).
    int bandRows = 0;
};

// No page or picture of the pack is larger a side (the manifest's limit for a picture); the
// generator's pages are 2048 at most, and a 4096 x 4096 page is already 64 MB of pixels.
inline constexpr int kMaxSide = 4096;

// Why the page a region lies on cannot be read as the index gives it, before anything is
// allocated for it: a side under 1 or over `maxSide` (the smaller of kMaxSide and the
// renderer's largest texture), or bands of more rows than the page has. Empty when it can.
std::string pageFault(const Region& r, int maxSide);

// One of the files a page is stored in: its asset name and the page's rows it holds.
struct PageFile {
    std::string name;
    int firstRow = 0;
    int rows = 0;
};
// The files of the page a region lies on, top to bottom: the page's own file, or its bands
// "NAME-band1.png", "NAME-band2.png"... for a page "NAME.png" stored in bands. For a page
// without a pageFault only: a page of any size in bands of one row would be millions of files.
std::vector<PageFile> pageFiles(const Region& r);

// The region of a picture, or nullopt for a picture on no page (it is loaded from its own
// file). The index is read once per asset search path; lines it cannot read are logged and
// left out, so their pictures load from their files.
std::optional<Region> find(std::string_view picture);
// Every picture on the page of that asset name, in no particular order.
void forEachOnPage(std::string_view page,
                   const std::function<void(const std::string&, const Region&)>& f);

using Index = std::unordered_map<std::string, Region>;
// Reads an index's text; `source` names it in log lines about lines that are left out.
Index parse(std::string_view text, std::string_view source);

}  // namespace qm::atlas
