/*
 * Forwards the engine's sound calls to the page's functions and keeps no state of its own. Music
 * and effects share one id space there, with 0 reserved for the music, so the effect calls that
 * take an id turn 0 away.
 */
#include "platform/web/WebAudio.h"

// The page side, in audio.js. Id 0 is the music.
extern "C" {
void qm_audio_play(unsigned id, const char* path, int loop);
void qm_audio_stop(unsigned id);
void qm_audio_stop_effects();
void qm_audio_pause(unsigned id);
void qm_audio_resume(unsigned id);
void qm_audio_pause_effects();
void qm_audio_resume_effects();
void qm_audio_volume(int music, float volume);
}

namespace qm::web {

namespace {
constexpr unsigned kMusic = 0;
}

void WebAudioBackend::playMusic(std::string_view, const std::string& path, SoundRepeat repeat) {
    // Stopped before the path is looked at, so an empty path leaves silence instead of the old
    // track.
    qm_audio_stop(kMusic);
    if (!path.empty()) qm_audio_play(kMusic, path.c_str(), repeat == SoundRepeat::Loop);
}
void WebAudioBackend::stopMusic() { qm_audio_stop(kMusic); }
void WebAudioBackend::pauseMusic() { qm_audio_pause(kMusic); }
void WebAudioBackend::resumeMusic() { qm_audio_resume(kMusic); }
// The first argument picks the volume: 1 for the music, 0 for the effects.
void WebAudioBackend::setMusicVolume(float volume) { qm_audio_volume(1, volume); }

void WebAudioBackend::playEffect(unsigned id, std::string_view, const std::string& path,
                                 SoundRepeat repeat) {
    // Id 0 would land on the music's slot.
    if (id == kMusic || path.empty()) return;
    qm_audio_play(id, path.c_str(), repeat == SoundRepeat::Loop);
}
void WebAudioBackend::stopEffect(unsigned id) {
    if (id != kMusic) qm_audio_stop(id);
}
void WebAudioBackend::stopAllEffects() { qm_audio_stop_effects(); }
void WebAudioBackend::pauseAllEffects() { qm_audio_pause_effects(); }
void WebAudioBackend::resumeAllEffects() { qm_audio_resume_effects(); }
void WebAudioBackend::setEffectsVolume(float volume) { qm_audio_volume(0, volume); }

}  // namespace qm::web
