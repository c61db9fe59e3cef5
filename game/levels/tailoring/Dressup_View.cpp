#include "game/levels/tailoring/Dressup_View.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/ProgressTimer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/LayoutTable.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Tailor_Character.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace dressup;

namespace {

constexpr LevelDescription kDressup{
    /*level*/ 4,
    /*analyticsName*/ "Quillmere_Dressup_View",
    /*hintZ*/ zHint,
    /*panelZ*/ zSettingPanel,
    /*contentLayer*/ false,
    /*contentWidth*/ 1.0f,
    /*contentZ*/ 0,
    /*snowZ*/ zSnow,
    /*particlesZ*/ zParticles,
    /*praise*/ {kPraiseLines, int(std::size(kPraiseLines)), 10},
    /*milestoneCount*/ 0,
    /*completedKey*/ nullptr,
    /*backKeyDelay*/ kBackKeyDelay,
};

std::string slotImage(int number) {
    char file[40];
    std::snprintf(file, sizeof file, "Phase2_panel_tool%d_on.png", number);
    return file;
}

RepeatForever* endlessFrames(std::vector<std::string> files, float perFrame) {
    return RepeatForever::create(Animate::create(Animation::create(files, perFrame)));
}

// Forever: scale to `small` in `time`, a short wait, back to `large`, a short wait.
RepeatForever* endlessPulse(Vec2 small, Vec2 large, float time) {
    return RepeatForever::create(Sequence::create(
        ScaleTo::create(time, small.x, small.y), DelayTime::create(kPulseGap),
        ScaleTo::create(time, large.x, large.y), DelayTime::create(kPulseGap)));
}

}  // namespace

Vec2 Dressup_View::design(Vec2 p) { return {p.x * unitX(), p.y * unitY()}; }

void Dressup_View::moveBy(Node* node, Vec2 delta) {
    node->setPosition(node->getPosition() + delta);
}

bool Dressup_View::init() {
    // Steps 1 to 3.
    beginLevel(kDressup);
    isMainScreen = false;
    voiceGate = 1;
    phase = 1;

    setBackgroundObject();

    // Step 5.
    dragFlags = {};
    rightStitchCount = kStitchStart;
    leftStitchCount = kStitchStart;
    phase = 1;
    stitchMode = false;

    scheduleOnce(&Dressup_View::first_vocal, kFirstVocalDelay);
    scheduleOnce(&Dressup_View::before_vocal, kBeforeVocalDelay);

    createClouds();
    createTailor();
    createSparklesButtonsPanelAndMarker();
    createSlots();

    // Step 11.
    toolHighlight = ParticleSystem::create(kHighlightFile);
    toolHighlight->setPosition(slot(1)->getPosition());
    addChild(toolHighlight, zToolHighlight);

    createStageTools();
    createCustomerLayer();
    createWorkViews();
    createCloseUpLayer();
    panelEntryEffect();

    settingPanel->doneButton = part(Part::DoneButton);
    finishLevel();
    return true;
}

void Dressup_View::placeRows(Node* parent, const Row* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Row& row = rows[i];
        const LayoutScale unit =
            row.scaling == Scaling::Design ? LayoutScale::Uniform : LayoutScale::Stretched;
        Sprite* sprite = placeRow(parent, row.file, row.at, row.anchor, row.z, unit);
        if (row.scaling == Scaling::Plain)
            sprite->setScale(row.scale.x, row.scale.y);
        else
            sprite->setScale(row.scale.x * sprite->getScaleX(), row.scale.y * sprite->getScaleY());
        sprite->setVisible(row.visible);
        parts[std::size_t(row.part)] = sprite;
    }
}

void Dressup_View::setBackgroundObject() {
    placeRows(this, kBackgroundRows);
    part(Part::LampLight)
        ->runAction(
            endlessFrames({std::begin(kLampFrames), std::end(kLampFrames)}, kLampFrameTime));
}

void Dressup_View::createClouds() {
    const float s = designScale();
    for (int i = 0; i < kClouds; ++i) {
        Sprite* cloud = Sprite::create(kCloudFile);
        cloud->setPosition(design(kCloudAt));
        cloud->setScale(-kCloudScale * s, kCloudScale * s);
        cloud->setRotation(kCloudRotation);
        cloud->setVisible(i == 0);
        addChild(cloud, zCloud);

        Sprite* icon = Sprite::create(slotImage(i + 1));
        const Size size = cloud->getContentSize();
        icon->setPosition(size.width / 2 - kCloudIconLeftOfMiddle, size.height / 2);
        icon->setScale(kCloudIconScale);
        cloud->addChild(icon);
        cloud->runAction(endlessPulse({-kCloudPulseSmall * s, kCloudPulseSmall * s},
                                      {-kCloudPulseLarge * s, kCloudPulseLarge * s},
                                      kCloudPulseTime));
        clouds[std::size_t(i)] = cloud;
    }
}

void Dressup_View::createTailor() {
    tailor = Tailor_Character::create();
    addChild(tailor, zTailor);
    tailor->setScaleX(kTailorWidth * unitX());
    tailor->setPosition(design(kTailorAt));
    tailor->Normal_Expression();
}

