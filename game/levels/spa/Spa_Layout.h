#pragma once
#include <cstdint>

#include "engine/base/Geometry.h"
#include "game/app/AssetNames.h"
#include "game/helpers/RoomScenery.h"
#include "game/levels/spa/ToolTray.h"

// The spa's layout: z-orders, timings and tables, in design units.
namespace spa {

// Level layer and content layer z-orders.
enum Z : int {
    kMaskHiddenZ = -10,
    kEraserZ = -1,
    kSceneryZ = 0,
    kOnFaceZ = 1,
    kFaceBurstZ = 10,  // eyebrow and pimple bursts, on the level layer
    kMaskBeingPaintedZ = 29,
    kPaintingTextureZ = 30,
    kMaskOnFaceZ = 31,
    kDropZ = 48,
    kCucumberOnFaceZ = 49,
    kPanelZ = 50,
    kIndicatorZ = 50,
    kCucumberHeldZ = 50,
    kPageButtonZ = 51,
    kCucumberPickedUpZ = 51,
    kSteamZ = 59,
    kHeldZ = 60,
};

// Timings, in seconds.
constexpr float kOpeningLineDelay = 0.9f;
constexpr float kTouchAfterOpening = 3.0f;
constexpr float kBlinkClosed = 0.4f;
constexpr float kBlinkEvery = 5.0f;
constexpr float kLightsFrame = 1.0f;
constexpr float kPanelEntry = 1.0f;
constexpr float kPanelEntryDelay = 2.0f;
constexpr float kEntrySound = 1.0f;
constexpr float kPageSlide = 0.5f;
constexpr float kPageButtonSettle = 0.2f;
constexpr float kCucumberBackOnPlate = 1.0f;
constexpr float kCucumberOffFaceTime = 1.0f;
constexpr float kFirstHintDelay = 4.0f;
constexpr float kPageHintDelay = 2.5f;
constexpr float kReleaseHintDelay = 0.5f;
constexpr float kBurstDelay = 0.2f;
constexpr float kPraiseDelay = 0.6f;
constexpr float kWashTick = 1.0f;
constexpr float kWashedHandOver = 0.5f;
constexpr float kShowerHandOver = 2.0f;
constexpr float kCucumbersWashedReward = 1.0f;
constexpr float kWashedCucumberWait = 1.0f;
constexpr float kWashedCucumberSlide = 0.7f;
constexpr float kWashedCucumberBackOnPlate = 2.0f;
constexpr float kTowelSoundThrottle = 0.8f;
constexpr float kDarkCircleSoundThrottle = 1.0f;
constexpr float kSteamTime = 1.0f;
constexpr float kBrowsLineDelay = 0.5f;
constexpr float kAllDoneDelay = 2.0f;
constexpr float kNextLevelPulse = 0.2f;
constexpr float kTweezersFrame = 0.1f;
constexpr float kIndicatorPulseStep = 0.3f;
// Water drops: each starts after 0.3 s plus up to 1.2 s, trickles for 2 s and shrinks for 1.5 s.
constexpr float kDropStartMin = 0.3f;
constexpr float kDropStartSpread = 1.2f;
constexpr float kDropTrickleTime = 2.0f;
constexpr float kDropShrinkAfter = 0.5f;
constexpr float kDropShrinkTime = 1.5f;
constexpr float kDropRest = 0.2f;

// Scenery and character.
constexpr float kContentWidth = 0.85f;
constexpr float kBackgroundWidth = 1.2f;
// The room: the salon's wall behind the squeezed content layer, all of it a little wider.
constexpr RoomScenery kRoom{.background = "Ph1_i-pad.png",
                            .backgroundWidth = kBackgroundWidth,
                            .topWidth = kBackgroundWidth,
                            .z = kSceneryZ,
                            .lightFrame = kLightsFrame};
struct CharacterPart {
    qm::Vec2 at;
    int z;
};
// "phase1_Character_1.png" to "_8.png". Part 6 is the closed eyes of the blink; parts 1 and 2
// also go into the dirt snapshot.
constexpr CharacterPart kCharacter[8] = {
    {{514.92f, 517.67f}, 1},  {{511.03f, 386.92f}, 1},  {{514.92f, 517.67f}, 40},
    {{537.94f, 647.46f}, 40}, {{511.03f, 386.92f}, 40}, {{511.03f, 386.92f}, 40},
    {{541.02f, 361.95f}, 50}, {{511.03f, 386.92f}, 0},
};
constexpr int kClosedEyesPart = 5;

// The tool panel: six pages side by side, one screen width apart.
constexpr int kPanelItems = 17;
constexpr int kLastPage = 5;
struct PanelItem {
    int page;
    const char* file;
    qm::Vec2 at;  // before adding page x W, and before the panel-wide shift down
    uint8_t opacity;
};
constexpr PanelItem kPanel[kPanelItems] = {
    {0, "phase1_Panel_mask_1.png", {256.49f, 144.29f}, 255},
    {0, "phase1_Panel_shower.png", {539.08f, 83.41f}, 255},
    {0, "phase1_Panel_towel.png", {794.59f, 127.35f}, 150},
    {1, "phase1_Panel_mask_2.png", {256.49f, 144.29f}, 255},
    {1, "phase1_Panel_shower.png", {539.08f, 83.41f}, 255},
    {1, "phase1_Panel_towel.png", {794.59f, 127.35f}, 150},
    {2, "phase1_Panel_mask_3.png", {256.49f, 144.29f}, 255},
    {2, "phase1_Panel_shower.png", {539.08f, 83.41f}, 255},
    {2, "phase1_Panel_towel.png", {794.59f, 127.35f}, 150},
    {3, "phase1_Panel_twizzer.png", {275.46f, 122.41f}, 255},
    {3, "phase1_Panel_pimpul_remover.png", {531.94f, 123.38f}, 255},
    {3, "phase1_Panel_undereye_remover.png", {778.7f, 121.35f}, 255},
    {4, "phase1_Panel_plate.png", {290.37f, 121.35f}, 255},
    {4, "phase1_Panel_shower.png", {539.08f, 83.41f}, 255},
    {4, "phase1_Panel_towel.png", {794.59f, 127.35f}, 150},
    {5, "phase1_Panel_steam.png", {375.33f, 161.32f}, 255},
    {5, "phase1_Panel_towel.png", {641.86f, 127.35f}, 150},
};
constexpr float kPanelShiftDown = 30;
constexpr int kMaskPots[3] = {0, 3, 6};
constexpr int kPlate = 12;
constexpr int kCucumberPageTowel = 14;
constexpr int kSteamPageTowel = 16;
constexpr int kShowers[4] = {1, 4, 7, 13};
constexpr int kTowels[5] = {2, 5, 8, 14, 16};
// Brushes stand in their pots, cucumbers lie on the plate.
constexpr qm::Vec2 kBrushInPot{50, 20};
constexpr float kCucumberOnPlate = 30;
// Tray items after the 17 panel items: the three brushes, then the two plate cucumbers.
constexpr int kBrushItem = kPanelItems;
constexpr int kCucumberItem = kPanelItems + 3;

constexpr int kPrevTag = 1000;
constexpr int kNextTag = 1001;
constexpr qm::Vec2 kPrevButton{40, 100};
constexpr float kNextButtonFromRight = 40;
constexpr float kCucumberOffFace = 500;

// The one hint of the level: from mask pot 1 to the face.
constexpr qm::Vec2 kHintOnFace{582.85f, 409.86f};
constexpr int kHintForever = -1;
constexpr int kHintMoveSeconds = 2;

// Dirt on the face.
constexpr qm::Vec2 kDust{548.97f, 448.77f};
constexpr qm::Vec2 kDots{580.9f, 443.83f};
constexpr qm::Vec2 kSpots{574.91f, 472.77f};
// The three masks share one place over the face; mask 1's is the face centre of the bursts.
constexpr qm::Vec2 kMask{558.96f, 437.8f};
constexpr qm::Vec2 kPuffiness[2] = {{510.05f, 503.73f}, {654.67f, 510.7f}};
constexpr qm::Vec2 kDarkCircles[2] = {{512.97f, 483.71f}, {656.78f, 507.7f}};
constexpr qm::Vec2 kRightBrow{652.73f, 580.58f};
constexpr qm::Vec2 kLeftBrow{509.89f, 552.61f};
constexpr int kHairs = 12;
constexpr int kRightHairs = 7;
constexpr int kPimples = 5;
constexpr qm::Vec2 kPimpleSpots[kPimples] = {{601.82f, 600.52f},
                                             {516.05f, 428.83f},
                                             {482.01f, 342.98f},
                                             {617.87f, 284.13f},
                                             {692.77f, 450.8f}};

// Indicator pulses: two scale-to steps, as multiples of the design scale.
struct Pulse {
    float base, first, second;
};
constexpr Pulse kPimplePulse{1.0f, 0.5f, 0.6f};
constexpr Pulse kEyebrowPulse{1.0f, 0.6f, 0.7f};
constexpr Pulse kDarkCirclePulse{0.6f, 0.5f, 0.6f};
constexpr float kDarkCircleIndicatorBelow = 20;

// In hair order: right hairs 1-7, then left hairs 1-5.
constexpr qm::Vec2 kPluckPoints[kHairs] = {
    {616.73f, 579.61f}, {635.7f, 591.52f},  {657.75f, 591.52f},  {633.76f, 566.64f},
    {652.73f, 574.58f}, {677.69f, 571.58f}, {682.72f, 582.61f},  {542.97f, 568.58f},
    {512.97f, 574.58f}, {524.97f, 548.64f}, {502.92f, 546.61f}, {479.09f, 533.64f}};
// The square around a pluck point: corner 10 units below and left, side 20 in design scale.
constexpr float kPluckHalf = 10;
constexpr float kPluckSide = 20;
constexpr qm::Vec2 kRightBrowDone{654.67f, 580.58f};
constexpr qm::Vec2 kLeftBrowDone{502.92f, 557.64f};
constexpr uint32_t kHurtChance = 4;

constexpr uint8_t kDarkCircleRub = 5;
constexpr uint8_t kDarkCircleGone = 49;

constexpr int kDrops = 17;
constexpr qm::Vec2 kDropStarts[kDrops] = {
    {631.81f, 610.49f}, {531.94f, 592.58f}, {574.91f, 550.67f}, {606.84f, 494.73f},
    {622.9f, 429.8f},   {568.91f, 463.77f}, {519.94f, 434.83f}, {449.09f, 428.83f},
    {436.12f, 480.79f}, {435.15f, 355.95f}, {518.0f, 354.01f},  {490.11f, 300.1f},
    {562.91f, 292.07f}, {623.87f, 263.13f}, {667.8f, 340.96f},  {695.69f, 417.88f},
    {676.72f, 478.76f}};
constexpr float kDropTrickle = 10;

// Lower-left corners of the mask checkpoints, 5 x 5 design units each.
constexpr int kCheckpoints = 51;
constexpr qm::Vec2 kCheckpointCorners[kCheckpoints] = {
    {674.78f, 598.58f}, {648.67f, 611.55f}, {619.82f, 618.52f}, {586.9f, 616.49f},
    {552.86f, 613.49f}, {532.91f, 597.52f}, {549.94f, 577.58f}, {573.93f, 591.52f},
    {605.87f, 584.55f}, {588.85f, 559.58f}, {579.93f, 531.7f},  {603.76f, 507.7f},
    {589.82f, 482.74f}, {623.87f, 473.74f}, {638.78f, 440.83f}, {614.79f, 432.8f},
    {594.85f, 456.8f},  {656.78f, 469.77f}, {691.64f, 479.74f}, {673.8f, 441.8f},
    {701.69f, 446.82f}, {694.72f, 410.83f}, {695.69f, 372.98f}, {679.8f, 339.01f},
    {666.83f, 315.01f}, {636.84f, 314.04f}, {656.78f, 285.1f},  {633.76f, 259.16f},
    {593.87f, 257.13f}, {610.9f, 288.1f},   {577.99f, 323.04f}, {571.99f, 292.07f},
    {541.02f, 271.08f}, {490.11f, 289.07f}, {524.0f, 304.07f},  {541.99f, 339.01f},
    {453.15f, 319.07f}, {491.09f, 335.04f}, {519.94f, 372.98f}, {438.07f, 355.95f},
    {425.1f, 393.89f},  {474.06f, 367.95f}, {465.15f, 408.89f}, {501.95f, 404.91f},
    {544.91f, 415.86f}, {548.97f, 449.82f}, {508.92f, 443.83f}, {472.12f, 450.8f},
    {435.15f, 438.8f},  {439.04f, 472.77f}, {437.1f, 519.7f}};
constexpr float kCheckpointSide = 5;
constexpr float kEraserScale = 2;
constexpr float kTowelScale = 4;

// Held tools, in creation order.
struct HeldPicture {
    const char* file;
    qm::Vec2 anchor;  // the part of the picture under the finger
    int z;
};
constexpr HeldPicture kBrushes[3] = {{"phase1_Use_brush_1.png", {0.1f, 0}, kHeldZ},
                                     {"phase1_Use_brush_2.png", {0.9f, 0}, kHeldZ},
                                     {"phase1_Use_brush_3.png", {0.1f, 0}, kHeldZ}};
constexpr HeldPicture kShower{"phase1_Use_shower.png", {0.4f, 0.8f}, kHeldZ};
constexpr HeldPicture kShowerHitBox{"DummyForShower.png", {0.5f, 1}, kHeldZ};
constexpr float kShowerHitBoxRotation = -35;
constexpr HeldPicture kTowel{"phase1_Use_towel.png", {0.5f, 0.1f}, kHeldZ};
constexpr HeldPicture kTweezers{"phase1_Use_twizzer_1.png", {0.8f, 0}, kHeldZ};
constexpr HeldPicture kPimpleRemover{"phase1_Use_pimpul_remover.png", {0.9f, 0}, kHeldZ};
constexpr HeldPicture kUnderEyeRemover{"phase1_Use_EyeBlakege_Remove.png", {0.9f, 0}, kHeldZ};
constexpr HeldPicture kCucumber{"phase1_Use_cucumber.png", {0.5f, 0.5f}, kCucumberHeldZ};
constexpr HeldPicture kSteamer{"phase1_Use_steamer.png", {0.5f, 0.2f}, kHeldZ};

// Where the water leaves the shower, relative to the finger.
constexpr qm::Vec2 kSpray{60, 150};
constexpr uint8_t kWashStep = 2;
constexpr uint8_t kWashedOff = 5;
// The towel's wiping area, relative to the finger.
constexpr qm::Vec2 kTowelWipe{0, 120};
constexpr float kCucumberWashedOff = 500;
constexpr float kCucumberPickedUp = 70;

// Eye rectangles A and B (lower left corners; 200 x 100 in design scale) and where a cucumber
// rests on each.
constexpr qm::Vec2 kEyes[2] = {{565.7f, 476.67f}, {415.89f, 454.7f}};
constexpr qm::Size kEyeSize{200, 100};
constexpr qm::Vec2 kCucumberRests[2] = {{665.7f, 522.67f}, {515.89f, 500.7f}};

// The level's tools, in the order the tray holds them.
enum ToolIndex : int {
    kBrush1Tool,
    kBrush2Tool,
    kBrush3Tool,
    kMask1ShowerTool,
    kMask2ShowerTool,
    kMask3ShowerTool,
    kCucumberShowerTool,
    kMask1TowelTool,
    kMask2TowelTool,
    kMask3TowelTool,
    kCucumberTowelTool,
    kSteamTowelTool,
    kTweezersTool,
    kPimpleRemoverTool,
    kUnderEyeRemoverTool,
    kCucumber1Tool,
    kCucumber2Tool,
    kSteamerTool,
};

// The tool numbers the level has always used: the panel item, 90 and 91 for the cucumbers,
// 100 for none.
constexpr int kCucumber1 = 90;
constexpr int kCucumber2 = 91;
constexpr int kNoTool = 100;

constexpr const char* kTapSound = kTapButtonSound;
constexpr const char* kPageSound = kOtherButtonSound;

// Numbered pictures: the character's eight parts, the three brushes in their pots, the eyes'
// puffiness and dark circles, and the hairs of the right and the left eyebrow.
constexpr const char* kCharacterPartPattern = "phase1_Character_%d.png";
constexpr const char* kPanelBrushPattern = "phase1_Panel_brush_%d.png";
constexpr const char* kPuffinessPattern = "phase1_Mask_Round_%d.png";
constexpr const char* kDarkCirclePattern = "phase1_Mask_Under_%d.png";
constexpr const char* kRightHairPattern = "phase1_Mask_right_%d.png";
constexpr const char* kLeftHairPattern = "phase1_Mask_left_%d.png";
constexpr const char* kShowerLoop = "shower.mp3";
constexpr qm::Vec2 kFinger{0, 0};
constexpr qm::Vec2 kHeldCucumber{0, 80};
constexpr qm::Vec2 kCucumberDropPoint{0, 40};
constexpr qm::Vec2 kSteam{0, 100};
constexpr qm::Rect kAtItem{};
// The plate cucumber is picked up in this rectangle around it.
constexpr qm::Rect kCucumberGrip{-25, -50, 70, 150};

// Every way to take a tool, in the order the finger finds them: panel items, the brushes in the
// pots, the cucumbers on the plate (the first one under the finger).
constexpr TrayRow kTray[] = {
    {1, 1, kMask1ShowerTool, kSpray, kFinger, kTapSound, kShowerLoop, true, kAtItem},
    {2, 2, kMask1TowelTool, kTowelWipe, kFinger, kTapSound, nullptr, true, kAtItem},
    {4, 4, kMask2ShowerTool, kSpray, kFinger, kTapSound, kShowerLoop, true, kAtItem},
    {5, 5, kMask2TowelTool, kTowelWipe, kFinger, kTapSound, nullptr, true, kAtItem},
    {7, 7, kMask3ShowerTool, kSpray, kFinger, kTapSound, kShowerLoop, true, kAtItem},
    {8, 8, kMask3TowelTool, kTowelWipe, kFinger, kTapSound, nullptr, true, kAtItem},
    {9, 9, kTweezersTool, {-170, 40}, kFinger, kTapSound, nullptr, true, kAtItem},
    {10, 10, kPimpleRemoverTool, {-175, 105}, kFinger, kTapSound, nullptr, true, kAtItem},
    {11, 11, kUnderEyeRemoverTool, {-125, 170}, kFinger, kTapSound, nullptr, true, kAtItem},
    {13, 13, kCucumberShowerTool, kSpray, kFinger, kTapSound, kShowerLoop, true, kAtItem},
    {14, 14, kCucumberTowelTool, kTowelWipe, kFinger, kTapSound, nullptr, true, kAtItem},
    {15, 15, kSteamerTool, kSteam, kFinger, kTapSound, nullptr, false, kAtItem},
    {16, 16, kSteamTowelTool, kTowelWipe, kFinger, kTapSound, nullptr, true, kAtItem},
    {0, kBrushItem, kBrush1Tool, kFinger, kFinger, kTapSound, nullptr, true, kAtItem},
    {3, kBrushItem + 1, kBrush2Tool, kFinger, kFinger, kTapSound, nullptr, true, kAtItem},
    {6, kBrushItem + 2, kBrush3Tool, kFinger, kFinger, kTapSound, nullptr, true, kAtItem},
    {kCucumber1, kCucumberItem, kCucumber1Tool, kCucumberDropPoint, kHeldCucumber, kTapSound,
     nullptr, true, kCucumberGrip},
    {kCucumber2, kCucumberItem + 1, kCucumber2Tool, kCucumberDropPoint, kHeldCucumber, kTapSound,
     nullptr, true, kCucumberGrip},
};

}  // namespace spa
