#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/levels/spa/Spa_View.h"
#include "game/ui/SettingPanel.h"

using namespace qm;

namespace {

// Each tool works at a tip some way from the finger.
constexpr Vec2 kTweezersTip{-170, 40};
constexpr Vec2 kPimpleRemoverTip{-175, 105};
constexpr Vec2 kUnderEyeRemoverTip{-125, 170};
constexpr float kCucumberPickedUp = 70;
constexpr float kCucumberHeld = 80;
constexpr float kCucumberDrop = 40;
constexpr float kSteamAbove = 100;

// The square around a pluck point: corner 10 units below and left, side 20 in design scale.
constexpr float kPluckHalf = 10;
constexpr float kPluckSide = 20;
const Vec2 kRightBrowDone{654.67f, 580.58f};
const Vec2 kLeftBrowDone{502.92f, 557.64f};
constexpr int kBurstZ = 10;
constexpr uint32_t kHurtChance = 4;

constexpr uint8_t kDarkCircleRub = 5;
constexpr uint8_t kDarkCircleGone = 49;

// Eye rectangles A and B (lower left corners; 200 x 100 in design scale) and where a cucumber
// rests on each.
const Vec2 kEyes[2] = {{565.7f, 476.67f}, {415.89f, 454.7f}};
constexpr Size kEyeSize{200, 100};
const Vec2 kCucumberRests[2] = {{665.7f, 522.67f}, {515.89f, 500.7f}};
constexpr int kCucumberHeldZ = 51;
constexpr int kCucumberOnFaceZ = 49;

constexpr int kCucumberPageTowel = 14;
constexpr int kSteamPageTowel = 16;
constexpr float kSteamTime = 1.0f;


Vec2 tip(Vec2 finger, Vec2 offset) {
    return {finger.x + offset.x * unitX(), finger.y + offset.y * unitY()};
}

bool present(const Sprite* dirt) { return dirt->getScale() > 0; }

}  // namespace

Rect Spa_View::eyeRect(int eye) {
    const float s = designScale();
    return {kEyes[eye].x * unitX(), kEyes[eye].y * unitY(), kEyeSize.width * s,
            kEyeSize.height * s};
}

void Spa_View::pickUpTweezers(Vec2 at) {
    isTouchLocked = true;
    bool anyLeft = false;
    for (int k = 0; k < kHairs; ++k) {
        if (!present(eyebrowHairs[std::size_t(k)])) continue;
        anyLeft = true;
        eyebrowIndicators[k < kRightHairs ? 0 : 1]->setVisible(true);
    }
    if (anyLeft) stopEyeBlink();
    tweezers->setPosition(at);
}

void Spa_View::moveTweezers(Vec2 at) {
    const Vec2 p = tip(at, kTweezersTip);
    const float side = kPluckSide * designScale();
    for (int k = 0; k < kHairs; ++k) {
        const Vec2 pluck = pluckPoints[std::size_t(k)];
        const Rect square(pluck.x - kPluckHalf * unitX(), pluck.y - kPluckHalf * unitY(), side,
                          side);
        Sprite* hair = eyebrowHairs[std::size_t(k)];
        if (!square.containsPoint(p) || !present(hair)) continue;
        ParticleSystem* burst = ParticleSystem::create("eyebrow_pra.plist");
        burst->setScale(designScale());
        addChild(burst, kBurstZ);
        burst->setPosition(pluck);
        eyebrowIndicators[k < kRightHairs ? 0 : 1]->setVisible(false);
        hair->setScale(0);
        setEyeBrowRemoverAnimation();
    }

    auto allGone = [this](int from, int to) {
        for (int k = from; k < to; ++k)
            if (present(eyebrowHairs[std::size_t(k)])) return false;
        return true;
    };
    const bool right = allGone(0, kRightHairs), left = allGone(kRightHairs, kHairs);
    if (right && !rightBrowDone) {
        rightBrowDone = true;
        particles->ResetParticle(false, design(kRightBrowDone), 0);
    }
    if (left && !leftBrowDone) {
        leftBrowDone = true;
        particles->ResetParticle(false, design(kLeftBrowDone), 0);
    }
    if (right && left && !milestones[browsPlucked]) {
        touchEndAction();
        milestones.earnOnce(browsPlucked);
        scheduleOnce(&Spa_View::lateVocal, 0.5f);
        hint->HideHint();
    }
}

void Spa_View::setEyeBrowRemoverAnimation() {
    setIsSFX();
    toolSoundId = Audio::instance().playEffect("plucker.mp3");
    if (random::next() % kHurtChance == 1 && !hurtLineSaid) {
        hurtLineSaid = true;
        voice.say("A AW IT HURTS .mp3");
    }
    tweezers->runAction(Animate::create(
        Animation::create({"phase1_Use_twizzer_2.png", "phase1_Use_twizzer_1.png"}, 0.1f, 2)));
}

void Spa_View::pickUpPimpleRemover(Vec2 at) {
    isTouchLocked = true;
    for (int i = 0; i < kPimples; ++i)
        if (present(pimples[std::size_t(i)])) pimpleIndicators[std::size_t(i)]->setVisible(true);
    pimpleRemover->setPosition(at);
}