void Dressup_View::createSparklesButtonsPanelAndMarker() {
    for (const ParticleRow& row : kSparkles) {
        ParticleSystem* sparkle = ParticleSystem::create(row.file);
        sparkle->setPosition(design(row.at));
        addChild(sparkle, row.z);
    }
    placeRows(this, kButtonRows);
    part(Part::DropMarker)
        ->runAction(endlessPulse({kMarkerSmall, kMarkerSmall}, {kMarkerLarge, kMarkerLarge},
                                 kMarkerPulse));
}

void Dressup_View::createSlots() {
    for (const SlotRow& row : kSlotRows) {
        Sprite* s = Sprite::create(slotImage(row.slot));
        s->setScale(unitX(), unitY());
        s->setOpacity(row.slot == 1 ? kAvailable : kDimmed);
        Sprite* tick = Sprite::create(kTickFile);
        const Size size = s->getContentSize();
        tick->setPosition(size.width / 2, size.height / 2);
        tick->setVisible(false);
        s->addChild(tick, kTickZ);
        s->setPosition(design(row.at));
        addChild(s, zSlot);
        slots[std::size_t(row.slot - 1)] = s;
        ticks[std::size_t(row.slot - 1)] = tick;
        homePositions[std::size_t(row.slot - 1)] = s->getPosition();
    }
    slot(1)->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kSlotPulseTime, kFirstSlotPulse.x * unitX(), kFirstSlotPulse.y * unitY()),
        ScaleTo::create(kSlotPulseTime, 1, 1))));
}

void Dressup_View::createStageTools() {
    placeRows(this, kStageToolRows);
    const Part tools[3] = {Part::StageGlitter, Part::StageScissors, Part::StageSpray};
    for (int i = 0; i < 3; ++i)
        part(tools[i])->runAction(
            endlessFrames({kStageFrames[i][0], kStageFrames[i][1]}, kStageFrameTime));
}

void Dressup_View::createCustomerLayer() {
    customerLayer = Layer::create();
    customerLayer->setScaleX(kCustomerWidth * unitX());
    addChild(customerLayer, zCustomer);
    placeRows(customerLayer, kCustomerRows);

    Sprite* body = part(Part::Body);
    Sprite* shadow = Sprite::create(kShadowFile);
    shadow->setPosition(body->getContentSize().width / 2 - kShadowLeftOfMiddle,
                        shadow->getContentSize().height / 3);
    shadow->setScale(1.0f);
    body->addChild(shadow, kShadowZ);

    BlinkingEyeExpression();
}

void Dressup_View::createWorkViews() {
    placeRows(this, kWorkViewRows);
    for (Part star : {Part::StarShine1, Part::StarShine2}) {
        part(star)->setColor(kStarTint);
        part(star)->runAction(RepeatForever::create(RotateBy::create(kStarTurnTime, 360)));
    }
}

void Dressup_View::createCloseUpLayer() {
    closeUpLayer = Layer::create();
    closeUpLayer->setPosition(kCloseUpParkedAtStart);
    addChild(closeUpLayer, zCloseUp);
    placeRows(closeUpLayer, kCloseUpRows);

    part(Part::PointingHand)
        ->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(kPointerPulse, kPointerSmall),
            ScaleTo::create(kPointerPulse, kPointerLarge))));

    Sprite* seam = part(Part::SeamCloseUp);
    const Size size = seam->getContentSize();
    auto bar = [&](const char* file, float divisor) {
        ProgressTimer* b = ProgressTimer::create(Sprite::create(file));
        b->setMidpoint({0, 0});
        b->setBarChangeRate({0, 1});
        b->setPercentage(0);
        b->setPosition(size.width / divisor, size.height / 2);
        seam->addChild(b, kSeamBarZ);
        return b;
    };
    rightSeamBar = bar(kRightBarFile, kRightBarDivisor);
    leftSeamBar = bar(kLeftBarFile, kLeftBarDivisor);
}

void Dressup_View::panelEntryEffect() {
    EntryEffects::EntryAction(part(Part::ToolPanel), kPanelEntryTime, kPanelEntryDelay,
                              ElasticFromRight);
    for (int i = 1; i <= kSlots; ++i)
        EntryEffects::EntryAction(slots[std::size_t(i - 1)],
                                  kSlotEntryBase + kSlotEntryStep * float(i), kSlotEntryDelay,
                                  ElasticFromRight);
    runAction(Sequence::create(DelayTime::create(kEntrySound1),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    runAction(Sequence::create(DelayTime::create(kEntrySound2),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    hint->OneWayHintAnimation(kFirstHintDelay, kHintFromFirstSlot.x, kHintFromFirstSlot.y,
                              kHintToMarker.x, kHintToMarker.y, kHintRepeat, kHintMoveSeconds);
}

void Dressup_View::BlinkingEyeExpression() {
    Sprite* eyes = part(Part::EyesClosed);
    eyes->stopAllActions();
    const float pause = float(random::next() % kBlinkPauseChoices + 1);
    eyes->runAction(Sequence::create(Show::create(), DelayTime::create(kBlinkClosed),
                                     Hide::create(), DelayTime::create(pause),
                                     CallFunc::create([this] { BlinkingEyeExpression(); })));
}
