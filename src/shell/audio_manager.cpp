/*
 * Turns members of the sound enumerations into sounds on the game's mixer. Waking fills tables
 * from member name to recipe path, and the enumeration play calls look their member up there, get
 * the sound from the library and pass it on. One-shots are scaled by a multiplier at the moment
 * they start, while the background volume is a stored value, set at once or moved by a tween.
 * Starting, stopping or refading the background first ends the fade under way.
 */
#include "shell/audio_manager.h"

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "shell/game_services.h"

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cctype>

namespace ombrel::shell {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative char values, hence the cast to unsigned char.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

AudioManager& AudioManager::Instance() {
    auto& manager = FindOrCreate(GameServices::Instance().Runtime().GetWorld(), "AudioManager", true);
    // A manager made from code may be asked to play before its object has woken.
    if (!manager.filled_) manager.OnWake();
    return manager;
}

// Files the recipe of each described member of E under the member's name. For BG_BATTLE in "music"
// it tries music/BG_BATTLE first, then music/bg_battle. A member with neither gets no entry, which
// is what keeps it silent later.
template <class E>
void AudioManager::Fill(Table& table, std::string_view folder, std::string_view skipped) {
    const auto& sounds = GameServices::Instance().Sounds();
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        const std::string_view name = member.name;
        if (name == "NONE" || name == skipped) return;
        const std::string exact = std::string(folder) + "/" + std::string(name);
        const std::string lower = std::string(folder) + "/" + Lower(name);
        if (sounds.Exists(exact)) {
            table[std::string(name)] = exact;
        } else if (sounds.Exists(lower)) {
            table[std::string(name)] = lower;
        }
    });
}

void AudioManager::OnWake() {
    if (filled_) return;
    // Set before the work, so that a wake after the early one from Instance returns at once.
    filled_ = true;
    if (!Find()) ReplaceInPlace();
    Fill<protocol::E_BackgroundMusic>(backgroundMusics_, "music", "RANDOM");
    // Spawn and attack sounds share a table, as do impact and generic ones. A name with recipes in
    // both enumerations would keep only the later one, so names must differ within a shared table.
    Fill<protocol::E_SpawnSFX>(unitSounds_, "spawn");
    Fill<protocol::E_AttackSFX>(unitSounds_, "attack");
    Fill<protocol::E_ImpactSFX>(genericSounds_, "impact");
    Fill<protocol::E_GenericSFX>(genericSounds_, "generic");
    Fill<protocol::E_StingerMusic>(stingersMusic_, "music");
    Fill<protocol::E_UISound>(UISounds_, "ui");
}

void AudioManager::OnDestroy() {
    LeavePlace();
}

// With sounds on, a caller's volume of 1 reaches the mixer as 0.4; with them off it is 0.
void AudioManager::PlayOneShot(const audio::Sound& clip, float volume) {
    GameServices::Instance().Mixer().PlayOneShot(clip,
                                                 kOneShotBaseVolume * soundFxVolumeMultiplier_ * volume);
}

void AudioManager::PlayFrom(const Table& table, std::string_view member, float volume) {
    auto it = table.find(member);
    if (it == table.end()) return;
    // A sound that fails to build is logged and dropped, so the exception does not reach the code
    // that asked for it.
    try {
        PlayOneShot(GameServices::Instance().Sounds().Get(it->second), volume);
    } catch (const std::exception& error) {
        log::Error(std::string("A sound could not be made: ") + error.what());
    }
}

void AudioManager::PlayOneShot(protocol::E_UISound sound, float volume) {
    PlayFrom(UISounds_, EnumName(sound), volume);
}
void AudioManager::PlayOneShot(protocol::E_SpawnSFX sound, float volume) {
    PlayFrom(unitSounds_, EnumName(sound), volume);
}
void AudioManager::PlayOneShot(protocol::E_AttackSFX sound, float volume) {
    PlayFrom(unitSounds_, EnumName(sound), volume);
}
void AudioManager::PlayOneShot(protocol::E_ImpactSFX sound, float volume) {
    PlayFrom(genericSounds_, EnumName(sound), volume);
}
void AudioManager::PlayOneShot(protocol::E_GenericSFX sound, float volume) {
    PlayFrom(genericSounds_, EnumName(sound), volume);
}
void AudioManager::PlayOneShot(protocol::E_StingerMusic sound, float volume) {
    PlayFrom(stingersMusic_, EnumName(sound), volume);
}
void AudioManager::PlayInterfaceSound(std::string_view name, float volume) {
    PlayFrom(UISounds_, name, volume);
}

void AudioManager::SetBackgroundVolume(float volume) {
    backgroundVolume_ = volume;
    GameServices::Instance().Mixer().SetMusicVolume(volume);
}

void AudioManager::FadeBackground(float to, float seconds) {
    const auto key = engine::PropertyKey::Of(this, "backgroundVolume");
    // A fade left running would keep writing its own values over the new target, even when the
    // change is immediate.
    Tweening().Kill(this);
    if (seconds <= 0) {
        SetBackgroundVolume(to);
        return;
    }
    Tweening()
        .To<float>(
            engine::TweenOwner(Life(), this), key, [this] { return backgroundVolume_; },
            [this](float v) { SetBackgroundVolume(v); }, to, seconds)
        .SetUnscaled();
}

void AudioManager::PrepareBackground(protocol::E_BackgroundMusic bg) {
    auto it = backgroundMusics_.find(EnumName(bg));
    if (it == backgroundMusics_.end()) return;
    GameServices::Instance().Sounds().Prepare(it->second);
}

void AudioManager::PlayBackground(protocol::E_BackgroundMusic bg, bool loop, bool fading) {
    StopPlayingBackground();
    auto it = backgroundMusics_.find(EnumName(bg));
    // Recorded even when the track has no recipe or fails below: it tells which track was asked
    // for, not that it is heard.
    playing_ = bg;
    float target = musicVolumeMultiplier_ * kBackgroundBaseVolume;
    if (bg == protocol::E_BackgroundMusic::BG_BATTLE) target *= kBattleBoost;
    // Set before the music starts, so that a fading track begins silent. With the initial
    // multiplier of 0.5 the target is 0.375, or 0.45 for the battle track.
    SetBackgroundVolume(fading ? 0.0f : target);
    if (it != backgroundMusics_.end()) {
        try {
            GameServices::Instance().Mixer().PlayMusic(GameServices::Instance().Sounds().Get(it->second), 0,
                                                       loop);
        } catch (const std::exception& error) {
            log::Error(std::string("The music could not be made: ") + error.what());
        }
    }
    if (fading) FadeBackground(target, bgFadeTime);
}

void AudioManager::StopPlayingBackground() {
    // Comes before the check because a fade can run with no track playing, as after
    // switchMusicVolume.
    Tweening().Kill(this);
    if (!playing_) return;
    playing_.reset();
    GameServices::Instance().Mixer().StopMusic();
}

void AudioManager::switchMusicVolume(bool on, float time) {
    musicVolumeMultiplier_ = on ? 1.0f : 0.0f;
    FadeBackground(musicVolumeMultiplier_ * kBackgroundBaseVolume, time);
}

void AudioManager::switchSoundVolume(bool on) {
    soundFxVolumeMultiplier_ = on ? 1.0f : 0.0f;
}

}  // namespace ombrel::shell
