/*
 * Flips the music and effects globals and passes the matching volume to the audio service; a
 * global holding anything but 1 flips to 1.
 */
#include "game/ui/SoundSwitches.h"

#include "engine/services/Audio.h"
#include "game/app/Globals.h"

void toggleMusic() {
    music = music == 1 ? 0 : 1;
    qm::Audio::instance().setMusicVolume(music == 1 ? 1.0f : 0.0f);
}

void toggleEffects() {
    sfx = sfx == 1 ? 0 : 1;
    qm::Audio::instance().setEffectsVolume(sfx == 1 ? 1.0f : 0.0f);
}

const char* effectsSwitchImage() {
    return sfx == 1 ? "Setting_sound-on_SFX.png" : "Setting_sound-off_SFX.png";
}
