#pragma once
// What the battle's views read from the rest of the game: the unit catalogue, the general
// settings, the running session (side, game mode, replay host), the graphics they draw their own
// pieces with and the sound player. The game installs it once at start-up; screens that show a
// unit outside a battle (the viewer, the card screens) read the same catalogue.
//
// Every look-up here is forgiving: a view whose card is missing from the catalogue shows itself
// with neutral values rather than stopping the battle, because an id may come from a peer.

#include <functional>
#include <string_view>

#include "core/enum_names.h"
#include "protocol/client_enums.h"
#include "protocol/shared_enums.h"
#include "protocol/sound_enums.h"
#include "protocol/unit_records.h"

namespace ombrel::data {
class UnitDB;
class GameMetaDataDB;
struct SessionPersistentData;
}  // namespace ombrel::data

namespace ombrel::render {
class Graphics;
}

namespace ombrel::battleview {

// Where a sound lives: the folders of the sound enumerations.
enum class SoundFolder { Spawn, Attack, Impact, Generic, UI };

struct BattleContext {
    const data::UnitDB* units = nullptr;
    const data::GameMetaDataDB* meta = nullptr;
    data::SessionPersistentData* session = nullptr;
    render::Graphics* graphics = nullptr;
    // Plays a one-shot sound by its enumeration member's name; none installed is silence.
    std::function<void(SoundFolder, std::string_view name, float volume)> playSound;

    static BattleContext& Current();

    // Catalogue record of a card id, or none for an unknown id.
    const protocol::UnitData* FindUnit(std::string_view id) const;
    const protocol::UnitData* FindUnitByCode(int code) const;
    // The rarity's display offset; 0 for an unknown card.
    int DisplayLevelOffset(std::string_view id) const;
    bool BotTraining() const;
    // A replay watched by the player who was the guest of that match: sides swap.
    bool GuestReplay() const;
    bool DevelopmentBuild() const;
};

void PlaySound(SoundFolder folder, std::string_view name, float volume);

// A member of a sound enumeration; NONE plays nothing.
template <DescribedEnum E>
void PlaySound(SoundFolder folder, E sound, float volume) {
    if (static_cast<int>(sound) == 0) return;
    PlaySound(folder, EnumName(sound), volume);
}

}  // namespace ombrel::battleview
