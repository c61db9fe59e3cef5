#pragma once
#include "engine/services/Audio.h"

namespace qm::web {

// Sound through the page's Web Audio context (audio.js): the music on one source, each effect
// on its own under the engine's id, both behind a gain node for their volume. Files are decoded
// from the preloaded pack once and kept. A sound asked for while its file is still decoding
// starts when the decoding is done, unless it was stopped in the meantime.
class WebAudioBackend final : public AudioBackend {
public:
    void playMusic(std::string_view name, const std::string& path, SoundRepeat repeat) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    void playEffect(unsigned id, std::string_view name, const std::string& path,
                    SoundRepeat repeat) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
};

}  // namespace qm::web
