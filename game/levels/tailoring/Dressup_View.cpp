/*
 * Builds the tailoring level's scene and reports its state. init() makes the seven tools first,
 * because the slots are attached to them and the close-up hands its seam picture to the needle.
 * place() turns a layout table into sprites and files each under its role in parts_, the register
 * that sprite() and part() read, so a table must be placed before a later step asks for one of its
 * roles. From then on endless actions and scheduled calls keep the scene moving, while view()
 * gives a read-only snapshot.
 */
#include "game/levels/tailoring/Dressup_View.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/app/Globals.h"
#include "game/ui/EntryEffects.h"
#include "game/helpers/HintAnimation.h"
#include "game/helpers/LayoutTable.h"
#include "game/helpers/ParticleSetup.h"
#include "game/helpers/Tailor_Character.h"
#include "game/levels/tailoring/tools/Comb.h"
#include "game/levels/tailoring/tools/GlitterWand.h"
#include "game/levels/tailoring/tools/HairTrimmer.h"
#include "game/levels/tailoring/tools/MeasuringTape.h"
#include "game/levels/tailoring/tools/Needle.h"
#include "game/levels/tailoring/tools/Scissors.h"
#include "game/levels/tailoring/tools/Spray.h"
#include "game/ui/SettingPanel.h"

using namespace qm;
using namespace dressup;

namespace {

// The praise lines are picked by the phase (Random_vocal), not from the kit's queue: the level
// hands it none.
constexpr LevelDescription kDressup{
    .level = 4,
    .analyticsName = "Quillmere_Dressup_View",
    .hintZ = kHintZ,
    .panelZ = kSettingPanelZ,
    .contentLayer = false,
    .contentWidth = 1.0f,
    .contentZ = 0,
    .snowZ = kSnowZ,
    .particlesZ = kParticlesZ,
    .praise = {},
    .milestoneCount = 0,
    .completedKey = nullptr,
    .backKeyDelay = kBackKeyDelay,
};

RepeatForever* endlessFrames(std::vector<std::string> files, float perFrame) {
    return RepeatForever::create(Animate::create(Animation::create(files, perFrame)));
}

// Forever: scale to `small` in `time`, a short wait, back to `large`, a short wait.
RepeatForever* endlessPulse(Vec2 small, Vec2 large, float time) {
    // Width and height are given apart so that a mirrored node can keep its negative x scale
    // through the whole pulse. One round takes twice `time` plus twice kPulseGap.
    return RepeatForever::create(Sequence::create(
        ScaleTo::create(time, small.x, small.y), DelayTime::create(kPulseGap),
        ScaleTo::create(time, large.x, large.y), DelayTime::create(kPulseGap)));
}

}  // namespace

// Defined here because the header only forward-declares Tool, and the array of unique_ptr<Tool>
// needs the complete type to destroy its elements.
Dressup_View::Dressup_View() = default;
Dressup_View::~Dressup_View() = default;

