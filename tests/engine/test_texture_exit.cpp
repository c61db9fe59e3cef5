#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/MadeTexturePages.h"
#include "engine/render/Texture.h"

namespace qm::test {
namespace {

Image transparent(int w, int h) { return {w, h, std::vector<uint8_t>(std::size_t(w * h) * 4, 0)}; }

// Made before everything else of the exit below, so destroyed after all of it: the last
// moment of the exit. It makes and drops one texture then, which must still find the live set.
struct LastOut {
    // The autorelease pool is made first, so that it outlives this.
    LastOut() { AutoreleasePool::pending(); }
    ~LastOut() {
        Texture::createWithImage(transparent(1, 1), "the last one");
        AutoreleasePool::drain();
        if (Texture::liveCount() != 0) std::_Exit(3);
    }
};

// The exit of the language popup: its labels are the first textures the game makes, on label
// pages made before them, so the pages (a function-local static) are destroyed after the
// live-texture set would be, and let their page texture go after main has returned. The set
// must outlive every static that holds a texture. A set destroyed earlier is written after its
// end: a crash at exit on some standard libraries, and under the address sanitizer a report
// at the last texture here (the exit code is then not 0). Run in a fresh process, so that no
// texture was made before.
TEST(TextureExit, TheLiveSetOutlivesEveryStaticThatStillHoldsATexture) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static LastOut last;
            MadeTexturePages& pages = MadeTexturePages::instance();
            pages.make(transparent(40, 20), "a label");
            AutoreleasePool::drain();
            // The label is gone; its page stays with the pages.
            if (Texture::liveCount() != 1) std::_Exit(2);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace qm::test
