#pragma once
#include "engine/base/Geometry.h"
#include "game/helpers/RoomScenery.h"
#include "game/app/AssetNames.h"
#include "game/app/Globals.h"
#include "game/helpers/LayoutTable.h"
#include "game/levels/tailoring/PhaseSequence.h"

// The tailoring level's layout, timings and tool order, in design units: a position is placed
// at (x * unitX, y * unitY). Parked positions lie far outside the screen, out of every hit test.
namespace dressup {

using qm::Vec2;

// Drawing order in the level layer.
enum Z : int {
    kBackgroundZ = 0,
    kSparkleZ = 2,
    kButtonsZ = 2,
    kToolPanelZ = 2,
    kFrontViewZ = 4,
    kCustomerZ = 5,
    kStageToolZ = 6,
    kFloorSparkleZ = 8,
    kWorkHandZ = 9,
    kStarShineZ = 9,
    kTailorZ = 10,
    kBackViewZ = 10,
    kTapeHandZ = 10,
    kCloseUpZ = 10,
    kCloudZ = 11,
    kMarkerZ = 11,
    kHairHandZ = 11,
    kSlotZ = 20,
    kMenuButtonZ = 20,
    kPickedSlotZ = 21,
    kDraggedSlotZ = 30,
    kToolHighlightZ = 30,
    kHintZ = 50,
    kParticlesZ = 100,
    kSettingPanelZ = 1000,
    kSnowZ = 1000000,
};

// What the level keeps a pointer to; every picture of the level layer and its two sub-layers
// has a role.
enum class Part {
    Background,
    LampLight,
    UpperBackground,
    DoneButton,
    ShareButton,
    MenuButton,
    ToolPanel,
    DropMarker,
    StageGlitter,
    StageScissors,
    StageSpray,
    FrontViewRight,
    TapeHandRight,
    FrontViewLeft,
    TapeHandLeft,
    BackView,
    WorkHand,
    HairHandRight,
    HairHandLeft,
    StarShine1,
    StarShine2,
    // The customer layer.
    Body,
    CustomerHand,
    Moustache,
    ShavingDust,
    Seam,
    EyesClosed,
    PlainDress,
    Trousers,
    Shirt,
    GoldenTrim,
    UpperGoldenTrim,
    FrontHair,
    BackHair,
    Cap,
    ShoulderPiece,
    // The close-up layer.
    CloseUpBackground,
    CustomerCloseUp,
    SeamCloseUp,
    PointingHand,
    NeedleHandRight,
    NeedleHandLeft,
    Count
};

// The level's rows for the kit's layout tables; a table is stretched by the design units unless
// it says otherwise, and a row's role is the part it fills.
using Row = LayoutRow<Part>;
constexpr Vec2 kCentred{0.5f, 0.5f};
constexpr Vec2 kTopCentreAnchor{0.5f, 1};
constexpr Vec2 kLampStretch{1.15f, 1};

// Creation step 4, the room; the lamp light and the upper background are stretched wider than
// the design units.
constexpr float kLampFrameTime = 1.0f;
constexpr RoomScenery kRoom{.background = "Hidden_Bg.png",
                            .backgroundWidth = 1,
                            .topWidth = kLampStretch.x,
                            .z = kBackgroundZ,
                            .lightFrame = kLampFrameTime};

struct ParticleRow {
    const char* file;
    Vec2 at;
    int z;
};
constexpr ParticleRow kSparkles[] = {
    {"shineOnChandelier2.plist", {90, 210}, kSparkleZ},
    {"shineOnChandelier1.plist", {187, 586}, kSparkleZ},
    {"shineOnChandelier4.plist", {187, 380}, kSparkleZ},
    {"shineOnChandelier4.plist", {172, 475}, kSparkleZ},
    {"shineOnChandelier4.plist", {840, 50}, kFloorSparkleZ},
    {"shineOnChandelier4.plist", {950, 35}, kFloorSparkleZ},
};

// Creation step 9, after the sparkles; the buttons are scaled uniformly by the design scale.
constexpr Row kButtonRows[] = {
    {"done.png", {48, 540}, Part::DoneButton, kCentred, kButtonsZ},
    {"Setting_share.png", {19500, 707}, Part::ShareButton, kCentred, kButtonsZ},
    {"Setting_menu.png", {7900, 708}, Part::MenuButton, kCentred, kMenuButtonZ},
};
// Right after the buttons.
constexpr Row kPanelRows[] = {
    {"Phase3_panel.png", {928, 384}, Part::ToolPanel, kCentred, kToolPanelZ},
    {"Indication.png", {722, 492}, Part::DropMarker, kCentred, kMarkerZ},
};

// Creation step 12.
constexpr Row kStageToolRows[] = {
    {"dressup_glitter.png", {477, 476}, Part::StageGlitter, kCentred, kStageToolZ},
    {"dressup_scissor.png", {477, 476}, Part::StageScissors, kCentred, kStageToolZ},
    {"dressup_spray.png", {477, 376}, Part::StageSpray, kCentred, kStageToolZ},
};
constexpr const char* kStageFrames[3][2] = {
    {"dressup_glitter1.png", "dressup_glitter.png"},
    {"dressup_scissor1.png", "dressup_scissor.png"},
    {"dressup_spray1.png", "dressup_spray.png"},
};
constexpr float kStageFrameTime = 0.5f;

// Creation step 14: the tailor's views at work, hidden until a tool is used.
constexpr Row kWorkViewRows[] = {
    {"character.png", {573, 371}, Part::FrontViewRight, kCentred, kFrontViewZ},
    {"f_hand_2.png", {463, 534}, Part::TapeHandRight, kCentred, kTapeHandZ},
    {"character.png", {390, 381}, Part::FrontViewLeft, kCentred, kFrontViewZ},
    {"f_hand_1.png", {462, 534}, Part::TapeHandLeft, kCentred, kTapeHandZ},
    {"Phase2_back_character.png", {478, 240}, Part::BackView, kCentred, kBackViewZ},
    {"mager_tep_hand_1.png", {480, 453}, Part::WorkHand, kCentred, kWorkHandZ},
    {"Phase2_combright_hand.png", {659, 458}, Part::HairHandRight, kCentred, kHairHandZ},
    {"Phase2_comblefthand_1.png", {480, 602}, Part::HairHandLeft, kCentred, kHairHandZ},
    {"main_8shining.png", {391, 612}, Part::StarShine1, kCentred, kStarShineZ},
    {"main_8shining.png", {561, 600}, Part::StarShine2, kCentred, kStarShineZ},
};
constexpr qm::Color3B kStarTint{250, 250, 208};
constexpr float kStarTurnTime = 10.0f;

// The customer layer, in the order the children are added (equal z draws in that order).
constexpr Row kCustomerRows[] = {
    {"second_ch_body.png", {459, 373}, Part::Body, kCentred, 3},
    {"character_hand.png", {459, 373}, Part::CustomerHand, kCentred, 10},
    {"Phase2_mustache.png", {511.027222f, 645.431274f}, Part::Moustache, kCentred, 10},
    {"Phase2_shawingparticle_1.png", {481.033569f, 645.485779f}, Part::ShavingDust, kCentred, 10},
    {"Phase2_stichh.png", {437, 478}, Part::Seam, kCentred, 11},
    {"Character_blink.png", {459, 373}, Part::EyesClosed, kCentred, 10},
    {"defolt_dreessss.png", {457, 318}, Part::PlainDress, kCentred, 9},
    {"Phase2_lowerPant.png", {441, 229}, Part::Trousers, kCentred, 9},
    {"Phase2_shirt.png", {457, 534}, Part::Shirt, kCentred, 9},
    {"Phase2_golden_frem.png", {455, 261}, Part::GoldenTrim, kCentred, 9},
    {"Phase2_Upergolden_frem.png", {461, 539}, Part::UpperGoldenTrim, kCentred, 9},
    {"phase2_front_hair.png", {486, 702}, Part::FrontHair, kCentred, 9},
    {"phase2_back_hair.png", {459, 664}, Part::BackHair, kCentred, 1},
    {"phase2_cap.png", {466, 712}, Part::Cap, kCentred, 9},
    {"Phase2_sholder.png", {476, 604}, Part::ShoulderPiece, kCentred, 9},
};
constexpr float kCustomerWidth = 0.85f;
constexpr const char* kShadowFile = "Ph3_Char_Shadow.png";
constexpr int kShadowZ = -1;
// In the body's own coordinates: this far left of the body's middle, a third of the shadow up.
constexpr float kShadowLeftOfMiddle = 20;
constexpr const char* kBackHairFile = "phase2_back_hair.png";
constexpr int kBackHairZ = 1;
constexpr Vec2 kBackHairAt{459, 664};
constexpr float kBlinkClosed = 0.3f;
constexpr unsigned kBlinkPauseChoices = 5;

// The close-up layer.
constexpr Row kCloseUpRows[] = {
    {"Phase2_zoom_ipad_background.png", {512, 384}, Part::CloseUpBackground, kCentred, 10},
    {"Phase2_zoom-character.png", {535, 372}, Part::CustomerCloseUp, kCentred, 11},
    {"Phase2_zoom-stichh.png", {485, 380}, Part::SeamCloseUp, kCentred, 11},
    {"Indication_Hand.png", {641, 176}, Part::PointingHand, kCentred, 13},
    {"rightHand_1.png", {680, -156}, Part::NeedleHandRight, kCentred, 12},
    {"rightHand_1.png", {1000000, -156}, Part::NeedleHandLeft, kCentred, 12},
};
// The close-up's background is a little taller than the screen; the pointing hand has its own
// plain scale.
constexpr float kCloseUpTaller = 1.1f;
constexpr float kPointerScale = 0.7f;
// The parts made hidden: the menu button until the finish, the marker while no tool is held, the
// stage tools and the tailor's work views until a tool's work, the customer's later looks.
constexpr Part kHiddenAtStart[] = {
    Part::MenuButton,      Part::DropMarker,    Part::StageGlitter,  Part::StageScissors,
    Part::StageSpray,      Part::FrontViewRight, Part::TapeHandRight, Part::FrontViewLeft,
    Part::TapeHandLeft,    Part::BackView,      Part::WorkHand,      Part::HairHandRight,
    Part::HairHandLeft,    Part::StarShine1,    Part::StarShine2,    Part::ShavingDust,
    Part::Seam,            Part::EyesClosed,    Part::Trousers,      Part::Shirt,
    Part::GoldenTrim,      Part::UpperGoldenTrim, Part::ShoulderPiece,
};
constexpr float kPointerSmall = 0.6f;
constexpr float kPointerLarge = 0.7f;
constexpr float kPointerPulse = 0.5f;
// The seam bars sit in the seam close-up at (width / divisor, height / 2).
constexpr const char* kRightBarFile = "Phase2_zoom-stichh_right.png";
constexpr const char* kLeftBarFile = "Phase2_zoom-stichh_left.png";
constexpr float kRightBarDivisor = 1.4f;
constexpr float kLeftBarDivisor = 3.4f;
constexpr int kSeamBarZ = 15;

// Parked places.
constexpr Vec2 kCloseUpParkedAtStart{10000, -5};
constexpr Vec2 kCloseUpParked{10000000, 0};
constexpr float kCloseUpOpenY = 14;
constexpr Vec2 kOffStage{10000000, 0};
constexpr Vec2 kNeedleParked{10000000, 100000000};
constexpr Vec2 kDoneParked{10000, 10000};
constexpr Vec2 kTailorGone{1000000, 0};
constexpr Vec2 kPanelGone{92800, 446};
constexpr Vec2 kMarkerGone{72200, 492};
constexpr Vec2 kSlotGone{92300, 673};
constexpr Vec2 kTickGone{93000, 678};

// The done button's place while tools are in play: 240 units below the top.
constexpr float kDoneX = 50;
constexpr float kDoneBelowTop = 240;
// The done button takes no tap while this slot runs an action: while it slides in, last of the
// panel, and while its tool (the hair trimmer) is awaited and pulses.
constexpr int kDoneWaitsForSlot = 7;
constexpr Vec2 kMenuButtonAt{50, 716};
constexpr Vec2 kShareButtonAt{137, 717};

// The tailor character.
constexpr Vec2 kTailorAt{189, -20};
constexpr float kTailorWidth = 0.85f;

// Thinking clouds: mirrored, tilted, with the tool's icon inside.
constexpr int kClouds = 7;
constexpr const char* kCloudFile = "Phase2_cloud.png";
constexpr Vec2 kCloudAt{784, 694};
constexpr float kCloudScale = 0.4f;
constexpr float kCloudRotation = -25;
constexpr float kCloudIconLeftOfMiddle = 60;
constexpr float kCloudIconScale = 2.0f;
constexpr float kCloudPulseSmall = 0.3f;
constexpr float kCloudPulseLarge = 0.35f;
constexpr float kCloudPulseTime = 1.0f;
constexpr float kPulseGap = 0.01f;

// The tool slots by number; from the top the panel holds them in the order of use, 1, 2, 3,
// 4, 7, 6, 5.
constexpr int kSlots = 7;
struct SlotRow {
    int slot;
    Vec2 at;
};
constexpr SlotRow kSlotRows[kSlots] = {
    {1, {923, 664}}, {2, {930, 575}}, {3, {931, 490}}, {4, {931, 405}},
    {5, {933, 136}}, {6, {933, 216}}, {7, {929, 311}},
};
constexpr const char* kTickFile = "Phase3_yes.png";
constexpr int kTickZ = 21;
constexpr const char* kHighlightFile = "toolhighlightPartical1.plist";
// A slot waiting for its first use grows a little taller than wide; later highlights evenly.
constexpr Vec2 kFirstSlotPulse{1.05f, 1.1f};
constexpr Vec2 kSlotPulse{1.1f, 1.1f};
constexpr float kSlotPulseTime = 0.5f;
// A held tool hangs this far above the finger.
constexpr float kToolAboveFinger = 70;

// The drop marker's pulse, plain scale values.
constexpr float kMarkerSmall = 0.3f;
constexpr float kMarkerLarge = 0.5f;
constexpr float kMarkerPulse = 0.5f;

// Timings.
constexpr float kBackKeyDelay = 1.5f;
constexpr float kFirstVocalDelay = 1.0f;
constexpr float kBeforeVocalDelay = 3.5f;
constexpr float kPanelEntryTime = 0.5f;
constexpr float kPanelEntryDelay = 1.5f;
constexpr float kSlotEntryBase = 0.5f;
constexpr float kSlotEntryStep = 0.2f;
constexpr float kSlotEntryDelay = 2.0f;
constexpr float kEntrySoundLength = 1.0f;
constexpr float kEntrySound1 = 1.5f;
constexpr float kEntrySound2 = 2.0f;
constexpr float kFirstHintDelay = 6.0f;
constexpr float kHintDelay = 0.5f;
constexpr int kHintRepeat = -1;
constexpr int kHintMoveSeconds = 2;
constexpr Vec2 kHintFromFirstSlot{920.238098f, 629.455322f};
constexpr Vec2 kHintToMarker{715.63269f, 458.73465f};
// The hint starts this far below a slot's home.
constexpr float kHintBelowSlot = 30;
constexpr float kDressChangeDelay = 1.3f;
constexpr float kReleaseTouchLock = 0.6f;
constexpr float kReleaseReorder = 0.5f;
constexpr float kGlideHome = 0.5f;
constexpr float kWorkFrameTime = 0.4f;
constexpr float kWorkTime = 2.2f;
constexpr float kWorkLift = 100;
constexpr float kMeasureStart = 1.6f;
constexpr float kMeasureTurn = 0.7f;
constexpr float kMeasureEnd = 1.6f;
constexpr float kCloudDelay = 2.0f;
constexpr float kNextToolTouchOn = 2.0f;
constexpr float kLastToolTouchOn = 0.5f;
constexpr float kCuttingPromptDelay = 2.0f;
constexpr float kAppreciationDelay = 0.02f;
// One appreciation line within this time; the voice's gate for them.
constexpr float kVoiceGateTime = 2.0f;
constexpr const char* kAppreciationGate = "appreciation";
constexpr float kLevelRedirectDelay = 1.5f;
constexpr float kDonePulseSmall = 0.9f;
constexpr float kDonePulseTime = 0.3f;
constexpr float kBurstDelay = 0.1f;
constexpr float kPointerHidden = 0.5f;
constexpr float kZoomCloseDelay = 2.2f;
constexpr float kTapFeedback = 0.2f;
constexpr float kDoneSquashStep = 0.1f;
constexpr float kDoneMethodDelay = 0.1f;
constexpr float kFinalBurstDelay = 0.5f;
constexpr float kMenuFade = 1.0f;

// The work animations' moves.
constexpr float kMeasureHandWidth = 0.95f;
constexpr Vec2 kCutHandAt{510, 513};
constexpr Vec2 kSprayHandAt{501, 516};
constexpr Vec2 kGlitterBackAt{476, 339};
constexpr Vec2 kHairBackAt{569, 339};
constexpr float kBackHairShift = 7;
constexpr Vec2 kTrimmerHandShift{13, 5};
constexpr float kShavingDustDelay = 0.4f;
constexpr float kMoustacheGoneDelay = 1.2f;

// The stitching: each seam's count runs from 2 to 7; even counts are upward stitches.
constexpr int kStitchStart = 2;
constexpr int kStitchEnd = 7;
constexpr float kStitchFill = 33.3f;
constexpr Vec2 kRightNeedleUp{3, 60};
constexpr Vec2 kLeftNeedleUp{4, 60};
constexpr float kPointerUp = 30;
constexpr Vec2 kPointerToLeftSeam{-20, -30};
constexpr Vec2 kPointerLeftUp{-10, 30};
constexpr Vec2 kLeftNeedleAt{655, -156};
constexpr Vec2 kSeamBurst{494.976562f, 387.891083f};
constexpr Vec2 kFinalBurst{512, 384};

// How a tool's work looks: the looping sound, the animated hand's frames and how often they
// run, and the time until the next step.
enum class Work { Measure, Cut, Stitch, Spray, Glitter, Comb, Trim };
struct WorkRow {
    Work work;
    const char* sound;
    const char* frames[4];
    unsigned loops;
    float nextStep;
};
constexpr WorkRow kWorkRows[] = {
    {Work::Measure,
     "tailor tape.mp3",
     {"mager_tep_hand_4.png", "mager_tep_hand_3.png", "mager_tep_hand_2.png",
      "mager_tep_hand_1.png"},
     1,
     kMeasureStart},
    {Work::Cut, "scissor cut.mp3", {"scissor_hand_1.png", "scissor_hand_2.png"}, 5, kWorkTime},
    {Work::Spray, "spray.mp3", {"spray_hand_1.png", "spray_hand_2.png"}, 5, kWorkTime},
    {Work::Glitter,
     "magic tool L-hand.mp3",
     {"Phase2_glitter_hand_1.png", "Phase2_glitter_hand_2.png"},
     5,
     kWorkTime},
    {Work::Comb,
     "comb.mp3",
     {"Phase2_combleftcomb_hand_2.png", "Phase2_comblefthand_1.png"},
     5,
     kWorkTime},
    {Work::Trim,
     "hair trimmer.mp3",
     {"Phase2_shawingHalefthand.png", "Phase2_shawingHalefthand1.png"},
     5,
     kWorkTime},
};
constexpr const char* kCombedHairFrames[] = {"Phase2_hairback_1.png", "Phase2_hairback_2.png"};
constexpr unsigned kCombedHairLoops = 3;
constexpr const char* kShavingDustFrames[] = {"Phase2_shawingparticle_2.png",
                                              "Phase2_shawingparticle_1.png"};
constexpr unsigned kShavingDustLoops = 2;

// Which appreciation line follows a tool's work: a random one of 1 to 11, the same played over
// the praise instead of after it (the spray's pair overlaps), none, the seam's (13) or the
// last tool's (12).
enum class Appreciation { Random, RandomOverPraise, None, Seam, Ready };

// The fixed tool order: 1, 2, 3, 4, 7, 6, 5, then 8 (all done). What a tool leaves on the
// customer is the tool's own (tools/).
struct ToolStep {
    int slot;
    Work work;
    // Said as the work ends, before the tailor comes back.
    const char* afterWorkLine;
    Appreciation appreciation;
    // Said as the tool is put away; nullptr: a random praise line, "" nothing.
    const char* praiseLine;
    bool hasBurst;
    Vec2 burst;
    int next;
};
constexpr Vec2 kClothesBurst{476, 449};
constexpr Vec2 kHairBurst{502.920837f, 635.460388f};
constexpr Vec2 kStarBurst{483, 297};
constexpr int kDonePhase = 8;
constexpr ToolStep kToolSteps[] = {
    {1, Work::Measure, nullptr, Appreciation::Random,
     "the measurments are perfect.mp3", true, kClothesBurst, 2},
    {2, Work::Cut, "WOW THIS DRESS IS PERFECT FOR THE CHRISTMAS .mp3",
     Appreciation::None, nullptr, true, kClothesBurst, 3},
    {3, Work::Stitch, nullptr, Appreciation::Seam, "", false, {}, 4},
    {4, Work::Spray, nullptr, Appreciation::RandomOverPraise, nullptr, true,
     kClothesBurst, 7},
    {7, Work::Trim, nullptr, Appreciation::Random,
     "hey the decorative piece looks so nice .mp3", true, kHairBurst, 6},
    {6, Work::Comb, nullptr, Appreciation::Random, nullptr, true,
     kHairBurst, 5},
    {5, Work::Glitter, nullptr, Appreciation::Ready, nullptr, true,
     kStarBurst, kDonePhase},
};
constexpr PhaseSequence<ToolStep> kToolOrder{kToolSteps, 1, kDonePhase};
static_assert(kToolOrder.isChain(), "every tool is used once, and the last leads to the end");
constexpr const char* kSparkleOnTrims = "shineOnChandelier.plist";
constexpr Vec2 kSparkleOnTrimsAt{480, 400};
constexpr int kSparkleOnTrimsZ = 9;

// Voice lines.
constexpr const char* kFirstVocal = "TIME TO MAKE BEAUTIFUL COSTUME.mp3";
constexpr const char* kBeforeFirstTool =
    "LET'S MAKE A NEW DREE FOR YOU BEFORE THE CHRISTMAS PARTY.mp3";
constexpr const char* kBeforeCutting = "time to do the cutting .mp3";
constexpr const char* kPraiseLines[] = {
    "",
    "very good .mp3",
    "wonderful.mp3",
    "this is beautiful .mp3",
    "superb.mp3",
    "marvelous .mp3",
    "it's looking awesome .mp3",
    "hmm that's nice.mp3",
    "hmm that'a a great job .mp3",
    "hey it looks awesome .mp3",
    "great color choice .mp3",
};
// Random_vocal by phase: line = first + (random % choices).
struct PraisePick {
    int phase;
    int first;
    unsigned choices;
};
constexpr PraisePick kPraisePicks[] = {
    {2, 1, 10}, {3, 1, 5}, {4, 1, 9}, {6, 4, 6}, {5, 1, 1},
};
constexpr const char* kAppreciationLines[] = {
    "",
    "THAT'S NICE .mp3",
    "GOOD GOING .mp3",
    "GOOD GOING .mp3",
    "THAT'S SMART .mp3",
    "THAT'S SMART .mp3",
    "SO PRECIOUS .mp3",
    "SO PRECIOUS .mp3",
    "WOW IT LOOKS NICE NOW.mp3",
    "WOW IT LOOKS NICE NOW.mp3",
    "LOOKING MUCH BETTER .mp3",
    "LOOKING MUCH BETTER .mp3",
    "HEY YOU ARE READY .mp3",
    "THAT'S NICE .mp3",
};
constexpr unsigned kRandomAppreciations = 11;
constexpr int kReadyAppreciation = 12;
constexpr int kSeamAppreciation = 13;

// Sounds.
constexpr const char* kEntrySound = kEntryEffectSound;
constexpr const char* kPickSound = kTapButtonSound;
constexpr const char* kAfterWorkSound = "after any activity.mp3";
constexpr const char* kNeedleUp = "needle up.mp3";
constexpr const char* kNeedleDown = "needle down.mp3";
constexpr const char* kNeedleUpImage = "rightHand_2.png";
constexpr const char* kNeedleDownImage = "rightHand_1.png";
constexpr const char* kDoneLine = "WOW YOU LOOK TOO GOOD FOR THE CHRISTMAS .mp3";
constexpr const char* kButtonSound = kOtherButtonSound;
// A tool slot's picture while its tool is awaited.
constexpr const char* kSlotOnPattern = "Phase2_panel_tool%d_on.png";
constexpr const char* kSavedPicture = "Image_Save.png";

}  // namespace dressup
