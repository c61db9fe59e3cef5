#pragma once
#include <cstdint>

#include "engine/base/Geometry.h"
#include "game/helpers/RoomScenery.h"
#include "game/app/AssetNames.h"
#include "game/helpers/LayoutTable.h"
#include "game/levels/makeover/ItemPicker.h"

// The makeover's numbers: z-orders, timings, the scenery and character rows and the five item
// categories, all in design units.
namespace makeup {

enum Z : int {
    kSceneryZ = 0,
    kCharacterLayerZ = 1,
    kBottomBarZ = 5,
    kListPanelZ = 6,
    kListsZ = 7,
    kCategoryButtonsZ = 9,
    kArrowsZ = 10,
    kHintZ = 50,
    kFlyingCopyZ = 50,
    kParticlesZ = 100,
    kSettingPanelZ = 1000,
    kSnowZ = 100000,
};

// Timings in seconds.
constexpr float kActionTime = 0.5f;  // a flying copy's trip, and when its part changes
constexpr float kStartingVocalDelay = 1.0f;
constexpr float kTouchOnAfterVocal = 1.1f;
constexpr float kTouchOnAfterSwitch = 1.1f;
constexpr float kBackKeyDelay = 1.5f;
constexpr float kLightFrame = 1.0f;
constexpr float kPictureRegrow = 0.3f;
constexpr float kSparkleSound = 2.0f;
constexpr float kPraiseDelay = 0.5f;
constexpr float kPraiseWindow = 3.0f;  // one praise line within it
constexpr float kLeveldoneDelay = 1.0f;
constexpr float kCompletionBurstDelay = 0.1f;
constexpr float kNextLevelPulse = 0.2f;
constexpr float kNextLevelPause = 0.0f;
// panelEntryEffect
constexpr float kPanelEntryDuration = 0.5f;
constexpr float kListPanelEntryDelay = 3.0f;
constexpr float kButtonEntryDelay = 2.0f;
constexpr float kPictureEntryDelay = 3.5f;
constexpr float kEntryStagger = 0.2f;
constexpr float kEntrySoundAfterButtons = 2.0f;
constexpr float kEntrySoundAfterPictures = 3.5f;
constexpr float kEntrySoundLength = 1.0f;

// The eyeballs follow the finger by this share of the way.
constexpr float kEyeFollow = 0.009f;
// The character layer is squeezed to this width.
constexpr float kCharacterWidth = 0.85f;
// The lights and the upper background are stretched wide so that they still reach the edges.
constexpr float kTopStretch = 1.15f;

constexpr qm::Vec2 kCompletionBurstAt{512, 384};

constexpr RoomScenery kRoom{.background = "Ph1_i-pad.png",
                            .backgroundWidth = 1,
                            .topWidth = kTopStretch,
                            .z = kSceneryZ,
                            .lightFrame = kLightFrame};

// The character's parts in order of addition. Stretched parts take the design units on each
// axis, the others the design scale.
enum class Part {
    Shadow, Body, EyeWhites, LeftEye, RightEye, Earring, HairBase, Hair, Beard, Goggles
};
struct PartRow {
    Part part;
    const char* file;
    qm::Vec2 at;
    int z;
    bool stretched;
};
constexpr PartRow kCharacter[] = {
    {Part::Shadow, "makeup_character_Shadow.png", {511.03f, 386.92f}, -1, true},
    {Part::Body, "makeup_character.png", {511.03f, 386.92f}, 3, true},
    {Part::EyeWhites, "makeup_character_eye_white.png", {511.03f, 386.92f}, 1, true},
    {Part::LeftEye, "makeup_default_eyeball_L.png", {520, 478}, 2, true},
    {Part::RightEye, "makeup_default_eyeball_R.png", {660, 496}, 2, true},
    {Part::Earring, "makeup_earring1.png", {393.160217f, 379.946808f}, 4, false},
    {Part::HairBase, "phase1_Character_%d.png", {514.92f, 517.67f}, 0, false},
    {Part::Hair, "makeup_default_hair.png", {514.918274f, 522.700439f}, 4, true},
    {Part::Beard, "makeup_default_beard.png", {561.935425f, 313.069031f}, 3, true},
    {Part::Goggles, "makeup_goggle1.png", {542.966431f, 488.73465f}, 3, true},
};
constexpr int kPartCount = int(sizeof kCharacter / sizeof kCharacter[0]);
constexpr int kHairBaseNumber = 1;

constexpr const char* kDefaultLeftEye = "makeup_default_eyeball_L.png";
constexpr const char* kDefaultRightEye = "makeup_default_eyeball_R.png";
constexpr const char* kDefaultHair = "makeup_default_hair.png";
constexpr const char* kDefaultBeard = "makeup_default_beard.png";

// The panels around the lists.
constexpr const char* kBottomBar = "phase1_Panel_panel.png";
constexpr qm::Vec2 kBottomBarAt{512, 0};
constexpr qm::Vec2 kBottomBarAnchor{0.5f, 0};
constexpr const char* kListPanel = "makeup_panel2.png";
constexpr qm::Vec2 kListPanelAt{115, 468};

// The category numbers, as the lists and the choice globals use them.
enum Category : int { kHair = 1, kEyeColour, kBeard, kEarring, kGoggles };
constexpr int kCategoryCount = 5;
constexpr const char* kCategoryNames[kCategoryCount] = {"hair", "eye colour", "beard", "earring",
                                                        "goggles"};

// The bar buttons stand 30 below their design places (133, 139), (383, 125), ... Scrolled, the
// hair list goes 5 further up than one picture's step.
constexpr PickerCategory kCategories[kCategoryCount] = {
    {"makeup_panel_hair.png", {133, 109}, 6, "makeup_thumb_hair%d.png", 1, 780, {30, 90}},
    {"makeup_panel_eyeball.png", {383, 95}, 7, "makeup_thumb_eyeball%d.png", 2, 870, {}},
    {"makeup_panel_beard.png", {555, 100}, 7, "makeup_thumb_beard%d.png", 2, 870, {}},
    {"makeup_panel_earring.png", {741, 100}, 7, "makeup_thumb_earring%d.png", 2, 870, {}},
    {"makeup_panel_goggle.png", {899, 98}, 10, "makeup_thumb_goggle%d.png", 5, 1155, {}},
};

constexpr PickerLayout kPicker{
    /*upArrow*/ {"makeup_up.png", {113, 742}},
    /*downArrow*/ {"makeup_down.png", {113, 190}},
    /*listAt*/ {111, 680},
    /*startAt*/ {111, -10000},
    /*hiddenAt*/ {111, -1000},
    /*itemStep*/ 95,
    /*shown*/ 5,
    /*firstSlot*/ {111, 677},
    /*listZ*/ kListsZ,
    /*buttonZ*/ kCategoryButtonsZ,
    /*arrowZ*/ kArrowsZ,
    /*pulseScale*/ 1.1f,
    /*pulseTime*/ 0.6f,
};

// What a choice does to the character, per category in category order. The eye colour has a
// second copy and a second part, the right eye.
struct ChoiceRow {
    Part target;
    const char* copyFrom;   // the flying copy's first image
    const char* itemImage;  // formed with the item number
    Part target2;
    const char* copyFrom2;  // nullptr: one copy
    const char* itemImage2;
    qm::Vec2 particleAt;
    const char* sparkle;
    // A part hidden while nothing is worn shows when its copy arrives.
    bool showOnArrival;
};
// The eye colour plays the file named for glares and the goggles the one named for eye colour:
// the files were named the other way round.
constexpr ChoiceRow kChoices[kCategoryCount] = {
    {Part::Hair, "makeup_default_hair.png", "makeup_hair%d.png", Part::Hair, nullptr, nullptr,
     {560, 640}, "1. sparkle for hair.mp3", false},
    {Part::LeftEye, "makeup_eyeball1_L.png", "makeup_eyeball%d_L.png", Part::RightEye,
     "makeup_eyeball1_R.png", "makeup_eyeball%d_R.png", {612, 500}, "5. sparkle for glares.mp3",
     false},
    {Part::Beard, "makeup_beard1.png", "makeup_beard%d.png", Part::Beard, nullptr, nullptr,
     {650, 285}, "3. sparkle for mustache.mp3", false},
    {Part::Earring, "makeup_earring1.png", "makeup_earring%d.png", Part::Earring, nullptr,
     nullptr, {413, 392}, "4. sparkle for earring.mp3", true},
    {Part::Goggles, "makeup_goggle1.png", "makeup_goggle%d.png", Part::Goggles, nullptr, nullptr,
     {635, 510}, "2. sparkle for eye color.mp3", true},
};

// The voice's gate that lets one praise line through within kPraiseWindow.
constexpr const char* kPraiseGate = "praise";

// The praise lines, drawn at random.
constexpr const char* kPraise[] = {
    "FANTASTIC .mp3",
    "GOOD 1 .mp3",
    "HM LOVELY CHOICE .mp3",
    "LOVING IT.mp3",
    "SO SMART .mp3",
    "THAT'S SO FUNKY .mp3",
    "SUPER COOL .mp3",
    "VERY NICE .mp3",
    "VERY STYLISH .mp3",
    "WONDEFUL.mp3",
    "AMAZING .mp3",
    "THAT'S SMART .mp3",
    "WOW .mp3",
};
constexpr uint32_t kPraiseCount = uint32_t(sizeof kPraise / sizeof kPraise[0]);

constexpr const char* kStartingVocal = "YOU NEED TO HAVE MAKE OVER BEFORE THE CHRISTMAS.mp3";
constexpr const char* kDoneVocal = "YOU GOING TO ROCK THIS CHRISTMAS .mp3";
constexpr const char* kTapSound = kTapButtonSound;
constexpr const char* kArrowSound = kOtherButtonSound;
constexpr const char* kEntrySound = kEntryEffectSound;

}  // namespace makeup
