/*
 * Gives the squad screen's code short free functions over the game's shared services. They keep no
 * player state: id, squad and rank are read afresh on each call.
 */
#include "social/your_clan_kit.h"

#include "core/clock.h"
#include "engine/text/localization.h"
#include "protocol/player_text.h"
#include "protocol/squad_records.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"

namespace ombrel::social::your_clan {

std::string Term(std::string_view key) {
    return engine::Localization::Instance().Get(key);
}
shell::GameServices& Services() {
    return shell::GameServices::Instance();
}
std::int64_t Now() {
    return Clock::Current().UtcMilliseconds();
}
void PlayClick() {
    shell::AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
}
const std::string& OwnId() {
    // The function returns a reference, so the empty id used when there is no player info needs
    // static storage.
    static const std::string none;
    auto& info = Services().Player().playerInfo;
    return info ? info->PlayerID : none;
}
// The pointer is borrowed and may be null, so callers test it.
protocol::PlayerSquad* Squad() {
    return Services().Player().playerSquad.get();
}
int OwnRank() {
    return Squad() ? Squad()->SquadRank : 0;
}

std::function<char32_t(std::string_view, std::size_t, char32_t)> Filter(std::size_t limit) {
    return [limit](std::string_view text, std::size_t, char32_t c) -> char32_t {
        if (!protocol::IsPermittedTextCharacter(c)) return 0;
        // The length is that of the text before this character. With a limit of 3, a character is
        // accepted at length 2 and refused at 3; text without a valid length refuses it too.
        auto length = protocol::PermittedTextLength(text);
        return length && *length < limit ? c : 0;
    };
}

}  // namespace ombrel::social::your_clan
