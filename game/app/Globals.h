#pragma once
#include <cstdint>

#include "engine/base/Geometry.h"

// The process-wide values every screen shares. Plain variables on the game thread, never
// saved: the settings store is the game's only persistence.

extern qm::Size My_ScreenSize;
extern int music;
extern int sfx;
extern int LanguageID;
extern int whichLevel;
extern int SetHair;
extern int SetEyeBall;
extern int SetBeard;
extern int SetEaring;
extern int SetGoggles;
extern float ScalePixels;
extern bool IsScaleWithAnimation;
extern bool isMainScreen;
extern bool isMultiLanguagePopupOpen;

// Device classes of the phone builds. Nothing sets them, so every screen takes its
// 1024 x 768 layout and wide-screen picture variants are never loaded.
extern bool isIphone;
extern bool isIphone5;
extern int I5_Width;
extern int I5_Height;

// Node states every screen reads from plain properties: an item at full opacity can be used,
// a dimmed one cannot, and a node parked far off screen is out of play (hit tests use
// bounding boxes, so nothing can reach it there).
constexpr uint8_t kAvailable = 255;
constexpr uint8_t kDimmed = 150;
inline const qm::Vec2 kParked{10000, 10000};

// Design units: 1.0 at the fixed design size.
float unitX();
float unitY();
float designScale();
// A design point in the current design units.
inline qm::Vec2 design(qm::Vec2 p) { return {p.x * unitX(), p.y * unitY()}; }

// Back to the values at process start (tests start every case from there).
void resetGlobals();

// The makeover choices are cleared when the title screen or the spa level is created.
void clearMakeoverChoices();
