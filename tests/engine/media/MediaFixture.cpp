/*
 * Gives media tests a folder with known fonts and a font map, and lets them examine the quads a
 * scene draws.
 */
#include "tests/engine/media/MediaFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Files.h"
#include "engine/base/Trace.h"
#include "engine/media/Font.h"
#include "engine/scene/Scene.h"

namespace qm::test {

namespace fs = std::filesystem;

std::string MediaTest::mediaDir() {
    // Filled once per process on first use and then shared by its tests, so a file one test writes
    // stays for the next. The process id in the name keeps parallel runs apart.
    static std::string dir = [] {
        auto d = fs::temp_directory_path() / ("qm-media-fixture-" + std::to_string(::getpid()));
        fs::create_directories(d);
        const fs::path pack = fs::path(QM_SOURCE_DIR) / "assets";
        for (const char* face : {kRegularFace, kBoldFace}) {
            // Without the pack's faces every label test would measure nothing.
            if (!fs::exists(pack / face)) {
                ADD_FAILURE() << "the asset pack has no font " << (pack / face);
                continue;
            }
            fs::copy_file(pack / face, d / face, fs::copy_options::overwrite_existing);
        }
        return d.string();
    }();
    return dir;
}

void MediaTest::writeAsset(const std::string& name, const std::string& content) {
    std::ofstream(fs::path(mediaDir()) / name, std::ios::binary) << content;
}

void MediaTest::removeAsset(const std::string& name) { fs::remove(fs::path(mediaDir()) / name); }

void MediaTest::SetUp() {
    EngineTest::SetUp();
    files::setSearchPaths({mediaDir(), fixtureDir()});
    writeAsset("fonts.map",
               "# name<TAB>file\n"
               "Arial\tQuillmereSans-Regular.ttf\n"
               "Arial Bold\tQuillmereSans-Bold.ttf\r\n"
               "\n"
               "Arial Rounded MT Bold\tQuillmereSans-Bold.ttf\n"
               "Broken line without a tab\n"
               "Ghost\tGhost.ttf\n");
    events_.clear();
    trace::setSink([this](std::string_view k, std::string_view d) {
        events_.push_back(std::string(k) + " " + std::string(d));
    });
}

void MediaTest::TearDown() {
    FontLibrary::instance().clear();
    EngineTest::TearDown();
}

RecordingRenderer MediaTest::drawScene() {
    RecordingRenderer r;
    // Identity and opacity 255 leave the quads in scene coordinates and unfaded; with no running
    // scene the recording stays empty.
    if (Scene* s = Director::instance().getRunningScene()) s->visit(r, Affine::identity(), 255);
    return r;
}

}  // namespace qm::test
