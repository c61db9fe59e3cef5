#include "bench/GameScreens.h"

#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/services/Audio.h"
#include "engine/services/HostCallbacks.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/levels/hidden/HiddenObject_View.h"
#include "game/levels/makeover/Makeup_View.h"
#include "game/levels/spa/Spa_View.h"
#include "game/levels/tailoring/Dressup_View.h"
#include "game/menus/LanguageSelection.h"
#include "game/main/LevelTable.h"
#include "game/app/Navigation.h"

namespace qm::bench {

GameBench::GameBench() {
    quiet_ = log::addSink([](LogLevel, std::string_view, std::string_view) {});
    Director& d = Director::instance();
    d.reset();
    resetGlobals();
    setNavigation(gameNavigation());
    d.setFrameSize({1024, 768});
    d.setDesignResolutionSize({1024, 768});
    My_ScreenSize = {1024, 768};
    files::setSearchPaths({std::string(QM_SOURCE_DIR) + "/assets"});
    dataDir_ = files::makeTemporaryDirectory("quillmere-bench-");
    files::useWritableDirectory(dataDir_);
    Settings::instance().open(files::join(dataDir_, Settings::kFileName));
    setHost(&host_);
    Audio::instance().reset();
    Audio::instance().setBackend(std::make_unique<RecordingAudioBackend>());
    random::seed(3);
}

GameBench::~GameBench() {
    Director& d = Director::instance();
    d.reset();
    d.setRenderer(nullptr);
    AutoreleasePool::drain();
    TextureCache::instance().removeAllTextures();
    Audio::instance().reset();
    setHost(nullptr);
    log::removeSink(quiet_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

namespace {

Vec2 view(Vec2 design) { return {design.x, 768 - design.y}; }

void touch(int phase, Vec2 design) {
    auto& t = Director::instance().getTouchDispatcher();
    std::vector<TouchDispatcher::ViewTouch> set{{0, view(design)}};
    if (phase == 0) t.touchesBegan(set);
    else if (phase == 1) t.touchesMoved(set);
    else t.touchesEnded(set);
}

void run(Scene* scene, unsigned frames) {
    Director& d = Director::instance();
    d.runWithScene(scene);
    d.stepFrames(frames);
}

// The brush's painting spot runs across the face at nose height (content x 440 to 690 in a
// layer squeezed to 0.85 about the centre) and back, 100 moves each way.
Vec2 strokePoint(int n) {
    const float fromX = 512 + (440 - 85 - 512) * 0.85f, toX = 512 + (690 - 85 - 512) * 0.85f;
    const float t = float(n % 100) / 99.0f;
    const float x = (n / 100) % 2 ? toX + (fromX - toX) * t : fromX + (toX - fromX) * t;
    return {x, 400 - 165};
}

// Back and forth between two points, 30 moves each way.
Vec2 between(Vec2 a, Vec2 b, int n) {
    float t = float(n % 30) / 29.0f;
    if ((n / 30) % 2) t = 1 - t;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void tap(Vec2 at) {
    touch(0, at);
    Director::instance().stepFrames(1);
    touch(2, at);
}

void noInput(int) {}

// The tailoring tape held on its way from its slot to the marker.
const Vec2 kTapeSlot{923, 664}, kTapeOnTheWay{800, 500};

}  // namespace

const std::vector<GameScreen>& gameScreens() {
    static const std::vector<GameScreen> screens = {
        {"title", [] { titleScene(); }, [] { run(titleScene(), 240); }, noInput},
        {"hub", [] { levelSelectionScene(); }, [] { run(levelSelectionScene(), 240); }, noInput},
        {"language_popup", [] { LanguageSelection::create(); },
         [] {
             // The title's language button, then the popup's swell.
             run(titleScene(), 120);
             touch(0, {777.5f, 725.4f});
             Director::instance().stepFrames(1);
             touch(2, {777.5f, 725.4f});
             Director::instance().stepFrames(60);
         },
         noInput},
        {"spa", [] { Spa_View::scene(); },
         [] {
             // The brush picked up from the tool panel and put on the face.
             run(Spa_View::scene(), 210);
             touch(0, {306, 134});
             Director::instance().stepFrames(1);
             for (int n = 0; n < 10; ++n) {
                 touch(1, strokePoint(n));
                 Director::instance().stepFrames(1);
             }
         },
         [](int n) { touch(1, strokePoint(n)); }},
        {"makeover", [] { Makeup_View::scene(); },
         [] {
             // The hair pictures slide in 5 s after the start; the hair list is opened.
             run(Makeup_View::scene(), 330);
             tap({111, 395});
             Director::instance().stepFrames(36);
         },
         noInput},
        {"hidden", [] { HiddenObject_View::scene(); },
         [] {
             // The task popup gone and the objects' panel in: touches count from 9.6 s.
             run(HiddenObject_View::scene(), 600);
         },
         noInput},
        {"tailoring", [] { Dressup_View::scene(); },
         [] {
             // The tool slots have slid in; the tape is picked up and carried.
             run(Dressup_View::scene(), 390);
             touch(0, kTapeSlot);
             Director::instance().stepFrames(1);
         },
         [](int n) { touch(1, between(kTapeSlot, kTapeOnTheWay, n)); }},
    };
    return screens;
}

}  // namespace qm::bench
