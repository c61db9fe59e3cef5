#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/services/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace qm {

// Real sound through SDL2_mixer, for the desktop. Effects share a fixed set of mixer channels
// so that voice lines and effects overlap; a finished effect leaves its channel free, and when
// all are busy the oldest sound gives way. Files are decoded by content, whatever their name
// says. Without an audio device it stays silent and logs why.
class SdlAudioBackend final : public AudioBackend {
public:
    struct Options {
        int channels = 32;
        int frequency = 44100;
        int chunkSize = 1024;
    };

    SdlAudioBackend();
    explicit SdlAudioBackend(Options options);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool ready() const { return ready_; }
    bool isEffectPlaying(unsigned id) const;
    bool isMusicPlaying() const;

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

private:
    Mix_Chunk* chunkFor(std::string_view name, const std::string& path);
    int channelOf(unsigned id) const;

    bool ready_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    // Decoded effects by path; a file that failed to decode is kept as null so it is not
    // decoded again on every play.
    std::map<std::string, Mix_Chunk*> chunks_;
    // The effect id each channel last played; 0 for none.
    std::vector<unsigned> owner_;
    std::map<unsigned, int> channelById_;
};

}  // namespace qm
