/*
 * Brings the game up and answers the host's calls. Launch sets navigation, analytics, design size,
 * muted music and language before it runs the splash scene, then registers the handlers of
 * kHostCallbacks by name. Going to the background pauses all sound and sets both volumes to 0; the
 * return undoes this according to the shared switches music and sfx. Text from the host passes
 * through hostNumber before ScaleMyView puts it into the shared ScalePixels.
 */
#include "game/main/GameApp.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/services/Audio.h"
#include "engine/services/Host.h"
#include "engine/services/HostCallbacks.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/app/GoogleAnalytics.h"
#include "game/main/LevelTable.h"
#include "game/app/MultiLanguage.h"
#include "game/app/Navigation.h"
#include "game/app/demoClass.h"
#include "game/menus/SplashActivity.h"

using namespace qm;

namespace {

// The host's calls the game answers, by the host's names.
const std::pair<const char*, HostCallback> kHostCallbacks[] = {
    {"ScaleMyView", [](std::string_view n) { ScaleMyView(std::string(n).c_str()); }},
    {"saveShareCallback", [](std::string_view) { saveShareCallback(); }},
    {"isAdColonyAdAvailable", [](std::string_view) { isAdColonyAdAvailable(); }},
    {"AdColonyVideoShown", [](std::string_view) { AdColonyVideoShown(); }},
};

}  // namespace

GameApp::~GameApp() = default;

bool GameApp::applicationDidFinishLaunching() {
    setNavigation(gameNavigation());
    GoogleAnalytics::setTrackerWithTrackingId(analyticsTrackingId());

    Director& director = Director::instance();
    director.setHasView(true);

    My_ScreenSize = {1024, 768};
    director.setDesignResolutionSize(My_ScreenSize);

    Audio& audio = Audio::instance();
    audio.stopMusic();
    audio.playMusic("main screen  music.mp3", SoundRepeat::Loop);
    // The loop runs unheard from here on; MainScreen::init raises the volume to 1 if the music
    // switch is on.
    audio.setMusicVolume(0);

    // Has to come before the next call, which passes LanguageID on, and before a screen picks its
    // texts by it.
    resolveLanguage();
    demoClass::My_LanguageCodeIs(LanguageID);

    director.setDisplayStats(false);
    setAnimationInterval(1.0 / 60.0);

    director.runWithScene(SplashActivity::scene());

    demoClass::Initialize_AdmobBanner();
    demoClass::LoadWUXOPromotion();

    for (const auto& [name, handler] : kHostCallbacks) hostCallbacks().set(name, handler);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    Director::instance().stopAnimation();
    Audio& audio = Audio::instance();
    audio.pauseMusic();
    audio.pauseAllEffects();
    audio.setMusicVolume(0);
    audio.setEffectsVolume(0);
}

void GameApp::applicationWillEnterForeground() {
    Director::instance().startAnimation();
    Audio& audio = Audio::instance();
    audio.resumeMusic();
    audio.resumeAllEffects();
    // A channel that is switched off is resumed as well, but keeps the volume 0 it got on the way
    // to the background.
    if (music == 1) audio.setMusicVolume(1.0f);
    if (sfx == 1) audio.setEffectsVolume(1.0f);
}

namespace {
// The host sends the banner's size as text; the view is scaled by (value + 1) percent, so a
// value past this many percent is no longer a layout anyone can use.
constexpr long long kMaxViewScale = 1000;

// Reads the leading number as the host has always been understood (garbage reads 0), without
// the overflow of atoi on long digit runs, and clamps it to a usable scale.
int hostNumber(const char* text) {
    // Null reads as empty text and so gives 0.
    std::string_view s = text ? text : "";
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // Capping at 1001 after each digit keeps the product small however long the text is, yet
        // still marks the value as out of range: "5000" goes 5, 50, 500, 1001.
        value = std::min(value * 10 + (c - '0'), kMaxViewScale + 1);
    }
    if (negative) value = -value;
    if (value > kMaxViewScale || value < -kMaxViewScale) {
        // Text cannot be null here, since null gives 0 and 0 is in range.
        log::warn("host", "ScaleMyView " + std::string(text) + " is out of range; " +
                              std::to_string(value < 0 ? -kMaxViewScale : kMaxViewScale) +
                              " taken");
        value = std::clamp(value, -kMaxViewScale, kMaxViewScale);
    }
    return int(value);
}
}  // namespace

void ScaleMyView(const char* n) {
    const int value = hostNumber(n);
    // "49" gives 50, and text without a leading number gives 1.
    ScalePixels = float(value + 1);
    IsScaleWithAnimation = true;
    log::printf("%d View Scale", value);
}

void saveShareCallback() { log::debug("Sharing Done"); }

void isAdColonyAdAvailable() {
    host().messageBox("AdColony ad Available", "AdColony ad Available");
    // The stored flag stays true until AdColonyVideoShown sets it back to false.
    Settings::instance().setBool("isAdColonyAdAvailable", true);
    Settings::instance().flush();
}

void AdColonyVideoShown() {
    host().messageBox("AdColony Video Compelte", "AdColony Video Compelte");
    Settings::instance().setBool("isAdColonyAdAvailable", false);
    Settings::instance().flush();
}

// The caller becomes the sole owner of the application object.
std::unique_ptr<Application> qm::createApplication() { return std::make_unique<GameApp>(); }
