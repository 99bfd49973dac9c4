#pragma once
// Every sound of the game: one background track at a time, and any number of one-shots over it
// (interface sounds, deploys, shots, impacts, battle events and short stingers). Sounds are chosen
// by the members of the sound enumerations; a member's name names its recipe, and a member without
// one stays silent. The settings screen switches music and sounds through two multipliers.
//
// The manager is made on first use on an object of its own that survives scene loads (and
// restarts), so every scene plays through the same one.

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"
#include "protocol/sound_enums.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::audio {
class Sound;
}

namespace ombrel::shell {

class AudioManager : public engine::Component, public engine::Singleton<AudioManager> {
public:
    static constexpr float kBackgroundBaseVolume = 0.75f;
    static constexpr float kOneShotBaseVolume = 0.4f;
    // The battle track is mixed a fifth louder than the others.
    static constexpr float kBattleBoost = 1.2f;
    static constexpr float bgFadeTime = 5.0f;

    // The manager; made, and kept across scenes, when there is none yet.
    static AudioManager& Instance();

    void PlayBackground(protocol::E_BackgroundMusic bg, bool loop, bool fading);
    void StopPlayingBackground();
    // Begins making a background track on a worker thread ahead of its first playing, so that
    // starting it later does not stall a frame.
    void PrepareBackground(protocol::E_BackgroundMusic bg);
    void PlayOneShot(const audio::Sound& clip, float volume);
    void PlayOneShot(protocol::E_UISound sound, float volume);
    void PlayOneShot(protocol::E_SpawnSFX sound, float volume);
    void PlayOneShot(protocol::E_AttackSFX sound, float volume);
    void PlayOneShot(protocol::E_ImpactSFX sound, float volume);
    void PlayOneShot(protocol::E_GenericSFX sound, float volume);
    void PlayOneShot(protocol::E_StingerMusic sound, float volume);
    // Plays an interface sound by member name (the interface's buttons name theirs).
    void PlayInterfaceSound(std::string_view name, float volume);
    void switchMusicVolume(bool on, float time);
    void switchSoundVolume(bool on);

    float MusicVolumeMultiplier() const { return musicVolumeMultiplier_; }
    float SoundFxVolumeMultiplier() const { return soundFxVolumeMultiplier_; }
    // What the background plays at now, before the mixer's own volume.
    float BackgroundVolume() const { return backgroundVolume_; }
    std::optional<protocol::E_BackgroundMusic> PlayingBackground() const { return playing_; }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    using Table = std::map<std::string, std::string, std::less<>>;  // member name -> recipe
    template <class E>
    void Fill(Table& table, std::string_view folder, std::string_view skipped = "NONE");
    void PlayFrom(const Table& table, std::string_view member, float volume);
    void SetBackgroundVolume(float volume);
    void FadeBackground(float to, float seconds);

    Table backgroundMusics_, stingersMusic_, unitSounds_, genericSounds_, UISounds_;
    std::optional<protocol::E_BackgroundMusic> playing_;
    float musicVolumeMultiplier_ = 0.5f;
    float soundFxVolumeMultiplier_ = 1.0f;
    float backgroundVolume_ = 0;
    bool filled_ = false;
};

}  // namespace ombrel::shell
