/*
 * Defines the globals the screens share and the scale factors derived from My_ScreenSize.
 */
#include "game/app/Globals.h"

qm::Size My_ScreenSize;
int music = 1;
int sfx = 1;
// Placeholder until resolveLanguage() runs at launch.
int LanguageID = 10;
int whichLevel = 0;
int SetHair = 0;
int SetEyeBall = 0;
int SetBeard = 0;
int SetEaring = 0;
int SetGoggles = 0;
float ScalePixels = 100.0f;
bool IsScaleWithAnimation = false;
bool isMainScreen = false;
bool isMultiLanguagePopupOpen = false;

bool isIphone = false;
bool isIphone5 = false;
int I5_Width = 0;
int I5_Height = 0;

// The long side is measured against 1024 and the short one against 768, in either orientation:
// 2048 x 768 gives unitX 2, unitY 1 and designScale 1.5.
float unitX() {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return w / (w < h ? 768.0f : 1024.0f);
}

float unitY() {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return h / (w > h ? 768.0f : 1024.0f);
}

float designScale() { return (unitX() + unitY()) / 2; }

void clearMakeoverChoices() {
    SetHair = SetEyeBall = SetBeard = SetEaring = SetGoggles = 0;
}

// Repeats the initial values above, so a changed default must be changed in both places.
void resetGlobals() {
    My_ScreenSize = {};
    music = 1;
    sfx = 1;
    LanguageID = 10;
    whichLevel = 0;
    clearMakeoverChoices();
    ScalePixels = 100.0f;
    IsScaleWithAnimation = false;
    isMainScreen = false;
    isMultiLanguagePopupOpen = false;
}