// The order of the steps matters: the slots need the tools and the drop marker, the highlight
// needs slot 1, the close-up needs needle_, and the entry effect needs the panel and the slots.
bool Dressup_View::init() {
    // Steps 1 to 3.
    beginLevel(kDressup);
    isMainScreen = false;

    setBackgroundObject();

    // Step 5: the tools in their slots' order, 1 to 7.
    Workshop& shop = *this;
    // The tools receive `shop` because Workshop is a private base: the conversion is allowed in
    // this member function but would be refused inside make_unique.
    auto needle = std::make_unique<Needle>(shop);
    // Taken before the move below empties `needle`. tools_ owns the object; needle_ only keeps its
    // full type within reach.
    needle_ = needle.get();
    // A tool's index is its slot number less one, as tool() expects: the needle, third here, is
    // slot 3 at index 2. Reordering the list would give tools to the wrong slots.
    tools_ = {std::make_unique<MeasuringTape>(shop), std::make_unique<Scissors>(shop),
              std::move(needle),                     std::make_unique<Spray>(shop),
              std::make_unique<GlitterWand>(shop),   std::make_unique<Comb>(shop),
              std::make_unique<HairTrimmer>(shop)};

    scheduleOnce(&Dressup_View::first_vocal, kFirstVocalDelay);
    scheduleOnce(&Dressup_View::before_vocal, kBeforeVocalDelay);

    createClouds();
    createTailor();
    createSparklesButtonsPanelAndMarker();
    createSlots();

    // Step 11.
    toolHighlight_ = ParticleSystem::create(kHighlightFile);
    toolHighlight_->setPosition(slot(1)->getPosition());
    addChild(toolHighlight_, kToolHighlightZ);

    createStageTools();
    createCustomerLayer();
    createWorkViews();
    createCloseUpLayer();
    panelEntryEffect();

    // The done button stays out of the settings panel's picture.
    settingPanel->keepOutOfPicture(sprite(Part::DoneButton));
    finishLevel();
    return true;
}

// A later table with the same role would replace the earlier pointer in parts_. Roles in
// kHiddenAtStart are registered like the others, so later code can show them through sprite().
// Being a template defined in this source file, it can be called only from here.
template <std::size_t N>
void Dressup_View::place(Node* parent, const Row (&rows)[N], LayoutScale scale) {
    const LayoutSprites<Part> placed = buildLayout(parent, rows, scale);
    for (const Row& row : rows) {
        Sprite* s = placed[row.role];
        parts_[std::size_t(row.role)] = s;
        for (Part hidden : kHiddenAtStart)
            if (hidden == row.role) s->setVisible(false);
    }
}

const Sprite* Dressup_View::slot(int number) const { return tool(number).slotSprite(); }

Vec2 Dressup_View::homeOf(int number) const { return tool(number).drag().home(); }

// Numbers and flags are copies from the moment of the call, but the pointers refer to the live
// sprites and so show later changes. Call it only after init(), since needle_ and the tools are
// null before.
Dressup_View::View Dressup_View::view() const {
    const Tool* held = heldTool();
    View v{.phase = phase_,
           .stitchMode = stitchMode_,
           .finished = finished_,
           .heldSlot = held ? held->slot() : 0,
           .rightStitches = needle_->rightStitches(),
           .leftStitches = needle_->leftStitches(),
           .rightSeam = needle_->rightSeam(),
           .leftSeam = needle_->leftSeam(),
           .tailor = tailor_,
           .toolHighlight = toolHighlight_,
           .customerLayer = customerLayer_,
           .closeUpLayer = closeUpLayer_,
           .slots = {},
           .ticks = {},
           .clouds = {}};
    for (int i = 1; i <= kSlots; ++i) {
        v.slots[std::size_t(i - 1)] = slot(i);
        v.ticks[std::size_t(i - 1)] = ticks_[std::size_t(i - 1)];
    }
    for (std::size_t i = 0; i < clouds_.size(); ++i) v.clouds[i] = clouds_[i];
    return v;
}

Node* Dressup_View::customer() { return customerLayer_; }

void Dressup_View::setBackgroundObject() {
    const RoomSprites room = addRoomScenery(this, kRoom);
    parts_[std::size_t(Part::Background)] = room.background;
    parts_[std::size_t(Part::LampLight)] = room.lights;
    parts_[std::size_t(Part::UpperBackground)] = room.upperBackground;
}

