/*
 * Passes the game's sound requests to one replaceable backend after looking up the file, clamping
 * the volume or numbering the effect. A request to start music or an effect meets the
 * leaving-screen check first, then the file lookup, then the backend. The recording backend writes
 * a trace event, updates its own picture of what plays and forwards the call, in that order.
 * Volumes, the id counter and measured lengths live in the facade, so they outlast a change of
 * backend until reset.
 */
#include "engine/services/Audio.h"

#include <cmath>
#include <cstdio>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/runtime/SceneDispatch.h"
#include "engine/services/SoundLength.h"

namespace qm {

namespace {
const char* repeatWord(SoundRepeat r) { return r == SoundRepeat::Loop ? "loop" : "once"; }

// NaN is tested explicitly because it fails both comparisons and would pass through unchanged; it
// becomes 0, like a negative volume.
float clampVolume(float v) {
    if (std::isnan(v) || v < 0.0f) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// A missing file is traced here and comes back as an empty path, which callers hand on or test.
std::string resolve(std::string_view file) {
    std::string path = files::fullPathFor(file);
    if (path.empty()) trace::assetMissing(file);
    return path;
}

// A sound asked for by the code of a screen that is leaving (see leaving::refusesSound) is
// logged instead of played, so that it is never heard over the next screen.
bool refused(std::string_view file) {
    if (!leaving::refusesSound()) return false;
    log::write(LogLevel::Info, "audio",
               "sound refused, its screen is leaving: " + trace::quote(file));
    return true;
}
}  // namespace

std::string formatVolume(float volume) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", double(volume));
    // For volumes in 0..1 the text has a decimal point, where the stripping of zeros stops at the
    // latest: "0.500" becomes "0.5", and "1.000" becomes "1." and then "1".
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.0001 prints as "-0.000" and has been cut down to "-0" by now.
    if (s == "-0") s = "0";
    return s;
}

RecordingAudioBackend::RecordingAudioBackend(std::unique_ptr<AudioBackend> next)
    : next_(std::move(next)) {}

void RecordingAudioBackend::playMusic(std::string_view name, const std::string& path,
                                      SoundRepeat repeat) {
    trace::emit("music", "play " + trace::quote(name) + " " + repeatWord(repeat));
    // The earlier record is replaced whole, so a pause of the old music does not carry over to the
    // new.
    music_ = Sound{std::string(name), repeat, false};
    if (next_) next_->playMusic(name, path, repeat);
}

void RecordingAudioBackend::stopMusic() {
    trace::emit("music", "stop");
    music_.reset();
    if (next_) next_->stopMusic();
}

void RecordingAudioBackend::pauseMusic() {
    trace::emit("music", "pause");
    if (music_) music_->paused = true;
    if (next_) next_->pauseMusic();
}

void RecordingAudioBackend::resumeMusic() {
    trace::emit("music", "resume");
    if (music_) music_->paused = false;
    if (next_) next_->resumeMusic();
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    trace::emit("music", "volume " + formatVolume(volume));
    if (next_) next_->setMusicVolume(volume);
}

void RecordingAudioBackend::playEffect(unsigned id, std::string_view name, const std::string& path,
                                       SoundRepeat repeat) {
    trace::emit("effect", "play " + trace::quote(name) + " id=" + std::to_string(id) + " " +
                              repeatWord(repeat));
    effects_[id] = Sound{std::string(name), repeat, false};
    if (next_) next_->playEffect(id, name, path, repeat);
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    trace::emit("effect", "stop id=" + std::to_string(id));
    effects_.erase(id);
    if (next_) next_->stopEffect(id);
}

void RecordingAudioBackend::stopAllEffects() {
    trace::emit("effect", "stopall");
    effects_.clear();
    if (next_) next_->stopAllEffects();
}

void RecordingAudioBackend::pauseAllEffects() {
    trace::emit("effect", "pauseall");
    // Marks the effects recorded so far; one started later is recorded as not paused.
    for (auto& [id, sound] : effects_) sound.paused = true;
    if (next_) next_->pauseAllEffects();
}

void RecordingAudioBackend::resumeAllEffects() {
    trace::emit("effect", "resumeall");
    for (auto& [id, sound] : effects_) sound.paused = false;
    if (next_) next_->resumeAllEffects();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    trace::emit("effect", "volume " + formatVolume(volume));
    if (next_) next_->setEffectsVolume(volume);
}

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
    // A backend starts at volume 1, so a volume still at 1 is not sent and causes no trace event.
    if (musicVolume_ != 1.0f) backend_->setMusicVolume(musicVolume_);
    if (effectsVolume_ != 1.0f) backend_->setEffectsVolume(effectsVolume_);
}

void Audio::reset() {
    backend_ = std::make_unique<SilentAudioBackend>();
    musicVolume_ = effectsVolume_ = 1.0f;
    nextId_ = 1;
    idsWrapped_ = false;
    lengths_.clear();
}

void Audio::playMusic(std::string_view file, SoundRepeat repeat) {
    // Refusal comes before resolve, so a refused sound is not also traced as a missing asset.
    if (refused(file)) return;
    backend_->playMusic(file, resolve(file), repeat);
}

void Audio::stopMusic() { backend_->stopMusic(); }
void Audio::pauseMusic() { backend_->pauseMusic(); }
void Audio::resumeMusic() { backend_->resumeMusic(); }

void Audio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

unsigned Audio::playEffect(std::string_view file, SoundRepeat repeat) {
    // The id is taken before the refusal check, so a refused sound uses up a number too.
    unsigned id = nextId_++;
    // After four billion effects the counter wraps; 0 stays reserved for "no effect".
    if (nextId_ == 0) {
        nextId_ = 1;
        // From here on handedOut accepts any id but 0, since nextId_ no longer bounds the numbers
        // used.
        idsWrapped_ = true;
    }
    if (refused(file)) return id;
    backend_->playEffect(id, file, resolve(file), repeat);
    return id;
}

void Audio::stopEffect(unsigned id) { backend_->stopEffect(id); }
// Stopping all effects is one of the two marks of a leaving scene, so it is reported to the
// leaving rule as well as forwarded.
void Audio::stopAllEffects() {
    backend_->stopAllEffects();
    leaving::stoppedAllEffects();
}
void Audio::pauseAllEffects() { backend_->pauseAllEffects(); }
void Audio::resumeAllEffects() { backend_->resumeAllEffects(); }

float Audio::effectSeconds(std::string_view file) {
    // Failures are stored too, as 0, so a missing or unreadable file is reported once and not
    // again until reset empties the map.
    if (auto known = lengths_.find(file); known != lengths_.end()) return known->second;
    float seconds = 0;
    const std::string path = resolve(file);
    if (!path.empty()) {
        const auto bytes = files::readAll(path, files::FileKind::Sound);
        const auto length = bytes ? sound::lengthSeconds(*bytes) : std::nullopt;
        if (length)
            seconds = float(*length);
        else
            log::warn("audio", "cannot tell how long " + std::string(file) + " plays; taken as 0 s");
    }
    lengths_.emplace(file, seconds);
    return seconds;
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace qm
