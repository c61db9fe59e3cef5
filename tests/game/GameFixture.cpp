/*
 * Puts each game test on the real engine and gathers what it does as lines of text. SetUp resets
 * the process-wide services and points the trace and log sinks at events_, so both streams land in
 * one list in the order they happened, each line led by the director's total frame count. The
 * touch helpers feed the director's dispatcher, and the queries cut the frame number off a line
 * again and match the word after it.
 */
#include "tests/game/GameFixture.h"

#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Trace.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/services/Audio.h"
#include "engine/services/HostCallbacks.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/main/LevelTable.h"
#include "game/app/Navigation.h"

namespace qm::test {

void GameTest::SetUp() {
    Director::instance().reset();
    resetGlobals();
    setNavigation(gameNavigation());
    random::seed(1);
    files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    // The process id and test name keep parallel runs apart. The directory is emptied first, so
    // settings saved before an earlier SetUp of the same test are not read back.
    auto dir = std::filesystem::temp_directory_path() /
               ("qm-game-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    dataDir_ = dir.string();
    files::setWritableDirectory(dataDir_);
    Settings::instance().open(files::writablePath(Settings::kFileName));
    host_ = std::make_unique<RecordingHost>("en");
    setHost(host_.get());
    Audio::instance().reset();
    Audio::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    trace::setSink([this](std::string_view kind, std::string_view details) {
        events_.push_back(std::to_string(Director::instance().getTotalFrames()) + " " +
                          std::string(kind) + " " + std::string(details));
    });
    // Table cases call SetUp again to start over: one sink, not one more per case.
    if (logSink_ >= 0) log::removeSink(logSink_);
    // Log lines get the kind "log": tag "audio" at frame 12 gives "12 log audio: ...", and an
    // empty tag drops the colon.
    logSink_ = log::addSink([this](LogLevel, std::string_view tag, std::string_view msg) {
        events_.push_back(std::to_string(Director::instance().getTotalFrames()) + " log " +
                          std::string(tag) + (tag.empty() ? "" : ": ") + std::string(msg));
    });
}

void GameTest::useDesignScreen() {
    Director& d = Director::instance();
    d.setFrameSize({1024, 768});
    d.setDesignResolutionSize({1024, 768});
    d.setHasView(true);
    My_ScreenSize = {1024, 768};
}

// The director is reset while the sinks and host are still in place. Both sinks capture this
// fixture and the host is owned by it, so all are detached before it is destroyed.
void GameTest::TearDown() {
    Director::instance().reset();
    TextureCache::instance().removeAllTextures();
    hostCallbacks().clear();
    trace::setSink(nullptr);
    log::clearSinks();
    logSink_ = -1;
    setHost(nullptr);
    Audio::instance().reset();
    std::filesystem::remove_all(dataDir_);
}

// The application is made once per process; later calls run the same one again. The language is
// set before the run, so that startup can see it.
void GameTest::launch(const std::string& deviceLanguage) {
    host_->setLanguageCode(deviceLanguage);
    static std::unique_ptr<Application> app;
    if (!app) app = createApplication();
    Director::instance().setFrameSize({1024, 768});
    app->run();
}

void GameTest::touchDown(Vec2 d, int id) {
    Director::instance().getTouchDispatcher().touchesBegan({{id, view(d)}});
}
void GameTest::touchMove(Vec2 d, int id) {
    Director::instance().getTouchDispatcher().touchesMoved({{id, view(d)}});
}
void GameTest::touchUp(Vec2 d, int id) {
    Director::instance().getTouchDispatcher().touchesEnded({{id, view(d)}});
}
// No frame follows the release; a test that waits for a later update runs it itself.
void GameTest::tap(Vec2 d) {
    touchDown(d);
    frames(1);
    touchUp(d);
}

std::vector<std::string> GameTest::events(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& e : events_) {
        auto sp = e.find(' ');
        auto rest = e.substr(sp + 1);
        if (rest.rfind(kind + " ", 0) == 0) out.push_back(rest.substr(kind.size() + 1));
        else if (rest == kind) out.push_back("");
    }
    return out;
}

// The name starts after the six characters of `play "` and ends at the next quote; other effect
// events are skipped.
std::vector<std::string> GameTest::played() const {
    std::vector<std::string> files;
    for (const std::string& e : events("effect")) {
        if (e.rfind("play \"", 0) != 0) continue;
        files.push_back(e.substr(6, e.find('"', 6) - 6));
    }
    return files;
}

std::vector<std::string> GameTest::timedEvents(const std::string& kind) const {
    std::vector<std::string> out;
    for (const auto& e : events_) {
        auto sp = e.find(' ');
        auto rest = e.substr(sp + 1);
        if (rest.rfind(kind + " ", 0) == 0)
            out.push_back(e.substr(0, sp) + " " + rest.substr(kind.size() + 1));
    }
    return out;
}

// Searches whole lines, so trace events match as well as log messages.
bool GameTest::logged(const std::string& needle) const {
    for (const auto& e : events_)
        if (e.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace qm::test
