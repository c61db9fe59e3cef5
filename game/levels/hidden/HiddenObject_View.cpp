/*
 * Builds the room, the tailor and the play pieces, then carries the level from one phase to the
 * next by timers and callbacks. init() lays everything out with touches off, and panelShow() later
 * starts the clock and lets touches in. Touch events go to the broom and the search, which answer
 * through callbacks: a counted find schedules roomCleanerZoomIn(), and the broom reaching the dust
 * calls startSweep(). From there a timer leads to phase_complete_anim(), unless the clock has run
 * out first and timeOut() has ended play. The tools get their pictures and callbacks through
 * attach() before anything else is asked of them.
 */
#include "game/levels/hidden/HiddenObject_View.h"

#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/LayoutTable.h"
#include "game/helpers/ParticleSetup.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/Tailor_Character.h"
#include "game/levels/hidden/HiddenObject_Layout.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace hidden;

namespace {

// The level's layers go on the level itself; draw order comes from the z-orders alone, so the
// kit's order of making them leaves the picture as the room-first order would.
constexpr LevelDescription kDescription{
    .level = 3,
    .analyticsName = "Quillmere_HiddenObject_View",
    .hintZ = kHintZ,
    .panelZ = kSettingPanelZ,
    .contentLayer = false,
    .contentWidth = 1.0f,
    .contentZ = 0,
    .snowZ = kSnowZ,
    .particlesZ = kParticlesZ,
    .praise = {nullptr, 0, 0},  // the search picks its own lines
    .milestoneCount = 0,        // the found list keeps the count
    .completedKey = nullptr,
    .backKeyDelay = kBackKeyDelay,
};

}  // namespace

bool HiddenObject_View::init() {
    beginLevel(kDescription);
    // Touches stay off until the task popup has gone and the panel is in.
    TouchOff();

    setBackgroundObject();
    // tailor_ is null until this has run, and search_.attach() below is handed the pointer, so the
    // two must stay in this order.
    setTailor();
    popups_.attach(
        {.screen = this, .panel = settingPanel, .freshLevel = &HiddenObject_View::scene});
    popups_.setTaskPopup();
    popups_.setTimeOutPopup();

    // The callback only sets a timer. roomCleanerZoomIn() itself checks whether everything is
    // found, so it can be scheduled after a find that is not the last.
    search_.attach({
        .owner = this,
        .hint = hint,
        .particles = particles,
        .tailor = tailor_,
        .voice = &voice,
        .findCounted =
            [this] { scheduleOnce(&HiddenObject_View::roomCleanerZoomIn, kFoundFollowUp); },
    });
    search_.createObjects(this, kObjectPlaces);
    hint->BlinkHint(design(kFirstHint), kFirstHintDelay);

    // Comes after search_.attach(), as it makes the search's icons, and before startChecking(), as
    // it attaches the clock.
    setPlayObjects();

    // Checking begins here, while the clock itself is started by panelShow(), so the time the task
    // popup takes is not charged to the child. startSweep() ends the checking.
    clock_.startChecking();
    scheduleOnce(&HiddenObject_View::panelShow, kPanelShow);
    scheduleOnce(&HiddenObject_View::first_exression_call, kOpeningLine);

    finishLevel();
    return true;
}

void HiddenObject_View::setBackgroundObject() {
    // The sprites are kept only so that view() can report them; nothing else here moves or changes
    // them.
    const RoomSprites room = addRoomScenery(this, kRoom);
    background_ = room.background;
    lights_ = room.lights;
    upperBackground_ = room.upperBackground;
}

void HiddenObject_View::setTailor() {
    tailor_ = Tailor_Character::create();
    tailor_->setPosition(design(kTailorStart));
    // Two moves in a row, first to the middle place and then home, each with its own duration. The
    // delay of zero adds no pause between them.
    tailor_->runAction(Sequence::create(MoveTo::create(kTailorSlide, design(kTailorMid)),
                                        DelayTime::create(0),
                                        MoveTo::create(kTailorSettle, design(kTailorHome))));
    tailor_->setScaleX(kTailorWidth * unitX());
    addChild(tailor_, kTailorZ);
    tailor_->Normal_Expression();
}

// Dust, broom, panel and its icons, clock, then the sweep's pictures, each tool taking its own.
void HiddenObject_View::setPlayObjects() {
    // The search makes its icons from the objects panel, so the floor rows must be built first.
    // The calls also follow one another in a fixed order, dust and broom before clock and sweep
    // pictures.
    const auto floor = buildLayout(this, kFloorRows);
    search_.createIcons(floor[Play::ObjectsPanel]);
    const auto clock = buildLayout(this, kClockRows, LayoutScale::Uniform);
    const auto sweep = buildLayout(this, kSweepRows);

    // The clock's hand comes from the sweep rows, not the clock rows, so the clock can be attached
    // only once both layouts exist.
    clock_.attach({.owner = this,
                   .backKeyOn = [this] { return isKeypadEnabled(); },
                   .timeUp = [this] { timeOut(); }},
                  clock[Play::PanelLight], clock[Play::ClockFace], sweep[Play::ClockHand]);
    // The broom knows nothing of the search or the phases. mayTake keeps it on its place until all
    // objects are found, and reachedDust hands control back to the level.
    broom_.attach({.room = this,
                   .panel = settingPanel,
                   .hint = hint,
                   .mayTake = [this] { return search_.allFound(); },
                   .reachedDust = [this] { startSweep(); }},
                  floor[Play::Dust], floor[Play::Broom], sweep[Play::SweepTarget],
                  sweep[Play::SweepingDust]);
}

