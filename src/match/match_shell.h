#pragma once
// What the match client asks of the game's shell: the loading screen, sounds and music, the
// error pop-up and toasts, and the menu hub's search display. The shell implements it; the match
// client knows nothing more of the menus.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/sound_enums.h"

namespace ombrel::match {

class MatchShell {
public:
    virtual ~MatchShell() = default;

    virtual void ShowLoadingScreen(bool show) = 0;
    virtual void SetLoadingProgress(std::int32_t percent) = 0;

    virtual void PlayUISound(protocol::E_UISound sound, float volume) = 0;
    virtual void PlayGenericSound(protocol::E_GenericSFX sound, float volume) = 0;
    virtual void PlaySpawnSound(protocol::E_SpawnSFX sound, float volume) = 0;
    virtual void PlayStinger(protocol::E_StingerMusic stinger, float volume) = 0;
    virtual void PlayMusic(protocol::E_BackgroundMusic music, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void FadeMusic(bool up, float seconds) = 0;

    // Terms of the localisation table; the button runs `onButton` (nothing when empty).
    virtual void ShowErrorPopUp(std::string_view titleTerm, std::string_view textTerm,
                                std::string_view buttonTerm, std::function<void()> onButton) = 0;
    virtual void ShowToast(std::string_view text) = 0;
    virtual void ShowDeckCardsToast() = 0;
    // The menus' pointing hand over a widget of the hub, moved by the offset.
    virtual void PointTutorialHand(const std::string& /*widget*/, float /*xOffset*/, float /*yOffset*/) {}

    // The hub's search screen, its end, and its navigation block.
    virtual void SearchingForOpponent() = 0;
    virtual void CancelSearch() = 0;
    virtual void BlockNavigation(bool block, bool withButton) = 0;

    // The room of a friendly challenge exists: the challenging screen sends its invitation.
    virtual void FriendlyRoomCreated(bool /*fromSquad*/, const std::string& /*friendID*/,
                                     const std::string& /*matchID*/) {}
};

}  // namespace ombrel::match
