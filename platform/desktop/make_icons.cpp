// Build-time tool: the game's icon in the icon theme's sizes, OUTDIR/SIZE.png each.
//
//   make_icons ASSETDIR OUTDIR SIZE[,SIZE...]
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/base/Files.h"
#include "platform/desktop/Icon.h"

// Returns 2 for bad arguments, 1 when an icon cannot be made and 0 on success.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icons ASSETDIR OUTDIR SIZE[,SIZE...]\n");
        return 2;
    }
    // Must come before gameIcon, which looks its pictures up through the search paths.
    qm::files::setSearchPaths({argv[1]});
    std::stringstream sizes(argv[3]);
    for (std::string item; std::getline(sizes, item, ',');) {
        int size = std::atoi(item.c_str());
        // atoi gives 0 for text without a leading number, so such items are rejected here too.
        // Sizes are handled in turn: "48,0" writes 48.png before it fails.
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "make_icons: bad size '%s'\n", item.c_str());
            return 2;
        }
        auto icon = qm::gameIcon(size);
        std::string path = std::string(argv[2]) + "/" + std::to_string(size) + ".png";
        if (!icon || !qm::png::writeFile(path, *icon)) {
            std::fprintf(stderr, "make_icons: cannot make %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
