#pragma once
// The game's mixer: one music track that loops and fades, and one-shot sounds at their own
// volume over it. Without a sound device the mixer stays silent: every call still works and
// nothing fails, because a game without a sound card is still a game.

#include <memory>
#include <string>

#include "engine/audio/synthesizer.h"

struct Mix_Chunk;

namespace ombrel::audio {

// Samples ready to play, made once from a recipe.
class Sound {
public:
    explicit Sound(Pcm pcm);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const Pcm& Samples() const { return pcm_; }
    Mix_Chunk* Chunk() const { return chunk_.get(); }

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    Pcm pcm_;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk_;
};

class Mixer {
public:
    // Opens the sound device at the synthesiser's rate; logs and stays silent when there is none.
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool Audible() const { return open_; }

    // Plays `sound` once at `volume` (0..1) times the effects volume.
    void PlayOneShot(const Sound& sound, float volume = 1);
    // Starts `music` (replacing what plays), fading in over `fadeSeconds`.
    void PlayMusic(const Sound& music, float fadeSeconds = 0, bool loop = true);
    void StopMusic(float fadeSeconds = 0);
    bool MusicPlaying() const;
    void StopAll();

    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    float MusicVolume() const { return musicVolume_; }
    float EffectsVolume() const { return effectsVolume_; }

private:
    bool open_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace ombrel::audio
