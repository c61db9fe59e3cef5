#include "game/levels/hidden/HiddenObject_View.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Audio.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/Tailor_Character.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace hidden;

namespace {

// The level's layers go on the level itself; draw order comes from the z-orders alone, so the
// kit's order of making them leaves the picture as the room-first order would.
constexpr LevelDescription kDescription{
    3,                              // level
    "Quillmere_HiddenObject_View",  // analyticsName
    kHintZ,                         // hintZ
    kSettingPanelZ,                 // panelZ
    false,                          // contentLayer
    1.0f,                           // contentWidth
    0,                              // contentZ
    kSnowZ,                         // snowZ
    kParticlesZ,                    // particlesZ
    {nullptr, 0, 0},                // praise: the level picks its own lines
    0,                              // milestoneCount: the found list keeps the count
    nullptr,                        // completedKey
    kBackKeyDelay,                  // backKeyDelay
};

}  // namespace

bool HiddenObject_View::init() {
    beginLevel(kDescription);
    // Touches stay off until the task popup has gone and the panel is in.
    TouchOff();

    setBackgroundObject();
    setTailor();
    setTaskPopup();
    setTimeOutPopup();

    found.createObjects(this, kObjectArt, kObjectPlaces, kObjects, kObjectZ);
    hint->BlinkHint(design(kFirstHint), kFirstHintDelay);

    setPlayObjects();

    schedule(&HiddenObject_View::clock_method);
    scheduleOnce(&HiddenObject_View::panelShow, kPanelShow);
    scheduleOnce(&HiddenObject_View::first_exression_call, kOpeningLine);

    finishLevel();
    return true;
}

void HiddenObject_View::setBackgroundObject() {
    const float W = My_ScreenSize.width, H = My_ScreenSize.height;
    background = Sprite::create("Hidden_Bg.png");
    background->setPosition(W / 2, H / 2);
    background->setScale(unitX(), unitY());
    addChild(background, kRoomZ);

    lights = Sprite::create(kLightFrames[0]);
    lights->setAnchorPoint({0.5f, 1});
    lights->setPosition(W / 2, H);
    lights->setScale(kRoomWidth * unitX(), unitY());
    addChild(lights, kRoomZ);
    lights->runAction(RepeatForever::create(Animate::create(Animation::create(
        {std::begin(kLightFrames), std::end(kLightFrames)}, kLightFrame))));

    upperBackground = Sprite::create("Ph1_Bg-up.png");
    upperBackground->setAnchorPoint({0.5f, 1});
    upperBackground->setPosition(W / 2, H);
    upperBackground->setScale(kRoomWidth * unitX(), unitY());
    addChild(upperBackground, kRoomZ);
}

void HiddenObject_View::setTailor() {
    tailor = Tailor_Character::create();
    tailor->setPosition(design(kTailorStart));
    tailor->runAction(Sequence::create(MoveTo::create(kTailorSlide, design(kTailorMid)),
                                       DelayTime::create(0),
                                       MoveTo::create(kTailorSettle, design(kTailorHome))));
    tailor->setScaleX(kTailorWidth * unitX());
    addChild(tailor, kTailorZ);
    tailor->Normal_Expression();
}

void HiddenObject_View::setPlayObjects() {
    const auto floor = buildLayout(this, kFloorRows);
    dust = floor[Play::Dust];
    broom = floor[Play::Broom];
    objectsPanel = floor[Play::ObjectsPanel];
    found.createIcons(objectsPanel, kFirstIcon, kIconStep, kTickZ);

    const auto clock = buildLayout(this, kClockRows, LayoutScale::Uniform);
    panelLight = clock[Play::PanelLight];
    clockFace = clock[Play::ClockFace];

    const auto sweep = buildLayout(this, kSweepRows);
    clockHand = sweep[Play::ClockHand];
    countdown.attach(clockHand);

    sweepTarget = sweep[Play::SweepTarget];
    sweepTarget->setVisible(false);
    sweepTarget->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kSweepTargetBeat, kSweepTargetSmall), DelayTime::create(kSweepTargetRest),
        ScaleTo::create(kSweepTargetBeat, kSweepTargetLarge),
        DelayTime::create(kSweepTargetRest))));

    sweepingDust = sweep[Play::SweepingDust];
    sweepingDust->setScale(kSweepingDustSize * unitX(), kSweepingDustSize * unitY());
    sweepingDust->setVisible(false);
    sweepingDust->runAction(RepeatForever::create(Animate::create(Animation::create(
        {std::begin(kSweepingDustFrames), std::end(kSweepingDustFrames)}, kSweepingDustFrame))));
}

void HiddenObject_View::first_exression_call(float) {
    Audio::instance().playEffect(kOpeningLineFile);
    tailor->First_Expression();
}

// Every way out of the level stops all sounds and turns the back key off, but the level runs
// on through the fade: a warning tick that starts then would loop on in the next screen.
void HiddenObject_View::onExit() {
    if (tickStartedLeaving && countdown.isTicking()) countdown.stopTick();
    LevelBase::onExit();
}