// The clouds all lie on one spot with only the first visible, so another tool's cloud is brought
// up by visibility alone. The cloud at index 3 carries the picture numbered 4.
void Dressup_View::createClouds() {
    const float s = designScale();
    for (int i = 0; i < kClouds; ++i) {
        Sprite* cloud = Sprite::create(kCloudFile);
        cloud->setPosition(design(kCloudAt));
        // The negative x scale mirrors the cloud together with its icon, which is a child. The
        // pulse below repeats the minus sign; without it the cloud would flip over while growing.
        cloud->setScale(-kCloudScale * s, kCloudScale * s);
        cloud->setRotation(kCloudRotation);
        cloud->setVisible(i == 0);
        addChild(cloud, kCloudZ);

        Sprite* icon = Sprite::create(numberedName(kSlotOnPattern, i + 1));
        const Size size = cloud->getContentSize();
        icon->setPosition(size.width / 2 - kCloudIconLeftOfMiddle, size.height / 2);
        icon->setScale(kCloudIconScale);
        cloud->addChild(icon);
        cloud->runAction(endlessPulse({-kCloudPulseSmall * s, kCloudPulseSmall * s},
                                      {-kCloudPulseLarge * s, kCloudPulseLarge * s},
                                      kCloudPulseTime));
        clouds_[std::size_t(i)] = cloud;
    }
}

void Dressup_View::createTailor() {
    tailor_ = Tailor_Character::create();
    addChild(tailor_, kTailorZ);
    tailor_->setScaleX(kTailorWidth * unitX());
    tailor_->setPosition(design(kTailorAt));
    tailor_->Normal_Expression();
}

void Dressup_View::createSparklesButtonsPanelAndMarker() {
    for (const ParticleRow& row : kSparkles) {
        ParticleSystem* sparkle = ParticleSystem::create(row.file);
        sparkle->setPosition(design(row.at));
        addChild(sparkle, row.z);
    }
    // The buttons ask for uniform scaling, the panel tables take the stretched default. The marker
    // must be placed here, before createSlots() passes it to the tools.
    place(this, kButtonRows, LayoutScale::Uniform);
    place(this, kPanelRows);
    sprite(Part::DropMarker)
        ->runAction(endlessPulse({kMarkerSmall, kMarkerSmall}, {kMarkerLarge, kMarkerLarge},
                                 kMarkerPulse));
}

void Dressup_View::createSlots() {
    for (const SlotRow& row : kSlotRows) {
        Sprite* s = Sprite::create(numberedName(kSlotOnPattern, row.slot));
        s->setScale(unitX(), unitY());
        s->setOpacity(row.slot == 1 ? kAvailable : kDimmed);
        Sprite* tick = Sprite::create(kTickFile);
        const Size size = s->getContentSize();
        // As a child centred in the slot's own coordinates, the tick travels with the slot while a
        // finger carries it.
        tick->setPosition(size.width / 2, size.height / 2);
        tick->setVisible(false);
        s->addChild(tick, kTickZ);
        s->setPosition(design(row.at));
        addChild(s, kSlotZ);
        // The slot itself is carried, 70 units above the finger, and glides home when let go.
        // Every touch event is read at its first touch, so any finger carries it.
        tool(row.slot).drag().attach(s, sprite(Part::DropMarker), s->getPosition(),
                                     {0, kToolAboveFinger * unitY()}, kGlideHome,
                                     DragTool::Fingers::Any);
        ticks_[std::size_t(row.slot - 1)] = tick;
    }
    tool(1).slotSprite()->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kSlotPulseTime, kFirstSlotPulse.x * unitX(), kFirstSlotPulse.y * unitY()),
        ScaleTo::create(kSlotPulseTime, 1, 1))));
}

// One index picks both the sprite and its frames, so `tools` must keep the order of the rows in
// kStageFrames: i = 1 gives the scissors the two frames of row 1.
void Dressup_View::createStageTools() {
    place(this, kStageToolRows);
    const Part tools[3] = {Part::StageGlitter, Part::StageScissors, Part::StageSpray};
    for (int i = 0; i < 3; ++i)
        sprite(tools[i])->runAction(
            endlessFrames({kStageFrames[i][0], kStageFrames[i][1]}, kStageFrameTime));
}

