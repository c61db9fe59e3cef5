/*
 * Assembles the parts levels share from one LevelDescription and handles their completion.
 * beginLevel must run first: it stores the description and creates the particles and panel that
 * the later methods use without a null check. finishLevel closes the creation by starting the
 * back-key delay and the scaling. During play, bursts go through the shared ParticleSetup, while
 * completeLevel records the first completion in the settings.
 */
#include "game/helpers/LevelBase.h"

#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/app/Snowfall.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/ui/EntryEffects.h"
#include "game/ui/SettingPanel.h"

namespace {
const char* const kSnowFile = "New_Snow_Falling.plist";
}  // namespace

void LevelBase::beginLevel(const LevelDescription& d) {
    // Only the address is kept, so the description must outlive the level.
    description_ = &d;
    beginScreen(d.analyticsName, true);
    whichLevel = d.level;
    voice.attach(this, d.praise);
    milestones.reset(d.milestoneCount);

    contentLayer = this;
    if (d.contentLayer) {
        contentLayer = qm::Layer::create();
        addChild(contentLayer, d.contentZ);
        // Only x is squeezed: a contentWidth of 0.9 at unitX 1 gives scale 0.9. The panel and hint
        // hang on the level itself, so a separate content layer's squeeze does not reach them.
        contentLayer->setScaleX(d.contentWidth * unitX());
    }

    const float W = My_ScreenSize.width, H = My_ScreenSize.height;
    snow = qm::ParticleSystem::create(kSnowFile);
    snow->setPosition(W / 2, H);
    snow->setScale(designScale());
    contentLayer->addChild(snow, d.snowZ);
    // Must follow addChild and the content layer's scaling, because it reads the parent's world
    // transform to find the top of the view.
    spreadSnowOverTheView(snow);
    particles = ParticleSetup::create();
    contentLayer->addChild(particles, d.particlesZ);
    settingPanel = SettingPanel::create();
    addChild(settingPanel, d.panelZ);
    hint = HintAnimation::create();
    addChild(hint, d.hintZ);
}

void LevelBase::finishLevel() { finishScreen(description_->backKeyDelay, true); }

void LevelBase::keyBackClicked() { backToLevelSelection(); }

void LevelBase::toolCompleteBurst(qm::Vec2 at, float delay) {
    particles->ResetParticle(false, at, delay);
}

void LevelBase::celebrateCompletion(qm::Vec2 at, float burstDelay, float arrowPulse,
                                    float arrowPause) {
    // True asks for the completion burst, where toolCompleteBurst passes false for the smaller
    // one.
    particles->ResetParticle(true, at, burstDelay);
    JellyEffects::Indication_Circle_Large(settingPanel->nextLevelArrow(), arrowPulse, arrowPause);
}

namespace {
constexpr const char* kLampLightFrames[] = {"Ph1_Light_1.png", "Ph1_Light_2.png",
                                            "Ph1_Light_3.png"};
constexpr const char* kUpperBackground = "Ph1_Bg-up.png";

qm::Sprite* roomPicture(qm::Node* parent, const char* file, qm::Vec2 anchor, qm::Vec2 at,
                        float width, int z) {
    qm::Sprite* s = qm::Sprite::create(file);
    s->setAnchorPoint(anchor);
    s->setPosition(at);
    // Width multiplies only the horizontal scale, so a value other than 1 stretches the picture
    // sideways and leaves its height alone.
    s->setScale(width * unitX(), unitY());
    parent->addChild(s, z);
    return s;
}
}  // namespace

RoomSprites LevelBase::addRoomScenery(qm::Node* parent, const RoomScenery& room) {
    const float W = My_ScreenSize.width, H = My_ScreenSize.height;
    const qm::Vec2 centre{0.5f, 0.5f}, topCentre{0.5f, 1};
    RoomSprites r;
    r.background = roomPicture(parent, room.background, centre, {W / 2, H / 2},
                               room.backgroundWidth, room.z);
    // Starts on the first frame of the endless loop; room.lightFrame is passed on as the
    // animation's frame time.
    r.lights = roomPicture(parent, kLampLightFrames[0], topCentre, {W / 2, H}, room.topWidth, room.z);
    r.lights->runAction(qm::RepeatForever::create(qm::Animate::create(qm::Animation::create(
        {std::begin(kLampLightFrames), std::end(kLampLightFrames)}, room.lightFrame))));
    r.upperBackground =
        roomPicture(parent, kUpperBackground, topCentre, {W / 2, H}, room.topWidth, room.z);
    return r;
}

void LevelBase::completeLevel() {
    if (!description_->completedKey) return;
    qm::Settings& settings = qm::Settings::instance();
    // Any nonzero value counts as completed, so replaying a level neither rewrites the flag nor
    // flushes again.
    if (settings.getInt(description_->completedKey) != 0) return;
    settings.setInt(description_->completedKey, 1);
    settings.flush();
}