void HiddenObject_View::first_exression_call(float) {
    voice.play(kOpeningLineFile);
    tailor_->First_Expression();
}

// Opens the search phase. The clock starts at once but touches come on kTouchOnAfterPanel seconds
// later, so no object can be tapped while the panel is still on its way in.
void HiddenObject_View::panelShow(float) {
    tailor_->Normal_Expression();
    clock_.start();
    runAction(Sequence::create(DelayTime::create(kEntrySoundFirst),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    search_.bringInPanel();
    runAction(Sequence::create(DelayTime::create(kEntrySoundAgain),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    scheduleOnce([this](float) { TouchOn(); }, kTouchOnAfterPanel, "TouchOn");
    settingPanel->showMenu(true);
}

// Ends play when the clock reports that time is up. Touches go off before the popup is shown, so
// neither the broom nor the objects behind it react any more.
void HiddenObject_View::timeOut() {
    clock_.stop();
    hint->HideHint();
    TouchOff();
    popups_.showTimeOut();
}

// A touch may take the broom and find an object at once; once all are found no object is left
// to find.
void HiddenObject_View::touchesBegan(const std::vector<Touch*>& touches) {
    // Must come first, since the calls below read location for the current touch.
    recordTouch(touches);
    broom_.touchBegan(location);
    search_.touchBegan(location);
}

void HiddenObject_View::touchesMoved(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    broom_.touchMoved(location);
}

void HiddenObject_View::touchesEnded(const std::vector<Touch*>& touches) {
    recordTouch(touches);
    logTouchPosition();
    broom_.touchEnded();
}

// Runs a little after a counted find and does nothing until the last one. Then the broom is
// offered, the objects panel leaves, and the spoken reminder to sweep is set for later.
void HiddenObject_View::roomCleanerZoomIn(float) {
    if (!search_.allFound()) return;
    voice.play(kAllFoundLine);
    broom_.offer();
    search_.panelLeaves();
    scheduleOnce(&HiddenObject_View::timeToSwipeFloor, kSweepLineAfter);
}

void HiddenObject_View::timeToSwipeFloor(float) { voice.play(kSweepLine); }

// Called from inside Broom::touchMoved(), once the dragged broom meets its target. It closes the
// touch phase first and then calls back into the broom through sweep(), so the broom must be ready
// for that call while its own move is still being handled.
void HiddenObject_View::startSweep() {
    settingPanel->ShowSettingPanel();
    TouchOff();
    // A quick child can reach the dust before the reminder is due, and the line would then play
    // during the sweep.
    unschedule(&HiddenObject_View::timeToSwipeFloor);

    tailor_->putHandsAway(design(kHandsAway));
    tailor_->Working_Animation();

    broom_.sweep();
    scheduleOnce(&HiddenObject_View::phase_complete_anim, kCompleteAfterSweep);
    // From here the clock can no longer call timeOut(), so the time-out popup cannot break into
    // the sweep or the completion.
    clock_.stopChecking();
    particles->ResetParticle(false, design(kScreenCentre), kSweepBurstDelay);
}

// Runs kCompleteAfterSweep seconds after startSweep(). finishSweep() belongs here because the
// broom's sound loops until it is stopped.
void HiddenObject_View::phase_complete_anim(float) {
    tailor_->placeEyeballs(design(kLeftEyeballUp), design(kRightEyeballUp));
    broom_.finishSweep();
    clock_.complete();
    tailor_->FinalHappy_Expression();
    voice.play(kCompleteLine);
    celebrateCompletion(design(kScreenCentre), kCompleteBurstDelay, kNextArrowPulse,
                        kNextArrowPause);
}

void HiddenObject_View::onExit() {
    // The clock is told to leave before the base class takes the level off the stage.
    clock_.leave();
    LevelBase::onExit();
}

HiddenObject_View::View HiddenObject_View::view() const {
    // The tools go out as references to this level's own members, so a View must not outlive the
    // level. The last field is true from the moment roomCleanerZoomIn() schedules the line until
    // it plays or startSweep() cancels it.
    return {tailor_,  background_, lights_,  upperBackground_,
            search_,  clock_,      broom_,   popups_,
            isScheduled(&HiddenObject_View::timeToSwipeFloor)};
}
