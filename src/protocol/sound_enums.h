/*
 * Lists of names that stand for audio and effect resources, one enum for each group. Each enum is
 * followed by a BOOST_DESCRIBE_ENUM line that repeats its members, which lets generic code turn a
 * value into its name and back; since the name is also the file name, that is the step from a
 * value to a resource. Values are counted from zero in the order written, and NONE is zero
 * throughout. The enums are scoped, so the same name can appear in more than one of them without a
 * clash.
 */
#pragma once
// Music, sounds and one-shot effects. A member's name is its resource's file name, case and all
// (MagicPillarBlastRed, FX_RedDeadExplosion), so these lists are the index of the sound and
// effect folders: music and stingers under Audio/Music/, battle sounds under Audio/FX/Generic/,
// impacts under Audio/FX/Impact/, menu sounds under Audio/FX/UI/, deploy sounds under
// Audio/FX/Spawn/ (a card plays the member named by its unit id in upper case), weapon shots under
// Audio/FX/Attack/ and effect templates under FX/Explosions/.

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace ombrel::protocol {

// With no explicit numbers, a member's position is its value: BG_BATTLE is 2 and BG_SUDDENDEATH is
// 5. Inserting a member in the middle shifts every later one, so anything that holds the number
// would then mean another track; adding at the end leaves the old values alone.
enum class E_BackgroundMusic : std::int32_t { NONE, RANDOM, BG_BATTLE, BG_MENU, BG_RESULT_IDLE_LOOP, BG_SUDDENDEATH };
// The list must match the enum above by hand. The compiler rejects a name the enum lacks, but says
// nothing of an enum member left out here, which then has no name for code that uses the
// description.
BOOST_DESCRIBE_ENUM(E_BackgroundMusic, NONE, RANDOM, BG_BATTLE, BG_MENU, BG_RESULT_IDLE_LOOP, BG_SUDDENDEATH)

enum class E_StingerMusic : std::int32_t {
    // The result pieces are not numbered by outcome: ST_RESULT_START, at 4, stands between the
    // draw at 3 and the win at 5, so test for members by name and not by range.
    NONE, ST_BATTLE_START, ST_RESULT_DEFEAT, ST_RESULT_DRAW, ST_RESULT_START, ST_RESULT_WIN
};
BOOST_DESCRIBE_ENUM(E_StingerMusic, NONE, ST_BATTLE_START, ST_RESULT_DEFEAT, ST_RESULT_DRAW, ST_RESULT_START,
    ST_RESULT_WIN)

enum class E_GenericSFX : std::int32_t {
    // A value-initialised variable of this type is NONE, because that member comes first and so
    // equals 0.
    NONE, TURRET_DESTROYED, MEGABOT_SPAWN, TRIGGER_COLLECT, NODE_CHANGE, SHIELD_UP, SHIELD_DOWN, SHIELD_DEFLECT
};
BOOST_DESCRIBE_ENUM(E_GenericSFX, NONE, TURRET_DESTROYED, MEGABOT_SPAWN, TRIGGER_COLLECT, NODE_CHANGE, SHIELD_UP,
    SHIELD_DOWN, SHIELD_DEFLECT)

enum class E_ImpactSFX : std::int32_t {
    // BOMB_SMALL is 2 and BOMB_MED is 3 in this list, but such numbers mean nothing outside their
    // own enum; a stored number needs to be kept with the type it came from.
    NONE, FIREBALL_EXPLOSION, BOMB_SMALL, BOMB_MED, LIGHTNING_EXPLOSION, FROST_EXPLOSION, HEALING, POISON_SKILL,
    // Mixed case on purpose of the file name: putting it in capitals like its neighbours would
    // make it name a different file wherever file names are case-sensitive.
    MagicPillarBlastRed, BUFF_SPELL
};
BOOST_DESCRIBE_ENUM(E_ImpactSFX, NONE, FIREBALL_EXPLOSION, BOMB_SMALL, BOMB_MED, LIGHTNING_EXPLOSION,
    FROST_EXPLOSION, HEALING, POISON_SKILL, MagicPillarBlastRed, BUFF_SPELL)

enum class E_UISound : std::int32_t {
    // The card reward sounds run epic 3, gold 4, legendary 5, normal 6, rare 7. That is
    // alphabetical and not by rarity, so a rarity number cannot be added to the first one to find
    // its sound; the choice has to go by name.
    NONE, BUTTON_PRESSED, CHEST_START_OPEN, EPIC_CARD_REWARD, GOLD_CARD_REWARD, LEGENDARY_CARD_REWARD,
    NORMAL_CARD_REWARD, RARE_CARD_REWARD, GOLD_ADDED, MATCH_FOUND, UNIT_LEVEL_UP, NOTIFICATION, STAR_POINT,
    CHEST_TOTAL_REWARD, UNIT_BAR_INCREASE, CHEST_POPUP_OPEN, EXP_GIVEN, CORES_GIVEN, COIN_GIVEN, GOLD_SPAWNED,
    STORE_POPUP, UNIT_SELECTED, STORE_PURCHASE, UNIT_SWAP, PLAYER_LEVEL_UP, FRIEND_REQUEST, FRIENDLY_BATTLE_RECIEVED,
    FRIENDLY_BATTLE_CANCELED, SEASON_OPEN, SEASON_CLOSE, SEASON_PROGRESS, SQUAD_MESSAGE, SQUAD_MEMBER_JOIN,
    SQUAD_MEMBER_LEAVE
};
// Both lists spell each name alike, FRIENDLY_BATTLE_RECIEVED included. Changing a letter means
// changing the enum, this list and the sound file together.
BOOST_DESCRIBE_ENUM(E_UISound, NONE, BUTTON_PRESSED, CHEST_START_OPEN, EPIC_CARD_REWARD, GOLD_CARD_REWARD,
    LEGENDARY_CARD_REWARD, NORMAL_CARD_REWARD, RARE_CARD_REWARD, GOLD_ADDED, MATCH_FOUND, UNIT_LEVEL_UP, NOTIFICATION,
    STAR_POINT, CHEST_TOTAL_REWARD, UNIT_BAR_INCREASE, CHEST_POPUP_OPEN, EXP_GIVEN, CORES_GIVEN, COIN_GIVEN,
    GOLD_SPAWNED, STORE_POPUP, UNIT_SELECTED, STORE_PURCHASE, UNIT_SWAP, PLAYER_LEVEL_UP, FRIEND_REQUEST,
    FRIENDLY_BATTLE_RECIEVED, FRIENDLY_BATTLE_CANCELED, SEASON_OPEN, SEASON_CLOSE, SEASON_PROGRESS, SQUAD_MESSAGE,
    SQUAD_MEMBER_JOIN, SQUAD_MEMBER_LEAVE)

// The card names of the game: a unit id upper-cased is its deploy sound.
enum class E_SpawnSFX : std::int32_t {
    // A card whose id is "Boomer_U" becomes BOOMER_U in capitals and so finds the member with
    // value 2. A new card therefore needs a member spelled exactly like its capitalised id, here
    // and in the description below.
    NONE, AUTOMAGUN_U, BOOMER_U, COREX_U, DOOMS_U, ED208_U, HEHE_U, MAMMOTH_U, MINIR_U, RUSH_U, RUSTKING_U, RUSTYB_U,
    // TURRET_SPAWN is the one sound in this list without a _U, _S or _O ending.
    SHARPS_U, SHOKERS_U, TYLER_U, FIREBALL_S, TURRET_SPAWN, BAITED_U, EXPLOSIVEMINE_O, BDRONE_U, AIDBOT_U, BREAKER_U,
    HEALBOT_U, SAPPER_U, SKORPION_U, TITAN_U, TITANITE_U, WALKER_U, WATCHER_U, BARRAGE_S, NUCLEAR_S, DROPPOD_O,
    REAPER_U, MEGABOT_U, HAULER_U, EVAC_U, BREACHER_U, BLAZINGRAIDER_U, MORTAR_U, SHIELDED_U, BREACHERDOCK_U, EDRONE_U,
    THUNDER_S, HEAL_S, BUFF_S, DEBUFF_S, POISON_S, GATLING_U
};
BOOST_DESCRIBE_ENUM(E_SpawnSFX, NONE, AUTOMAGUN_U, BOOMER_U, COREX_U, DOOMS_U, ED208_U, HEHE_U, MAMMOTH_U, MINIR_U,
    RUSH_U, RUSTKING_U, RUSTYB_U, SHARPS_U, SHOKERS_U, TYLER_U, FIREBALL_S, TURRET_SPAWN, BAITED_U, EXPLOSIVEMINE_O,
    BDRONE_U, AIDBOT_U, BREAKER_U, HEALBOT_U, SAPPER_U, SKORPION_U, TITAN_U, TITANITE_U, WALKER_U, WATCHER_U,
    BARRAGE_S, NUCLEAR_S, DROPPOD_O, REAPER_U, MEGABOT_U, HAULER_U, EVAC_U, BREACHER_U, BLAZINGRAIDER_U, MORTAR_U,
    SHIELDED_U, BREACHERDOCK_U, EDRONE_U, THUNDER_S, HEAL_S, BUFF_S, DEBUFF_S, POISON_S, GATLING_U)

// NONE1 and NONE2 hold positions 2 and 3.
enum class E_AttackSFX : std::int32_t {
    // The two placeholders keep the later values where they are: BUMBLEBEE_SHOT is 4, and would
    // drop to 2 if they were removed.
    NONE, BFRINO_SHOT, NONE1, NONE2, BUMBLEBEE_SHOT, COLIBRI_SHOT, DE_SHOT, DP_SHOT, DP_SHOT2, FACEMASHER_SHOT,
    FARO_SHOT, FARO_SHOT2, FARO_SHOT3, FE_SHOT, FN_SHOT, FN_SHOT2, FN_SHOT3, FN_SHOT4, FN_SHOT5, FN_SHOT6, HBAR_SHOT,
    HBAR_SHOT2, HORNET_SHOT, INFERNO_SHOT, KARMA_SHOT, KARMA_SHOT2, KARMA_SHOT3, MG_SHOT, MORTH_SHOT, NG_SHOT,
    NG_SHOT2, QUARD_SHOT, SL_SHOT, SL_SHOT2, SW_SHOT, TFUN_SHOT, TFUN_SHOT2, TFUN_SHOT3, UR_SHOT, UR_SHOT2, HEAVY_SHOT,
    SHOCK_BIG, SHOCK_BIG_2, SHOCK_HUGE, SHOCK_MED, SHOCK_SMALL, SHOCK_SMALL_2, LIGHTNING_BALL, FROST_SHOT,
    GATLING_SINGLE, GATLING_DOUBLE
};
// The placeholders are described too, so values 2 and 3 have names like any others, and code that
// goes through all the members will meet them.
BOOST_DESCRIBE_ENUM(E_AttackSFX, NONE, BFRINO_SHOT, NONE1, NONE2, BUMBLEBEE_SHOT, COLIBRI_SHOT, DE_SHOT, DP_SHOT,
    DP_SHOT2, FACEMASHER_SHOT, FARO_SHOT, FARO_SHOT2, FARO_SHOT3, FE_SHOT, FN_SHOT, FN_SHOT2, FN_SHOT3, FN_SHOT4,
    FN_SHOT5, FN_SHOT6, HBAR_SHOT, HBAR_SHOT2, HORNET_SHOT, INFERNO_SHOT, KARMA_SHOT, KARMA_SHOT2, KARMA_SHOT3,
    MG_SHOT, MORTH_SHOT, NG_SHOT, NG_SHOT2, QUARD_SHOT, SL_SHOT, SL_SHOT2, SW_SHOT, TFUN_SHOT, TFUN_SHOT2, TFUN_SHOT3,
    UR_SHOT, UR_SHOT2, HEAVY_SHOT, SHOCK_BIG, SHOCK_BIG_2, SHOCK_HUGE, SHOCK_MED, SHOCK_SMALL, SHOCK_SMALL_2,
    LIGHTNING_BALL, FROST_SHOT, GATLING_SINGLE, GATLING_DOUBLE)

enum class E_OneShotFX : std::int32_t {
    NONE, FX_RedDeadExplosion, FX_BlueDeadExplosion, FX_DropPodLanding, FX_RedSpawn, FX_BlueSpawn,
    // From here to VenomGreen_Small_Explosion the members come in threes, heavy, medium, small,
    // with values 6 to 29. Classic, for instance, takes 12, 13 and 14.
    DemonFire_Heavy_Explosion, DemonFire_Medium_Explosion, DemonFire_Small_Explosion, BrightenClassic_Heavy_Explosion,
    BrightenClassic_Medium_Explosion, BrightenClassic_Small_Explosion, Classic_Heavy_Explosion,
    Classic_Medium_Explosion, Classic_Small_Explosion, Dusty_Heavy_Explosion, Dusty_Medium_Explosion,
    Dusty_Small_Explosion, FlareRed_Heavy_Explosion, FlareRed_Medium_Explosion, FlareRed_Small_Explosion,
    IceBlue_Heavy_Explosion, IceBlue_Medium_Explosion, IceBlue_Small_Explosion, OrangeSun_Heavy_Explosion,
    OrangeSun_Medium_Explosion, OrangeSun_Small_Explosion, VenomGreen_Heavy_Explosion, VenomGreen_Medium_Explosion,
    VenomGreen_Small_Explosion, LightningStrikeSharpTall, LightningExplosionBlue, SmallExplosionFire,
    FX_OneShotBuffAttack, FX_OneShotBuffFull, FX_OneShotBuffSpeed, FX_OneShotDamage, FX_OneShotStunDamage,
    FX_SkillUnitSpawn, NukeVerticalExplosionFire, NukeVerticalExplosionGreen, vfx_MagicAbility_Beam_Blue_Mobile,
    vfx_MagicAbility_Buff02_Green_Mobile, vfx_MagicAbility_Devil_Orange_Mobile, vfx_MagicAbility_ArcaneCircle_Mobile,
    // These two names are also in E_ImpactSFX, where they are sounds and not effect templates.
    // POISON_SKILL is 45 here and 7 there, so converting one enum to the other by number gives the
    // wrong member.
    POISON_SKILL, MagicPillarBlastRed
};
BOOST_DESCRIBE_ENUM(E_OneShotFX, NONE, FX_RedDeadExplosion, FX_BlueDeadExplosion, FX_DropPodLanding, FX_RedSpawn,
    FX_BlueSpawn, DemonFire_Heavy_Explosion, DemonFire_Medium_Explosion, DemonFire_Small_Explosion,
    BrightenClassic_Heavy_Explosion, BrightenClassic_Medium_Explosion, BrightenClassic_Small_Explosion,
    Classic_Heavy_Explosion, Classic_Medium_Explosion, Classic_Small_Explosion, Dusty_Heavy_Explosion,
    Dusty_Medium_Explosion, Dusty_Small_Explosion, FlareRed_Heavy_Explosion, FlareRed_Medium_Explosion,
    FlareRed_Small_Explosion, IceBlue_Heavy_Explosion, IceBlue_Medium_Explosion, IceBlue_Small_Explosion,
    OrangeSun_Heavy_Explosion, OrangeSun_Medium_Explosion, OrangeSun_Small_Explosion, VenomGreen_Heavy_Explosion,
    VenomGreen_Medium_Explosion, VenomGreen_Small_Explosion, LightningStrikeSharpTall, LightningExplosionBlue,
    SmallExplosionFire, FX_OneShotBuffAttack, FX_OneShotBuffFull, FX_OneShotBuffSpeed, FX_OneShotDamage,
    FX_OneShotStunDamage, FX_SkillUnitSpawn, NukeVerticalExplosionFire, NukeVerticalExplosionGreen,
    vfx_MagicAbility_Beam_Blue_Mobile, vfx_MagicAbility_Buff02_Green_Mobile, vfx_MagicAbility_Devil_Orange_Mobile,
    vfx_MagicAbility_ArcaneCircle_Mobile, POISON_SKILL, MagicPillarBlastRed)

}  // namespace ombrel::protocol
