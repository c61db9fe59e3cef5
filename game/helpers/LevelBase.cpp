#include "game/helpers/LevelBase.h"

#include "engine/media/ParticleSystem.h"
#include "engine/services/Settings.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/ParticleSetup.h"
#include "game/ui/EntryEffects.h"
#include "game/ui/SettingPanel.h"

namespace {
const char* const kSnowFile = "New_Snow_Falling.plist";
}  // namespace

void LevelBase::beginLevel(const LevelDescription& d) {
    description_ = &d;
    beginScreen(d.analyticsName, true);
    whichLevel = d.level;
    voice.attach(this, d.praise);
    milestones.reset(d.milestoneCount);

    contentLayer = this;
    if (d.contentLayer) {
        contentLayer = qm::Layer::create();
        addChild(contentLayer, d.contentZ);
        contentLayer->setScaleX(d.contentWidth * unitX());
    }

    const float W = My_ScreenSize.width, H = My_ScreenSize.height;
    snow = qm::ParticleSystem::create(kSnowFile);
    snow->setPosition(W / 2, H);
    snow->setScale(designScale());
    contentLayer->addChild(snow, d.snowZ);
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
    particles->ResetParticle(true, at, burstDelay);
    JellyEffects::Indication_Circle_Large(settingPanel->nextLevelButton, arrowPulse, arrowPause);
}

void LevelBase::completeLevel() {
    if (!description_->completedKey) return;
    qm::Settings& settings = qm::Settings::instance();
    if (settings.getInt(description_->completedKey) != 0) return;
    settings.setInt(description_->completedKey, 1);
    settings.flush();
}
