/*
 * Steams the face: the first move with the finger on mask overlay 0 starts a named timer, and when
 * it ends steamComplete() makes the towel available, starts the drops and puts the steamer down.
 */
#include "game/levels/spa/tools/Steamer.h"

#include "engine/media/ParticleSystem.h"
#include "engine/scene/Sprite.h"

using namespace qm;

namespace spa {

namespace {
const char* const kSteamCompleteKey = "steamComplete";
}  // namespace

void Steamer::picked(Vec2 at) {
    spa.hideHint();
    spa.tray().playToolSound("steam machine.mp3", SoundRepeat::Loop);
    held->setPosition(at);
    steam_->setPosition(at.x, at.y + kSteam.y * unitY());
}

void Steamer::released() {
    steam_->setPosition(kParked);
    isSteaming_ = false;
    spa.stopTimer(kSteamCompleteKey);
}

void Steamer::moved(const ToolTouch& t) {
    steam_->setPosition(t.tip);
    // Moving off the face does not cancel the timer, only released() does; isSteaming_ keeps later
    // moves from asking for it again.
    if (spa.maskOverlay(0).boundingBox().containsPoint(t.at) && !isSteaming_) {
        isSteaming_ = true;
        spa.startTimer(kSteamCompleteKey, kSteamTime, [this] { steamComplete(); });
        spa.hideHint();
    }
}

void Steamer::steamComplete() {
    isSteaming_ = false;
    spa.setItemOpacity(kSteamPageTowel, kAvailable);
    spa.setDropAnimation();
    spa.touchEndAction();
    if (spa.reward(steamDone, kBurstDelay)) spa.say("HOPE YOU LOVE THE STEAM .mp3");
}

}  // namespace spa
