/*
 * Carries out the tweezers, pimple remover, under-eye remover, cucumber slices and steamer from
 * pick-up to release, working on the level's shared state through spa. Picking one up shows its
 * rings or puts the held sprite at the finger, and each move tests the touch against spots, eyes
 * or the face. A move that completes a job calls touchEndAction(), which drops the tool while the
 * finger may still be down, so state that released() reads has to be set before that call.
 */
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/levels/spa/Spa_Tools.h"
#include "game/levels/spa/Spa_View.h"

using namespace qm;
using namespace spa;

namespace {

// Shared by the schedule in moved() and the cancel in released(), so that lifting the steamer
// early drops the pending completion.
const char* const kSteamCompleteKey = "steamComplete";

// A hair's or a pimple's own burst, on the level layer.
void faceBurst(Spa_View& level, const char* file, Vec2 at) {
    ParticleSystem* burst = ParticleSystem::create(file);
    burst->setAutoRemoveOnFinish(true);
    burst->setScale(designScale());
    level.addChild(burst, kFaceBurstZ);
    burst->setPosition(at);
}

}  // namespace

// The corner scales per axis but the size by designScale(), so the rectangle keeps its
// proportions. eye is not checked and must be 0 or 1.
Rect Spa_View::eyeRect(int eye) {
    const float s = designScale();
    return {kEyes[eye].x * unitX(), kEyes[eye].y * unitY(), kEyeSize.width * s,
            kEyeSize.height * s};
}

void TweezersTool::picked(Vec2 at) {
    spa.hairs.showIndicators();
    if (spa.hairs.anyPresent()) spa.stopEyeBlink();
    held->setPosition(at);
}

void TweezersTool::released() { spa.hairs.hideIndicators(); }

void TweezersTool::moved(const ToolTouch& t) {
    // k counts in the order buildSpotSets() added the hairs, which is also the order of
    // pluckPoints, so the burst appears at the plucked hair.
    spa.hairs.touch(t.tip, {[this](std::size_t k) {
                                faceBurst(spa, "eyebrow_pra.plist", spa.pluckPoints[k]);
                                setEyeBrowRemoverAnimation();
                            },
                            nullptr, nullptr});

    // The ranges leave out their end: indexes 0 to 6 are the right brow, 7 to 11 the left.
    const bool right = spa.hairs.allGone(0, kRightHairs);
    const bool left = spa.hairs.allGone(kRightHairs, kHairs);
    if (right && !spa.rightBrowDone) {
        spa.rightBrowDone = true;
        spa.toolCompleteBurst(Spa_View::design(kRightBrowDone), 0);
    }
    if (left && !spa.leftBrowDone) {
        spa.leftBrowDone = true;
        spa.toolCompleteBurst(Spa_View::design(kLeftBrowDone), 0);
    }
    // Without the milestone test, tweezers picked up again later would be dropped at their first
    // move.
    if (right && left && !spa.milestones[Spa_View::browsPlucked]) {
        spa.touchEndAction();
        spa.milestones.earnOnce(Spa_View::browsPlucked);
        spa.scheduleOnce(&Spa_View::lateVocal, kBrowsLineDelay);
        spa.hint->HideHint();
    }
}

void TweezersTool::setEyeBrowRemoverAnimation() {
    spa.setIsSFX();
    spa.tray.playToolSound("plucker.mp3");
    // Roughly one pluck in kHurtChance hurts, until the line has been said. A chance of 1 would
    // switch it off, since a remainder by 1 is 0.
    if (random::next() % kHurtChance == 1 && !spa.hurtLineSaid) {
        spa.hurtLineSaid = true;
        spa.voice.say("A AW IT HURTS .mp3");
    }
    held->runAction(Animate::create(Animation::create(
        {"phase1_Use_twizzer_2.png", "phase1_Use_twizzer_1.png"}, kTweezersFrame, 2)));
}

void PimpleRemoverTool::picked(Vec2 at) {
    spa.pimpleSpots.showIndicators();
    held->setPosition(at);
}

void PimpleRemoverTool::released() { spa.pimpleSpots.hideIndicators(); }

void PimpleRemoverTool::moved(const ToolTouch& t) {
    spa.pimpleSpots.touch(t.tip, {[this](std::size_t i) {
                                      Sprite* pimple = spa.pimples[i];
                                      // Reads the pimple's position, so it has to come before the
                                      // move to kParked.
                                      faceBurst(spa, "New_pimple.plist", pimple->getPosition());
                                      pimple->setPosition(kParked);
                                      spa.setIsSFX();
                                      spa.tray.playToolSound("pimple remove.mp3");
                                  },
                                  nullptr, nullptr});
    // Returns while a pimple is left and also once the milestone is earned, so the release and the
    // line below come once.
    if (spa.pimpleSpots.anyPresent() || spa.milestones[Spa_View::pimplesRemoved]) return;
    spa.touchEndAction();
    spa.tray.playToolSound("pimple remove.mp3");
    spa.earnOnce(Spa_View::pimplesRemoved, spa.faceCentre(), kBurstDelay);
    spa.voice.say("HEY NO MORE PIMPLES ON YOUR FACE .mp3");
}

