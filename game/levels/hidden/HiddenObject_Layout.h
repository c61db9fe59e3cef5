#pragma once
#include "engine/base/Geometry.h"
#include "game/helpers/RoomScenery.h"
#include "game/app/AssetNames.h"
#include "game/app/Globals.h"
#include "game/helpers/LayoutTable.h"
#include "game/levels/hidden/FoundList.h"

// The hidden-object level's numbers: where everything stands (design points), what draws over
// what, and when things happen. The code reads them from here only.
namespace hidden {

// Draw order on the level layer. Equal values draw in the order the nodes are made.
enum Z : int {
    kRoomZ = 0,
    kDustZ = 1,
    kBroomZ = 1,
    kPanelZ = 2,
    kObjectZ = 3,
    kPanelLightZ = 3,
    kClockZ = 4,
    kTailorZ = 5,
    kHeldBroomZ = 6,
    kSweepingDustZ = 9,
    kSweepTargetZ = 11,
    kSweepingBroomZ = 30,
    kParticlesZ = 1000,
    kSettingPanelZ = 1000,
    kTimeOutPopupZ = 1001,
    kHintZ = 10000,
    kTaskPopupZ = 10000,
    kSnowZ = 100000,
};
// Inside a popup, and the tick on its panel icon.
enum PopupZ : int { kBackdropZ = 1, kBoardZ = 2, kTextZ = 3, kButtonZ = 5 };
constexpr int kTickZ = 4;

// ---- Scenery. The lights and the upper background are stretched 1.15 wide.
constexpr float kRoomWidth = 1.15f;
constexpr float kLightFrame = 1.0f;
constexpr RoomScenery kRoom{.background = "Hidden_Bg.png",
                            .backgroundWidth = 1,
                            .topWidth = kRoomWidth,
                            .z = kRoomZ,
                            .lightFrame = kLightFrame};

// ---- The tailor slides in from the right.
constexpr qm::Vec2 kTailorStart{800, -100};
constexpr qm::Vec2 kTailorMid{190, -50};
constexpr qm::Vec2 kTailorHome{130, 0};
constexpr float kTailorSlide = 0.5f;
constexpr float kTailorSettle = 0.3f;
constexpr float kTailorWidth = 0.85f;

// ---- The hidden objects, tested in this order, and their panel.
constexpr int kObjects = 7;
constexpr qm::Vec2 kObjectPlaces[kObjects] = {
    {44.747307f, 205.253952f}, {154.670044f, 224.222931f}, {762.64978f, 476.737183f},
    {133.593414f, 615.518677f}, {333.335022f, 318.013947f}, {332.200134f, 579.607361f},
    {77, 447},
};
constexpr FoundListArt kObjectArt{"Phase3_panelUse%d.png", "Phase3_panel_tool%d_off.png",
                                  "Phase3_panel_tool%d_on.png", "Phase3_yes.png"};
// The vanishing object: it disappears at once instead of spinning away.
constexpr int kVanishingObject = 7;
constexpr qm::Vec2 kFirstIcon{100, 95};
constexpr qm::Vec2 kIconStep{0, 90};
// The first hint blinks at the second object, 50 right of and 50 below it.
constexpr qm::Vec2 kFirstHint{204.670044f, 174.222931f};
constexpr float kFirstHintDelay = 9.5f;

// ---- Dust, broom, panel and clock, in the order they are made.
enum class Play {
    Decoration,
    Dust,
    Broom,
    ObjectsPanel,
    PanelLight,
    ClockFace,
    ClockHand,
    SweepTarget,
    SweepingDust,
};
constexpr qm::Vec2 kCentred{0.5f, 0.5f};
constexpr qm::Vec2 kBroomHome{278.373657f, 440.825836f};
constexpr qm::Vec2 kPanelOffScreen{1500, 400};
// Stretched by the design units.
constexpr LayoutRow<Play> kFloorRows[] = {
    {"Phase3_dust.png", {553.018372f, 316.06839f}, Play::Dust, kCentred, kDustZ},
    {"Phase3_dust_cleaner.png", kBroomHome, Play::Broom, kCentred, kBroomZ},
    {"Phase3_panel.png", kPanelOffScreen, Play::ObjectsPanel, kCentred, kPanelZ},
};
// Scaled by the design scale.
constexpr LayoutRow<Play> kClockRows[] = {
    {"phase3_light.png", {763, 634}, Play::PanelLight, kCentred, kPanelLightZ},
    {"Phase3_clock.png", {755, 700}, Play::ClockFace, kCentred, kClockZ},
};
// Stretched; the hand turns about its foot, the sweeping dust is 1.3 times as large.
constexpr LayoutRow<Play> kSweepRows[] = {
    {"Phase3_clock_1.png", {753, 706}, Play::ClockHand, {0.5f, 0}, kClockZ},
    {"Indication.png", {520, 515}, Play::SweepTarget, kCentred, kSweepTargetZ},
    {"phase3_dust_1.png", {530, 179}, Play::SweepingDust, kCentred, kSweepingDustZ},
};
// The guiding hand starts 20 left of the broom.
constexpr qm::Vec2 kBroomHintStart{258.373657f, 440.825836f};
constexpr qm::Vec2 kPanelShown{889, 350};
constexpr qm::Vec2 kPanelGone{1000000, 446};
constexpr qm::Vec2 kSweepTargetGone{4444444, 0};
constexpr float kSweepTargetSmall = 0.3f;
constexpr float kSweepTargetLarge = 0.5f;
constexpr float kSweepTargetBeat = 0.5f;
constexpr float kSweepTargetRest = 0.01f;
constexpr float kSweepingDustSize = 1.3f;
constexpr const char* kSweepingDustFrames[] = {"phase3_dust_2.png", "phase3_dust_1.png"};
constexpr float kSweepingDustFrame = 0.5f;
// The tailor's hands go out of sight while the working hand sweeps.
constexpr qm::Vec2 kHandsAway{1100000, 0};
// The eyes look up again after sweeping.
constexpr qm::Vec2 kLeftEyeballUp{494, 607};
constexpr qm::Vec2 kRightEyeballUp{530, 608.5f};
constexpr qm::Vec2 kScreenCentre{512, 384};

// ---- Popups: plain layers that slide in and out.
constexpr qm::Vec2 kTaskPopupStart{-15, 5000};
constexpr qm::Vec2 kPopupShown{-15, 0};
constexpr qm::Vec2 kTaskPopupGone{-15, 40000};
constexpr qm::Vec2 kTimeOutPopupStart{-15, -8000};
constexpr qm::Vec2 kBackdrop{530, 386};
constexpr qm::Vec2 kBoard{534, 386};
constexpr const char* kBackdropFile = "level1_black-image.png";
constexpr const char* kBoardFile = "level1_black-image.pngpop_up_board.png";
constexpr const char* kPopupFont = "Big_Bottom_Typeface_Normal.ttf";

struct PopupText {
    const char* text;
    bool localised;  // text is the key of a localised text
    qm::Vec2 at;
    float size;
    qm::Color3B colour;
    float fitWidth;  // 0: the text keeps its size
};
constexpr qm::Color3B kRed{255, 0, 0};
constexpr qm::Color3B kBlack{0, 0, 0};
constexpr PopupText kTaskTexts[] = {
    {"Fix", true, {534, 480}, 27, kRed, 400},
    {"Objects to find", true, {500, 400}, 28, kBlack, 300},
    {":", false, {660, 400}, 30, kBlack, 0},
    {"7", false, {680, 400}, 30, kBlack, 0},
    {"Level time", true, {470, 330}, 30, kBlack, 400},
    {":", false, {590, 330}, 30, kBlack, 0},
    {"60", false, {630, 330}, 30, kBlack, 0},
    {"seconds", true, {700, 325}, 15, kBlack, 100},
};
constexpr PopupText kTimeOutText{"failed", true, {534, 480}, 40, kRed, 400};

// Button 1 is never seen; 2 leads to the level selection, 3 starts the level again.
constexpr const char* kButtonPattern = "level1_%ds.png";
constexpr int kUnseenButton = 1;
constexpr int kLevelSelectionButton = 2;
constexpr int kRetryButton = 3;
constexpr qm::Vec2 kButtonPlaces[] = {{-1000000, 290}, {450, 290}, {600, 290}};

// ---- Timeline from entry.
constexpr float kTaskPopupWait = 4.0f;
constexpr float kTaskPopupMove = 1.0f;
constexpr float kTaskPopupShown = 3.0f;
constexpr float kPopupSoundFirst = 5.0f;
constexpr float kPopupSoundAgain = 3.0f;
constexpr float kOpeningLine = 1.2f;
constexpr float kPanelShow = 8.4f;
constexpr float kBackKeyDelay = 1.5f;
constexpr float kSceneFade = 1.0f;
constexpr float kButtonSquash = 0.2f;

// ---- Search and clock, from panelShow.
constexpr float kTimeLimit = 60.0f;
constexpr float kWarningAt = 45.0f;
constexpr float kClockPulse = 1.05f;
constexpr float kClockPulseHalf = 1.0f;
constexpr float kWarningPulse = 1.1f;
constexpr float kWarningPulseHalf = 0.5f;
constexpr float kEntrySoundFirst = 0.5f;
constexpr float kEntrySoundAgain = 1.2f;
constexpr float kEntrySoundLength = 1.0f;
constexpr float kPanelEntry = 0.5f;
constexpr float kPanelEntryDelay = 0.5f;
constexpr float kIconEntryDelay = 1.0f;
constexpr float kIconEntryBase = 0.5f;
// Icon k slides in over kIconEntryBase + kIconEntryStep x (8 - k): icon 7 first.
constexpr float kIconEntryStep = 0.2f;
constexpr float kTouchOnAfterPanel = 1.2f;
constexpr float kTimeOutPopupRise = 1.0f;
constexpr float kTimeOutPopupSound = 0.7f;

// ---- A find.
constexpr float kSparkleDelay = 0.002f;
constexpr float kFoundFollowUp = 0.02f;
// The tailor is made happy once within this time, and a praise is picked once.
constexpr float kHappyFor = 1.5f;
constexpr float kPraiseShutFor = 1.5f;
// Objects 1-6 float up spinning and shrink to nothing.
constexpr float kSpinGrow = 0.6f;
constexpr float kSpinRise = 0.9f;
constexpr float kSpinRiseBy = 50;
constexpr float kSpinTurn = 45;
constexpr float kSpinTurnTime = 0.1f;
constexpr unsigned kSpinTurns = 15;
constexpr float kSpinPause = 0.1f;
constexpr float kSpinLeave = 0.5f;
constexpr float kSpinShrink = 0.3f;

// The praise for a random value 0-13; null where no line plays.
constexpr const char* kPraiseLines[14] = {
    "VERY GOOD .mp3", nullptr, "THAT'S NCIE .mp3", nullptr, "SO QUICK .mp3", "LOVELY .mp3",
    nullptr, "HMM YOU FOUND IT .mp3", nullptr, "GOOD JOB .mp3", nullptr, "FANTASTIC .mp3",
    nullptr, "KEEP IT UP .mp3",
};

// ---- Sweeping.
constexpr float kBroomPulse = 1.1f;
constexpr float kBroomPulseHalf = 0.5f;
constexpr float kHintDelay = 0.1f;
constexpr int kHintRepeat = -1;
constexpr int kHintMove = 2;
constexpr float kPanelLeave = 0.5f;
constexpr float kSweepLineAfter = 3.5f;
constexpr float kCompleteAfterSweep = 3.6f;
constexpr float kSweepBurstDelay = 3.0f;
constexpr float kCompleteBurstDelay = 1.0f;
constexpr float kNextArrowPulse = 0.2f;
constexpr float kNextArrowPause = 0;

// ---- Sounds and lines.
constexpr const char* kOpeningLineFile = "TIME TO FIND THE HIDDEN OBJECTS BEFORE THE CHRISTMAS.mp3";
constexpr const char* kPopupSound = "open window pop up.mp3";
constexpr const char* kButtonSound = kOtherButtonSound;
constexpr const char* kEntrySound = kEntryEffectSound;
constexpr const char* kBroomPickSound = kTapButtonSound;
constexpr const char* kFoundSound = "object tap sparkle.mp3";
constexpr const char* kHappySound = "after any activity.mp3";
constexpr const char* kAllFoundLine = "GREAT YOU FOUND ALL THE RELATED THINGS OF THE CHRISTMAS .mp3";
constexpr const char* kSweepLine = "TIME TO SWIP THE FLOOR .mp3";
constexpr const char* kBroomSound = "broom1.m4a";
constexpr const char* kTickSound = "Time clock.mp3";
constexpr const char* kCompleteLine = "VERY GOOD .mp3";

}  // namespace hidden
