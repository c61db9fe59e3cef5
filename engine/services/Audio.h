#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

enum class SoundRepeat { Once, Loop };

// What actually makes (or records) the sound; the shell picks one. A backend starts with both
// volumes at 1. The facade has already
// resolved the file: `path` is empty when the asset search path has no such file, and the
// backend then plays nothing under that id.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(std::string_view name, const std::string& path, SoundRepeat repeat) = 0;
    // Keeps the loaded music, so playing the same file again does not decode it again.
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void playEffect(unsigned id, std::string_view name, const std::string& path,
                            SoundRepeat repeat) = 0;
    // Harmless for an id that finished, was stopped or never played.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

class SilentAudioBackend final : public AudioBackend {
public:
    void playMusic(std::string_view, const std::string&, SoundRepeat) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void playEffect(unsigned, std::string_view, const std::string&, SoundRepeat) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}
};

// Writes every call as a `music` or `effect` trace event and forwards it to `next` when given
// (the desktop can play and record at once). It keeps what it believes is playing for tests;
// with no decoder it cannot know when a sound ends, so a recorded effect plays until stopped.
class RecordingAudioBackend final : public AudioBackend {
public:
    struct Sound {
        std::string file;
        SoundRepeat repeat = SoundRepeat::Once;
        bool paused = false;
    };

    explicit RecordingAudioBackend(std::unique_ptr<AudioBackend> next = nullptr);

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

    const std::optional<Sound>& music() const { return music_; }
    const std::map<unsigned, Sound>& effects() const { return effects_; }

private:
    std::unique_ptr<AudioBackend> next_;
    std::optional<Sound> music_;
    std::map<unsigned, Sound> effects_;
};

// The engine's audio: one process-wide instance the game talks to. It hands out effect ids,
// keeps the volumes and finds the files; a missing file is reported as a missing asset and
// still gets an id, which simply plays nothing. So does a sound that a leaving screen's code
// asks for (engine/runtime/SceneDispatch.h): it is refused and logged, and the backend never
// hears of it.
class Audio {
public:
    static Audio& instance();

    // Replaces the backend (the silent one when null) and gives it the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playMusic(std::string_view file, SoundRepeat repeat = SoundRepeat::Loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // Clamped to 0..1.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }

    // Never 0 and never handed out twice, also for a missing or refused sound.
    unsigned playEffect(std::string_view file, SoundRepeat repeat = SoundRepeat::Once);
    // Whether playEffect has returned this id (a refused sound's id never reaches the backend).
    bool handedOut(unsigned id) const { return id != 0 && (idsWrapped_ || id < nextId_); }
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // How long `file` plays once, in seconds, read from its headers (SoundLength.h) whatever the
    // backend, so that the runner's traces keep to it too. Measured once per file; 0 for a file
    // that is missing (reported as a missing asset) or not a WAV or MP3 (logged).
    float effectSeconds(std::string_view file);

    // Back to a fresh start for tests and shells: silent backend, volumes 1, ids from 1, no
    // lengths known.
    void reset();

private:
    Audio();

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
    bool idsWrapped_ = false;
    std::map<std::string, float, std::less<>> lengths_;
};

// "0", "1", "0.5", "0.333": up to three decimals, as the trace writes volumes.
std::string formatVolume(float volume);

}  // namespace qm
