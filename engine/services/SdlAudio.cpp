/*
 * Plays one music track and many overlapping effects through SDL_mixer. The constructor sets
 * ready_ as its last step; while it is false, playback calls return without touching the mixer.
 * Effects go from a cache of decoded chunks to a free or reclaimed channel. owner_ and
 * channelById_ record in both directions which effect id has which channel, and stopping or
 * querying an effect depends on them.
 */
#include "engine/services/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace qm {

namespace {
// Rounds to the nearest mixer step: 0.3 * 128 = 38.4 becomes 38.
int mixerVolume(float v) { return int(std::lround(v * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudioBackend::SdlAudioBackend() : SdlAudioBackend(Options{}) {}

SdlAudioBackend::SdlAudioBackend(Options options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::error("audio", std::string("no audio device, sound is off: ") + SDL_GetError());
        return;
    }
    int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted)
        log::warn("audio", std::string("some decoders are missing: ") + Mix_GetError());
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, options.chunkSize) != 0) {
        log::error("audio", std::string("cannot open the audio device, sound is off: ") +
                                Mix_GetError());
        // The destructor skips its teardown while ready_ is false, so what was started has to be
        // undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int channels = Mix_AllocateChannels(options.channels);
    // Sized by the number of channels the mixer really allocated, not the number asked for, since
    // its channel numbers index this table.
    owner_.assign(std::size_t(channels), 0);
    ready_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!ready_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::playMusic(std::string_view name, const std::string& path, SoundRepeat repeat) {
    if (!ready_) return;
    // The old track stops even when the path is empty. A loaded track is reused for the same path;
    // after a failed load music_ stays null, so the next call tries again.
    Mix_HaltMusic();
    if (path.empty()) return;
    if (!music_ || path != musicPath_) {
        if (music_) Mix_FreeMusic(music_);
        musicPath_ = path;
        music_ = Mix_LoadMUSType_RW(SDL_RWFromFile(path.c_str(), "rb"), MUS_NONE, 1);
        if (!music_) {
            log::error("audio", "cannot decode " + path + ": " + Mix_GetError());
            trace::assetMissing(name);
            return;
        }
    }
    // SDL_mixer counts plays, not repeats: 1 is once, -1 forever.
    if (Mix_PlayMusic(music_, repeat == SoundRepeat::Loop ? -1 : 1) != 0)
        log::error("audio", "cannot play " + path + ": " + Mix_GetError());
}

void SdlAudioBackend::stopMusic() {
    if (ready_) Mix_HaltMusic();
}

void SdlAudioBackend::pauseMusic() {
    if (ready_) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (ready_) Mix_ResumeMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (ready_) Mix_VolumeMusic(mixerVolume(volume));
}

bool SdlAudioBackend::isMusicPlaying() const { return ready_ && Mix_PlayingMusic() != 0; }

Mix_Chunk* SdlAudioBackend::chunkFor(std::string_view name, const std::string& path) {
    auto it = chunks_.find(path);
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        if (!chunk) log::error("audio", "cannot decode " + path + ": " + Mix_GetError());
        it = chunks_.emplace(path, chunk).first;
    }
    // Runs on every request for a file that failed to decode, while the log line above appears
    // only at the first attempt.
    if (!it->second) trace::assetMissing(name);
    return it->second;
}

int SdlAudioBackend::channelOf(unsigned id) const {
    auto it = channelById_.find(id);
    return it == channelById_.end() ? -1 : it->second;
}

void SdlAudioBackend::playEffect(unsigned id, std::string_view name, const std::string& path,
                                 SoundRepeat repeat) {
    if (!ready_ || path.empty()) return;
    Mix_Chunk* chunk = chunkFor(name, path);
    if (!chunk) return;
    // Here the count is of repeats, unlike for music, so 0 plays the effect once.
    int loops = repeat == SoundRepeat::Loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) {
        // Ids rise with every play, so the smallest owner started first. SDL_mixer's own
        // choice goes by millisecond start times and picks among ties arbitrarily.
        int oldest = -1;
        // With owners 7, 5 and 9 this picks channel 1, and the sound of effect 5 is cut off.
        for (std::size_t c = 0; c < owner_.size(); ++c)
            if (oldest < 0 || owner_[c] < owner_[std::size_t(oldest)]) oldest = int(c);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            channel = Mix_PlayChannel(oldest, chunk, loops);
        }
    }
    if (channel < 0 || std::size_t(channel) >= owner_.size()) {
        log::warn("audio", "no channel for " + path + ": " + Mix_GetError());
        return;
    }
    // The channel's former id is forgotten, or stopping that older effect would silence the new
    // one. Both tables must change together.
    channelById_.erase(owner_[std::size_t(channel)]);
    owner_[std::size_t(channel)] = id;
    channelById_[id] = channel;
}

bool SdlAudioBackend::isEffectPlaying(unsigned id) const {
    int channel = channelOf(id);
    // A finished effect keeps its id entry until its channel is reused, so the mixer has to be
    // asked; a paused effect still counts as playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::stopAllEffects() {
    if (ready_) Mix_HaltChannel(-1);
}

void SdlAudioBackend::pauseAllEffects() {
    if (ready_) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (ready_) Mix_Resume(-1);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    // Volume belongs to the channels, so it also holds for effects started on them later.
    if (ready_) Mix_Volume(-1, mixerVolume(volume));
}

}  // namespace qm
