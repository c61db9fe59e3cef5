/*
 * Feeds hand-written atlas index text to the parser and bare page sizes to the page check; no
 * picture is decoded or drawn. A row of the first table becomes one page line and one picture
 * line, and the picture must either be held with nothing logged or be dropped with one log line
 * that quotes it. The second table skips the parser, fills in the page's numbers directly and
 * compares the returned text word for word, where empty means no objection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/AtlasIndex.h"

namespace qm::test {
namespace {

// A picture line on a page of 4096 x 4096 with its fields as given; each number may be as
// large as an int, so the edges of its boxes are sums past one.
struct PictureLine {
    const char* what;
    const char* place;   // x y w h on the page
    const char* offset;  // where the box starts in the picture
    const char* size;    // the picture's own size
    // Decides both checks: whether the name is in the index and whether the log must stay silent.
    bool kept;
};

// Rows come in pairs around a limit: 4095 + 1 = 4096 still fits the page, 4095 + 2 = 4097 does
// not, and 631 + 10 = 641 is one past a picture 640 wide. Adding to 2147483647 in an int
// overflows, which is undefined and in practice tends to give a negative sum that would pass for a
// small one.
const PictureLine kPictureLines[] = {
    {"the page's last texels", "4095 4095 1 1", "0 0", "1x1", true},
    {"the whole page", "0 0 4096 4096", "0 0", "4096x4096", true},
    {"the picture's last texels", "0 0 2 2", "4094 4094", "4096x4096", true},
    {"one texel past the page", "4095 0 2 1", "0 0", "2x1", false},
    {"x + w past an int", "2147483647 2 1 1", "0 2", "640x720", false},
    {"y + h past an int", "2 2147483647 1 1", "0 2", "640x720", false},
    {"w and h as large as an int", "0 0 2147483647 2147483647", "0 0", "640x720", false},
    {"offset x + w past an int", "0 0 1 1", "2147483647 0", "640x720", false},
    {"offset y + h past an int", "0 0 1 1", "0 2147483647", "640x720", false},
    {"a box past the picture", "0 0 10 10", "631 0", "640x720", false},
    {"a picture larger than any", "0 0 1 1", "0 0", "4097x1", false},
    {"a picture as large as an int", "0 0 1 1", "0 0", "2147483647x2147483647", false},
    {"a number past an int", "2147483648 0 1 1", "0 0", "640x720", false},
    {"an empty box", "0 0 0 1", "0 0", "1x1", false},
    {"a negative number", "-1 0 1 1", "0 0", "1x1", false},
};

TEST(AtlasIndexCheck, PictureBoxesAreSummedWithoutOverflowAndKeptOnlyInsideTheirPage) {
    std::vector<std::string> lines;
    const int sink = log::addSink([&](LogLevel, std::string_view tag, std::string_view message) {
        lines.push_back(std::string(tag) + ": " + std::string(message));
    });
    for (const PictureLine& c : kPictureLines) {
        SCOPED_TRACE(c.what);
        lines.clear();
        // Five fields parted by tabs, with no line end, so the text can be compared as it is with
        // the quote in the log.
        const std::string picture = std::string("Building.png\t") + c.place + "\t" + c.offset +
                                    "\t" + c.size + "\tblend";
        const atlas::Index index = atlas::parse("page\thub-1.png\t4096x4096\n" + picture, "index");
        EXPECT_EQ(index.count("Building.png"), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_TRUE(lines.empty());
        } else {
            // Stops here on a wrong count, since the next check reads the first element.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "atlas: index:2: line left out: " + picture);
        }
    }
    log::removeSink(sink);
}

TEST(AtlasIndexCheck, APageIsReadOnlyWithinTheSideLimitAndItsBandsWithinItsRows) {
    const struct {
        const char* what;
        // The limit comes from the caller, so 2049 is refused under 2048 though it would pass
        // under 4096.
        int wide, high, bandRows, maxSide;
        const char* fault;  // empty: the page can be read
    } cases[] = {
        {"the largest page", 4096, 4096, 512, 4096, ""},
        {"one file", 4096, 4096, 0, 4096, ""},
        {"one band of all its rows", 64, 40, 40, 4096, ""},
        {"a side past the limit", 4097, 64, 0, 4096, "is 4097x64, not 1 to 4096 pixels a side"},
        {"the other side", 64, 4097, 0, 4096, "is 64x4097, not 1 to 4096 pixels a side"},
        {"past the renderer's textures", 2049, 64, 0, 2048,
         "is 2049x64, not 1 to 2048 pixels a side"},
        {"60000 a side", 60000, 60000, 60000, 4096, "is 60000x60000, not 1 to 4096 pixels a side"},
        {"as large as an int", 2147483647, 2147483647, 0, 4096,
         "is 2147483647x2147483647, not 1 to 4096 pixels a side"},
        {"no rows", 64, 0, 0, 4096, "is 64x0, not 1 to 4096 pixels a side"},
        {"bands of more rows than it has", 64, 40, 41, 4096,
         "is 40 rows high, fewer than its bands of 41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        atlas::Region page;
        page.page = "atlases/hub-1.png";
        page.pageWide = c.wide;
        page.pageHigh = c.high;
        page.bandRows = c.bandRows;
        // The sides are judged before the bands: 60000 x 60000 with bands of 60000 is reported for
        // its sides.
        EXPECT_EQ(atlas::pageFault(page, c.maxSide), c.fault);
    }
}

}  // namespace
}  // namespace qm::test
