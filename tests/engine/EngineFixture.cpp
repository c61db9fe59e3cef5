/*
 * Gives engine tests a common starting point: a reset director with a 1024 x 768 frame, a search
 * path holding one folder of generated pictures, and a list that receives log lines. SetUp builds
 * that state and TearDown takes it apart, because the director, texture cache and sinks outlive a
 * single test. In-memory textures and the solid PNG files both get their pixels from solidImage.
 */
#include "tests/engine/EngineFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Trace.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace qm::test {

Image solidImage(int w, int h, Color4B c) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    return img;
}

Texture* solidTexture(int w, int h, Color4B c, const char* name) {
    return Texture::createWithImage(solidImage(w, h, c), name);
}

namespace {
void writeSolid(const std::string& path, int w, int h, Color4B c) {
    png::writeFile(path, solidImage(w, h, c));
}
}  // namespace

// The folder is filled on the first call and then shared by later tests in the process; the
// process id in its name keeps parallel runs apart.
std::string EngineTest::fixtureDir() {
    static std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("qm-engine-fixture-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        writeSolid((d / "red_100x50.png").string(), 100, 50, {255, 0, 0, 255});
        writeSolid((d / "blue_20x20.png").string(), 20, 20, {0, 0, 255, 255});
        writeSolid((d / "green_40x30.png").string(), 40, 30, {0, 255, 0, 255});
        // The eight signature bytes are those of a real PNG, so only a reader that goes past them
        // finds the damage.
        std::ofstream((d / "corrupt.png").string()) << "\x89PNG\r\n\x1a\nnot really";
        return d.string();
    }();
    return dir;
}

void EngineTest::SetUp() {
    Director::instance().reset();
    Director::instance().setFrameSize({1024, 768});
    files::setSearchPaths({fixtureDir()});
    log_.clear();
    sink_ = log::addSink([this](LogLevel, std::string_view tag, std::string_view msg) {
        log_.push_back(std::string(tag) + ": " + std::string(msg));
    });
}

void EngineTest::TearDown() {
    // The log sink captures this fixture, so it must be gone before the fixture is; removing it
    // after the reset still collects lines logged during the reset.
    Director::instance().reset();
    TextureCache::instance().removeAllTextures();
    log::removeSink(sink_);
    trace::setSink(nullptr);
}

void EngineTest::runWith(Node* root) {
    Scene* s = Scene::create();
    s->addChild(root);
    Director::instance().runWithScene(s);
}

bool EngineTest::logged(const std::string& needle) const {
    for (auto& l : log_)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace qm::test
