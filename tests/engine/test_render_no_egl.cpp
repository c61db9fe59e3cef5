/*
 * Makes EGL unavailable and checks both sides of that. The first test expects context and renderer
 * creation to return null and to log why. The second gives the Director a NullRenderer instead,
 * runs a small scene, draws into a render target and saves it, expecting quads to be counted and a
 * readable PNG on disk.
 */
#include <cstdlib>
#include <filesystem>

#include "engine/base/Trace.h"
#include "engine/scene/RenderTexture.h"
#include "engine/render/gl/GLES2Renderer.h"
#include "engine/render/gl/HeadlessContext.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace qm::test {
namespace {

// A machine without a usable EGL driver: the driver loader is pointed at a vendor file that
// does not exist before anything in this process touches EGL.
class NoEglTest : public EngineTest {
protected:
    // Runs once, before the first test of the suite; the final 1 makes setenv replace a value
    // already in the environment.
    static void SetUpTestSuite() {
        ::setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/quillmere_no_egl.json", 1);
    }
};

TEST_F(NoEglTest, NoContextNoRendererAndAClearReason) {
    EXPECT_EQ(HeadlessContext::create(320, 240), nullptr);
    EXPECT_TRUE(logged("EGL unavailable"));
    EXPECT_EQ(GLES2Renderer::create(), nullptr);
    EXPECT_TRUE(logged("needs a current GL context"));
}

TEST_F(NoEglTest, TheGameKeepsRunningOnTheNullRenderer) {
    auto dir = std::filesystem::temp_directory_path() / ("qm-no-egl-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    files::setWritableDirectory(dir.string());
    std::vector<std::string> events;
    trace::setSink([&](std::string_view kind, std::string_view details) {
        events.push_back(std::string(kind) + " " + std::string(details));
    });

    ASSERT_EQ(HeadlessContext::create(320, 240), nullptr);
    NullRenderer fallback;
    Director::instance().setRenderer(&fallback);
    Layer* root = Layer::create();
    root->addChild(Sprite::create("red_100x50.png"));
    RenderTexture* rt = RenderTexture::create(1024, 768);
    root->addChild(rt);
    runWith(root);
    frames(3);
    // This extra draw adds nothing to the quad count checked below: 6 frames of 2 quads make the
    // 12.
    rt->visitInto(root->getChildren().front());
    EXPECT_TRUE(rt->saveToFile("Image_Save.png"));
    frames(3);
    // The fallback is a local, so the Director has to let go of it before the test returns.
    Director::instance().setRenderer(nullptr);

    EXPECT_EQ(fallback.quads(), 12u) << "six frames of the sprite and the target";
    EXPECT_EQ(events.back(), "save \"Image_Save.png\"");
    auto saved = png::readFile((dir / "Image_Save.png").string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 1024);
    EXPECT_EQ(saved->height, 768);
    files::setWritableDirectory("");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm::test