// The customer's pictures hang on one layer, so the width scale reaches them all and zoom_open()
// can take the whole figure off stage by moving that layer.
void Dressup_View::createCustomerLayer() {
    customerLayer_ = Layer::create();
    customerLayer_->setScaleX(kCustomerWidth * unitX());
    addChild(customerLayer_, kCustomerZ);
    place(customerLayer_, kCustomerRows);

    Sprite* body = sprite(Part::Body);
    Sprite* shadow = Sprite::create(kShadowFile);
    shadow->setPosition(body->getContentSize().width / 2 - kShadowLeftOfMiddle,
                        shadow->getContentSize().height / 3);
    shadow->setScale(1.0f);
    body->addChild(shadow, kShadowZ);

    BlinkingEyeExpression();
}

void Dressup_View::createWorkViews() {
    place(this, kWorkViewRows);
    for (Part star : {Part::StarShine1, Part::StarShine2}) {
        sprite(star)->setColor(kStarTint);
        sprite(star)->runAction(RepeatForever::create(RotateBy::create(kStarTurnTime, 360)));
    }
}

// The layer is built out of the way and waits there until zoom_open() moves it in.
void Dressup_View::createCloseUpLayer() {
    closeUpLayer_ = Layer::create();
    closeUpLayer_->setPosition(kCloseUpParkedAtStart);
    addChild(closeUpLayer_, kCloseUpZ);
    place(closeUpLayer_, kCloseUpRows);
    Sprite* background = sprite(Part::CloseUpBackground);
    // Multiplies the height that place() has just set, so it has to come after it.
    background->setScale(background->getScaleX(), kCloseUpTaller * background->getScaleY());
    sprite(Part::PointingHand)->setScale(kPointerScale, kPointerScale);

    sprite(Part::PointingHand)
        ->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(kPointerPulse, kPointerSmall),
            ScaleTo::create(kPointerPulse, kPointerLarge))));

    // Done here because the seam picture did not exist yet when init() made the needle.
    needle_->addSeamBars(sprite(Part::SeamCloseUp));
}

void Dressup_View::panelEntryEffect() {
    EntryEffects::EntryAction(sprite(Part::ToolPanel), kPanelEntryTime, kPanelEntryDelay,
                              ElasticFromRight);
    // The duration depends on the slot number, so the slots do not move in step: slot 1 gets the
    // base plus one step, slot 3 the base plus three.
    for (int i = 1; i <= kSlots; ++i)
        EntryEffects::EntryAction(tool(i).slotSprite(),
                                  kSlotEntryBase + kSlotEntryStep * float(i), kSlotEntryDelay,
                                  ElasticFromRight);
    runAction(Sequence::create(DelayTime::create(kEntrySound1),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    runAction(Sequence::create(DelayTime::create(kEntrySound2),
                               SoundAction::create(kEntrySound, kEntrySoundLength)));
    hint->OneWayHintAnimation(kFirstHintDelay, kHintFromFirstSlot.x, kHintFromFirstSlot.y,
                              kHintToMarker.x, kHintToMarker.y, kHintRepeat, kHintMoveSeconds);
}

// Shows the closed eyes for a moment, hides them for a random pause, then calls itself. Restarting
// through CallFunc, and not RepeatForever, draws a new pause for each blink. Stopping the old
// actions first keeps a single chain running.
void Dressup_View::BlinkingEyeExpression() {
    Sprite* eyes = sprite(Part::EyesClosed);
    eyes->stopAllActions();
    // A remainder of 0 gives a pause of 1 s, and the largest remainder gives kBlinkPauseChoices
    // seconds, so two blinks never follow without a gap.
    const float pause = float(random::next() % kBlinkPauseChoices + 1);
    eyes->runAction(Sequence::create(Show::create(), DelayTime::create(kBlinkClosed),
                                     Hide::create(), DelayTime::create(pause),
                                     CallFunc::create([this] { BlinkingEyeExpression(); })));
}
