#pragma once
#include <string>

// Names of the pack that every screen shares, and the one way numbered names are formed.

// The sounds of a tap: on a tool or item, on any other button, and of a picture entering.
constexpr const char* kTapButtonSound = "tap button.mp3";
constexpr const char* kOtherButtonSound = "Other button.mp3";
constexpr const char* kEntryEffectSound = "entry effect.mp3";

// An asset name formed from a printf pattern with one number:
// numberedName("phase1_Character_%d.png", 2) is "phase1_Character_2.png".
std::string numberedName(const char* pattern, int number);