void UnderEyeRemoverTool::picked(Vec2 at) {
    spa.darkCircleSpots.showIndicators();
    held->setPosition(at);
}

void UnderEyeRemoverTool::released() { spa.darkCircleSpots.hideIndicators(); }

void UnderEyeRemoverTool::moved(const ToolTouch& t) {
    SpotSet::Handlers on;
    on.rubbed = [this](std::size_t) {
        spa.tray.playThrottled("dark circle Remove.mp3", kDarkCircleSoundThrottle);
    };
    on.taken = [this](std::size_t i) {
        spa.toolCompleteBurst(spa.darkCircles[i]->getPosition(), kBurstDelay);
    };
    on.reached = [this](std::size_t) {
        if (!spa.darkCircleSpots.allGone() || spa.milestones[Spa_View::darkCirclesRemoved]) return;
        // Earned ahead of the release, so the completion check in afterRelease() already counts
        // it.
        spa.milestones.earnOnce(Spa_View::darkCirclesRemoved);
        spa.touchEndAction();
        spa.voice.say("ALL THE DARK CIRCLES ARE GONE .mp3");
    };
    spa.darkCircleSpots.touch(t.tip, on);
}

void CucumberTool::picked(Vec2 at) {
    spa.stopEyeBlink();
    spa.panelItems[kCucumberPageTowel]->setOpacity(kDimmed);
    // Takes back an earlier rinse: the eyes need a new shower before the towel can earn
    // cucumberFaceDried.
    spa.isShowerDone = false;
    spa.stopDrops();
    // A slice still sliding off the face from a page change follows the finger instead.
    held->stopAllActions();
    held->setZOrder(kCucumberPickedUpZ);
    held->setPosition(at.x, at.y + kCucumberPickedUp * unitY());
}

void CucumberTool::released() {
    held->setZOrder(kCucumberOnFaceZ);
    if (returnsToTray() && !spa.cucumberOnEye[0] && !spa.cucumberOnEye[1]) spa.setEyeBlink();
}

void CucumberTool::moved(const ToolTouch& t) {
    for (int eye = 0; eye < 2; ++eye) {
        if (!Spa_View::eyeRect(eye).containsPoint(t.tip) || spa.cucumberOnEye[std::size_t(eye)])
            continue;
        // Set before touchEndAction(), because released() reads it to decide whether blinking may
        // resume. This array goes by eye and cucumberPlaced by slice: slice 1 laid on eye B sets
        // cucumberOnEye[1] and cucumberPlaced[0].
        spa.cucumberOnEye[std::size_t(eye)] = true;
        held->setPosition(Spa_View::design(kCucumberRests[eye]));
        held->setZOrder(kCucumberOnFaceZ);
        spa.cucumberPlaced[std::size_t(cucumber_)] = true;
        spa.stopEyeBlink();
        spa.touchEndAction();
        spa.setIsSFX();
        spa.tray.playToolSound("Cucumber put.mp3");
        // The eye rectangles overlap over the nose: a slice lands on the first eye only.
        break;
    }
    spa.areCucumbersOn = spa.cucumberOnEye[0] && spa.cucumberOnEye[1];
    if (spa.areCucumbersOn && spa.earnOnce(Spa_View::cucumbersOn, spa.faceCentre(), kBurstDelay))
        spa.voice.say("MASK FOR YOUR EYES .mp3");
}

void SteamerTool::picked(Vec2 at) {
    spa.hint->HideHint();
    spa.tray.playToolSound("steam machine.mp3", SoundRepeat::Loop);
    held->setPosition(at);
    spa.steam->setPosition(at.x, at.y + kSteam.y * unitY());
}

void SteamerTool::released() {
    spa.steam->setPosition(kParked);
    spa.isSteaming = false;
    // An early lift loses the time steamed so far; the next try waits the full kSteamTime again.
    spa.unscheduleCallback(kSteamCompleteKey);
}

void SteamerTool::moved(const ToolTouch& t) {
    spa.steam->setPosition(t.tip);
    // Mask overlay 1 stands in for the face area. isSteaming keeps further moves from scheduling
    // the timer again, and leaving the face does not stop the countdown; releasing does.
    if (spa.maskOverlays[0]->boundingBox().containsPoint(t.at) && !spa.isSteaming) {
        spa.isSteaming = true;
        spa.scheduleOnce([this](float) { steamComplete(); }, kSteamTime, kSteamCompleteKey);
        spa.hint->HideHint();
    }
}

void SteamerTool::steamComplete() {
    spa.isSteaming = false;
    spa.panelItems[kSteamPageTowel]->setOpacity(kAvailable);
    spa.setDropAnimation();
    spa.touchEndAction();
    if (spa.earnOnce(Spa_View::steamDone, spa.faceCentre(), kBurstDelay))
        spa.voice.say("HOPE YOU LOVE THE STEAM .mp3");
}
