#pragma once

// The music and effects switches of the title and the settings panel: each flips its global
// (1 on, 0 off) and sets the matching volume. The buttons' pictures are the screen's own.
void toggleMusic();
void toggleEffects();

// The effects button's picture, shared by both screens.
const char* effectsSwitchImage();
