/*
 * Plays synthesised samples through SDL_mixer on one shared device. A Sound wraps its own samples
 * in a chunk, and Mixer hands that chunk to a channel: channel 0 for music, the others for
 * one-shots. The device must be open before a Sound is built, or the Sound gets no chunk and the
 * play calls pass over it.
 */
#include "engine/audio/mixer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace ombrel::audio {

namespace {

constexpr int kMusicChannel = 0;
// Enough for a crowded battle; a sound asked for when all are busy is skipped.
constexpr int kChannels = 32;

// Maps 0..1 onto SDL_mixer's 0..128, so 0.5 gives 64; values outside the range are clamped first.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void Sound::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    // A chunk made by Mix_QuickLoad_RAW does not own its samples, so this frees the chunk alone
    // and leaves the buffer to pcm_.
    Mix_FreeChunk(chunk);
}

Sound::Sound(Pcm pcm) : pcm_(std::move(pcm)) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The samples are played from our own buffer, which must outlive the chunk (it does: both
    // belong to this sound).
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && !pcm_.samples.empty()) {
        chunk_.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm_.samples.data()),
                                       static_cast<Uint32>(pcm_.samples.size() * sizeof(int16_t))));
    }
}

Sound::~Sound() = default;

Mixer::Mixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game plays silently.");
        return;
    }
    // Asking for no changes makes SDL convert to the device, so sounds keep the synthesiser's format.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        log::Warning(std::string("No sound device (") + Mix_GetError() + "); the game plays silently.");
        // Undoes the successful subsystem start above, since the destructor does nothing while
        // open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the search that Mix_PlayChannel(-1) makes, so a one-shot cannot take
    // the music's place.
    Mix_ReserveChannels(1);
    open_ = true;
}

Mixer::~Mixer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::PlayOneShot(const Sound& sound, float volume) {
    if (!open_ || sound.Chunk() == nullptr || volume <= 0) return;
    const int channel = Mix_PlayChannel(-1, sound.Chunk(), 0);
    // The channel is known only once it plays, and it still carries the volume of its last sound,
    // so the volume is set every time.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume * effectsVolume_));
}

void Mixer::PlayMusic(const Sound& music, float fadeSeconds, bool loop) {
    if (!open_ || music.Chunk() == nullptr) return;
    Mix_HaltChannel(kMusicChannel);
    // Set before the start, because a fade-in climbs to the volume the channel has at that moment.
    Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
    const int loops = loop ? -1 : 0;
    if (fadeSeconds > 0) {
        Mix_FadeInChannel(kMusicChannel, music.Chunk(), loops, static_cast<int>(fadeSeconds * 1000));
    } else {
        Mix_PlayChannel(kMusicChannel, music.Chunk(), loops);
    }
}

void Mixer::StopMusic(float fadeSeconds) {
    if (!open_) return;
    if (fadeSeconds > 0) {
        Mix_FadeOutChannel(kMusicChannel, static_cast<int>(fadeSeconds * 1000));
    } else {
        Mix_HaltChannel(kMusicChannel);
    }
}

bool Mixer::MusicPlaying() const {
    return open_ && Mix_Playing(kMusicChannel) != 0;
}

void Mixer::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void Mixer::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_Volume(kMusicChannel, MixVolume(musicVolume_));
}

void Mixer::SetEffectsVolume(float volume) {
    // Read when a one-shot starts; sounds already playing keep their volume.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace ombrel::audio