void Spa_View::movePimpleRemover(Vec2 at) {
    const Vec2 p = tip(at, kPimpleRemoverTip);
    bool anyLeft = false;
    for (int i = 0; i < kPimples; ++i) {
        Sprite* pimple = pimples[std::size_t(i)];
        const Size picture = pimple->getContentSize();
        const Vec2 c = pimple->getPosition();
        const Rect reach(c.x - picture.width, c.y - picture.height, 2 * picture.width,
                         2 * picture.height);
        if (present(pimple) && reach.containsPoint(p)) {
            ParticleSystem* burst = ParticleSystem::create("New_pimple.plist");
            burst->setScale(designScale());
            addChild(burst, kBurstZ);
            burst->setPosition(c);
            pimple->setScale(0);
            pimple->setPosition(kParked);
            pimpleIndicators[std::size_t(i)]->setVisible(false);
            setIsSFX();
            toolSoundId = Audio::instance().playEffect("pimple remove.mp3");
        }
        anyLeft |= present(pimple);
    }
    if (anyLeft || milestones[pimplesRemoved]) return;
    touchEndAction();
    toolSoundId = Audio::instance().playEffect("pimple remove.mp3");
    toolCompleteBurst(faceCentre(), 0.2f);
    milestones.earnOnce(pimplesRemoved);
    voice.say("HEY NO MORE PIMPLES ON YOUR FACE .mp3");
}

void Spa_View::pickUpUnderEyeRemover(Vec2 at) {
    isTouchLocked = true;
    for (int i = 0; i < 2; ++i)
        if (present(darkCircles[std::size_t(i)]))
            darkCircleIndicators[std::size_t(i)]->setVisible(true);
    underEyeRemover->setPosition(at);
}

void Spa_View::moveUnderEyeRemover(Vec2 at) {
    const Vec2 p = tip(at, kUnderEyeRemoverTip);
    for (int i = 0; i < 2; ++i) {
        Sprite* ring = darkCircleIndicators[std::size_t(i)];
        if (!ring->boundingBox().containsPoint(p)) continue;
        ring->setVisible(false);
        Sprite* circle = darkCircles[std::size_t(i)];
        if (present(circle)) {
            if (!isToolSoundPlaying) {
                isToolSoundPlaying = true;
                toolSoundId = Audio::instance().playEffect("dark circle Remove.mp3");
                scheduleOnce(&Spa_View::setIsSFX, 1.0f);
            }
            // Rubbing fades the circle a little with every move.
            circle->setOpacity(uint8_t(circle->getOpacity() - kDarkCircleRub));
            if (circle->getOpacity() <= kDarkCircleGone) {
                circle->setOpacity(0);
                circle->setScale(0);
                toolCompleteBurst(circle->getPosition(), 0.2f);
            }
        }
        if (!present(darkCircles[0]) && !present(darkCircles[1]) &&
            !milestones[darkCirclesRemoved]) {
            milestones.earnOnce(darkCirclesRemoved);
            touchEndAction();
            voice.say("ALL THE DARK CIRCLES ARE GONE .mp3");
        }
    }
}

void Spa_View::pickUpCucumber(int cucumber, Vec2 at) {
    isTouchLocked = true;
    panelItems[kCucumberPageTowel]->setOpacity(kDimmed);
    isShowerDone = false;
    stopDrops();
    Sprite* slice = faceCucumbers[std::size_t(cucumber)];
    // A slice still sliding off the face from a page change follows the finger instead.
    slice->stopAllActions();
    slice->setZOrder(kCucumberHeldZ);
    slice->setPosition(at.x, at.y + kCucumberPickedUp * unitY());
}

void Spa_View::moveCucumber(int cucumber, Vec2 at) {
    hint->HideHint();
    settingPanel->HideSettingPanel();
    Sprite* slice = faceCucumbers[std::size_t(cucumber)];
    slice->setPosition(at.x, at.y + kCucumberHeld * unitY());
    const Vec2 drop{at.x, at.y + kCucumberDrop * unitY()};
    for (int eye = 0; eye < 2; ++eye) {
        if (!eyeRect(eye).containsPoint(drop) || cucumberOnEye[std::size_t(eye)]) continue;
        cucumberOnEye[std::size_t(eye)] = true;
        slice->setPosition(design(kCucumberRests[eye]));
        slice->setZOrder(kCucumberOnFaceZ);
        cucumberPlaced[std::size_t(cucumber)] = true;
        stopEyeBlink();
        touchEndAction();
        setIsSFX();
        toolSoundId = Audio::instance().playEffect("Cucumber put.mp3");
        // The eye rectangles overlap over the nose: a slice lands on the first eye only.
        break;
    }
    areCucumbersOn = cucumberOnEye[0] && cucumberOnEye[1];
    if (areCucumbersOn && !milestones[cucumbersOn]) {
        toolCompleteBurst(faceCentre(), 0.2f);
        milestones.earnOnce(cucumbersOn);
        voice.say("MASK FOR YOUR EYES .mp3");
    }
}

void Spa_View::pickUpSteamer(Vec2 at) {
    hint->HideHint();
    isTouchLocked = true;
    toolSoundId = Audio::instance().playEffect("steam machine.mp3", SoundRepeat::Loop);
    steamer->setPosition(at);
    steam->setPosition(at.x, at.y + kSteamAbove * unitY());
}

void Spa_View::moveSteamer(Vec2 at) {
    steam->setPosition(at.x, at.y + kSteamAbove * unitY());
    if (maskOverlays[0]->boundingBox().containsPoint(at) && !isSteaming) {
        isSteaming = true;
        scheduleOnce(&Spa_View::steamComplete, kSteamTime);
        hint->HideHint();
    }
}

void Spa_View::steamComplete(float) {
    isSteaming = false;
    panelItems[kSteamPageTowel]->setOpacity(kAvailable);
    setDropAnimation();
    touchEndAction();
    if (milestones[steamDone]) return;
    milestones.earnOnce(steamDone);
    toolCompleteBurst(faceCentre(), 0.2f);
    voice.say("HOPE YOU LOVE THE STEAM .mp3");
}
