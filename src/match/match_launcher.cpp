/*
 * Turns a battle button press into a prepared battle or back into an idle menu. The button
 * handlers write the chosen mode into the shared session, and BattleButtonPressed reads it back to
 * pick a tutorial, bot training, a horde request or a search. A search then advances through
 * state_, which OnUpdate drives once per frame, until a rival is met or a bot reply reaches
 * PrepareGame. Errors and completed cancels end in ResetLaunchState, which raises launch_ so that
 * replies still on their way are ignored. The mode must therefore be set before the launch begins
 * and is wiped when it is reset.
 */
#include "match/match_launcher.h"

#include <algorithm>
#include <cctype>

#include "backend/backend_manager.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/text/localization.h"
#include "match/battle_services.h"
#include "match/game_mode_rules.h"
#include "match/rival_requests.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;
using protocol::E_GameSubMode;

constexpr std::int32_t k_initialEnergyTutorial1 = 8;
constexpr std::int32_t k_initialEnergyTutorial2 = 7;
constexpr std::int32_t k_initialEnergyTutorial3 = 7;
constexpr std::int32_t kDeckSize = 8;

// Null both when there is no metadata and when its general config has not been filled in, so
// callers carry their own fallbacks: 5 starting energy, and 3 to 6 seconds of search.
const protocol::GeneralGameConfigData* Config() {
    const data::GameMetaDataDB* meta = BattleServices::Current().meta;
    return meta != nullptr ? meta->GeneralGameConfig.get() : nullptr;
}

// A rival the server supplies must be playable: eight known troop or spell cards and two known
// turrets. Anything else is taken for no rival at all.
bool IsPlayableDeck(const protocol::PlayerJoinedData& bot) {
    const data::UnitDB* units = BattleServices::Current().units;
    if (units == nullptr || bot.RivalBattleUnits.size() != static_cast<std::size_t>(kDeckSize)) return false;
    // An unknown unit id surfaces as std::out_of_range from the lookup; catching it around both
    // loops turns one bad card or turret into a refused deck rather than a crash.
    try {
        int troops = 0;
        for (const protocol::DeckUnit& card : bot.RivalBattleUnits) {
            const protocol::E_UnitType type = units->GetUnitData(card.DeckIUnitID).TypeEnum;
            if (type != protocol::E_UnitType::TROOP && type != protocol::E_UnitType::SPELL) return false;
            // The comparison adds 1 for a troop and 0 for a spell. Five troops and three spells
            // pass the final check, while four of each fail it.
            troops += type == protocol::E_UnitType::TROOP;
        }
        for (const protocol::DeckUnit* turret : {&bot.RivalTopTurret, &bot.RivalBotTurret}) {
            if (units->GetUnitData(turret->DeckIUnitID).TypeEnum != protocol::E_UnitType::TURRET)
                return false;
        }
        // A hand is four troops; position 1 becomes a spell.
        return troops >= 5;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// A name chosen by a player is letters, digits and "-"; one not chosen yet stands for the player id,
// so a room name is always one the room service takes.
std::string RoomNamePart(const std::string& nickName, const std::string& playerID) {
    // The length limits are inclusive: "Ann" and a name of 14 characters are kept, "Al" is not. A
    // space or an underscore is enough to make the name fall back to the id.
    const bool plain = nickName.size() >= 3 && nickName.size() <= 14 &&
                       std::all_of(nickName.begin(), nickName.end(), [](char c) {
                           // The cast matters for bytes of non-ASCII names: where char is signed
                           // they are negative, and std::isalnum is undefined for such values.
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
                       });
    if (plain) return nickName;
    // The fallback keeps the first 14 letters and digits of the id and drops the rest, so "ab-12"
    // gives "ab12". An id with none of them gives "Player", so the part is never empty.
    std::string part;
    for (char c : playerID)
        if (std::isalnum(static_cast<unsigned char>(c)) && part.size() < 14) part += c;
    return part.empty() ? std::string("Player") : part;
}

// The hub's first chest slot that holds a chest, or its first slot when none does.
std::string ChestSlotToOpen() {
    // The result is a name built from the slot's index: if slots 0 and 1 are empty and slot 2
    // holds a chest, it is "ChestSlot2". Without player or chest data it is "ChestSlot0".
    // StartTutorial hands it to the shell as the target of the pointing hand.
    const data::PlayerDB* player = BattleServices::Current().player;
    std::size_t slot = 0;
    if (player != nullptr && player->playerChests) {
        const auto& slots = player->playerChests->Slots;
        const auto found = std::find_if(slots.begin(), slots.end(), [](const protocol::ChestSlotInfo& s) {
            return s.ChestStatusEnum != protocol::E_ChestStatus::NONE;
        });
        if (found != slots.end()) slot = static_cast<std::size_t>(found - slots.begin());
    }
    return "ChestSlot" + std::to_string(slot);
}

}  // namespace

std::int32_t MatchLauncher::InitialEnergy() {
    const protocol::GeneralGameConfigData* config = Config();
    return config != nullptr ? config->InitialEnergy : 5;
}

// The current value doubles as the default, so a scene that does not set the field keeps the 16
// seconds from the header.
void MatchLauncher::Configure(const engine::Fields& fields) {
    maxSearchTimer_ = fields.Float("maxSearchTimer", maxSearchTimer_);
}

void MatchLauncher::OnWake() {
    // The first launcher serves the whole run; a later copy removes itself.
    if (!TakePlace()) return;
    state_ = State::None;
    // Without this the launcher would go away with the scene it woke in, and the launch would be
    // lost when the battle map replaces the menu.
    GetWorld().KeepAcrossScenes(Object());
    // Back in the menus, the last launch is over.
    GetWorld().sceneLoaded.Add(Life(), [this](engine::Scene& scene) {
        if (scene.Name() == "Menus") ResetLaunchState();
    });
}

// A later copy that removed itself also comes through here. It must leave at once, or it would
// detach the room callbacks and give up the place of the launcher still in use.
void MatchLauncher::OnDestroy() {
    if (Find() != this) return;
    if (platform::rooms::RoomClient* rooms = Rooms()) rooms->SetCallbacks(nullptr);
    LeavePlace();
}

// Unscaled time keeps the search and cancel timers running at real speed even when the game's time
// scale is changed or set to zero.
double MatchLauncher::Now() const {
    return Time().unscaledTime;
}

// The upper end is excluded, hence the minus 1 for a distribution that includes both ends: (3, 6)
// gives 3, 4 or 5. An empty or reversed range returns min, because the distribution requires its
// first bound not to exceed its second.
std::int32_t MatchLauncher::RandomInt(std::int32_t min, std::int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<std::int32_t>(min, maxExclusive - 1)(ids_);
}

// With nine arenas this accepts "Arena0" to "Arena8". The length test comes first, so name[5]
// exists when it is read and "Arena10" is refused.
bool MatchLauncher::IsArenaName(std::string_view name) {
    return name.size() == 6 && name.starts_with("Arena") && name[5] >= '0' && name[5] < '0' + kArenaCount;
}

void MatchLauncher::BattleBtnCallback() {
    if (MatchShell* shell = BattleServices::Current().shell)
        shell->PlayUISound(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    // The same button starts and cancels a search. This test must precede LaunchUnderWay, which is
    // also true during most of a search and would swallow the cancel.
    if (searchingForOpponent_) return CancelSearchForOpponent(false);
    if (LaunchUnderWay()) return;
    // The mode is written only after the check above, so a stray press cannot change the mode of a
    // launch that is already running.
    Session().GAME_MODE = E_GameMode::ONLINE;
    Session().GAME_SUBMODE = E_GameSubMode::NONE;
    BattleButtonPressed();
}

void MatchLauncher::EventBattleBtnCallback() {
    if (MatchShell* shell = BattleServices::Current().shell)
        shell->PlayUISound(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    if (searchingForOpponent_) return CancelSearchForOpponent(false);
    if (LaunchUnderWay()) return;
    const data::GameMetaDataDB* meta = BattleServices::Current().meta;
    Session().GAME_MODE = E_GameMode::ONLINE_EVENT;
    // The submode is whichever event the metadata names as current; without event data the battle
    // goes ahead as an event with no submode.
    Session().GAME_SUBMODE =
        meta != nullptr && meta->EventsData ? meta->EventsData->CurrentEventEnum : E_GameSubMode::NONE;
    BattleButtonPressed();
}

void MatchLauncher::HordeBattleBtnCallback() {
    BattleServices& services = BattleServices::Current();
    // The horde data is tested before anything else because its current horde is read below to set
    // the submode.
    if (services.meta == nullptr || services.meta->HordesData == nullptr) {
        if (services.shell != nullptr) services.shell->ShowToast("Horde temporarily disabled");
        return;
    }
    if (services.shell != nullptr) services.shell->PlayUISound(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    // A horde launch already under way is not started twice.
    if (LaunchUnderWay()) return;
    Session().GAME_MODE = E_GameMode::HORDE;
    Session().GAME_SUBMODE = services.meta->HordesData->CurrentHordeEnum;
    BattleButtonPressed();
}

void MatchLauncher::TestBattleBtnCallback() {
    BattleServices& services = BattleServices::Current();
    if (services.shell != nullptr) services.shell->PlayUISound(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    if (LaunchUnderWay()) return;
    SetMatchID();
    const protocol::PlayerInfo* info =
        services.player != nullptr ? services.player->playerInfo.get() : nullptr;
    const std::int32_t ranking = info != nullptr ? info->Ranking : 0;
    const std::int32_t level = info != nullptr ? info->Level : 1;
    // This path goes straight to PrepareGame, past the tutorial and deck checks. The trainer's
    // trophies lie from 5 below to 4 above the player's and never under zero: a ranking of 2 with
    // a draw of -5 gives 0.
    PrepareGame(E_GameMode::TEST_DECK, false, GetCurrentMapGUID(), InitialEnergy(), "Trainer",
                std::max(0, ranking + RandomInt(-5, 5)), level, E_GameSubMode::NONE);
}

// Any state but None counts, including Error and CancelingGame, so a new battle cannot begin until
// ResetLaunchState has run. The map load is tested on its own because it is held separately from
// the state.
bool MatchLauncher::LaunchUnderWay() const {
    return state_ != State::None || gamelaunched_ || mapLoad_ != nullptr;
}

bool MatchLauncher::HasFullDeck() const {
    const data::PlayerDB* player = BattleServices::Current().player;
    if (player == nullptr) return false;
    // A deck that cannot be resolved counts as not full. Catching std::logic_error also covers
    // std::out_of_range, which derives from it.
    try {
        return player->GetPlayerDeckUnits().size() >= static_cast<std::size_t>(kDeckSize);
    } catch (const std::logic_error&) {
        return false;
    }
}

void MatchLauncher::BattleButtonPressed() {
    if (searchingForOpponent_) return CancelSearchForOpponent(false);
    // One launch at a time: a press while a battle is being prepared does nothing.
    if (LaunchUnderWay()) return;
    BattleServices& services = BattleServices::Current();
    const protocol::PlayerInfo* info =
        services.player != nullptr ? services.player->playerInfo.get() : nullptr;
    // The tutorial outranks the chosen mode: at steps 0 to 4 any battle button that arrives here
    // leads to StartTutorial. Absent player info counts as step 0, so it too leads to the first
    // tutorial.
    const std::int32_t step = info != nullptr ? info->TutorialStep : 0;
    if (step < 5) return StartTutorial(step);
    data::SessionPersistentData& session = Session();
    if (session.IS_BOT_TRAINING) {
        return PrepareGame(E_GameMode::BOT_TRAINING, false, "Arena0", InitialEnergy(), "RIVAL_BOT", 100, 1,
                           E_GameSubMode::NONE);
    }
    if (session.GAME_MODE == E_GameMode::HORDE) {
        // Leaving None before the request goes out makes LaunchUnderWay true, so a second press
        // while the reply is pending asks for nothing.
        state_ = State::WaitingForBotInfo;
        const std::uint64_t launch = launch_;
        RequestHordeBot(
            services.backend, ModeName(session.GAME_MODE), SubModeName(session.GAME_SUBMODE),
            [this, launch, life = Life().Watch()](bool ok, std::optional<protocol::PlayerJoinedData> bot) {
                // The life test must come first: comparing launch_ reads this object, which may be
                // gone by the time the reply arrives. The number then rejects a reply that belongs
                // to a launch since reset.
                if (life.Alive() && launch == launch_) OnLocalBotInfoReceived(ok, bot);
            });
        return;
    }
    // Only a search gets this far, so training and horde battles start without this check on the
    // player's deck.
    if (!HasFullDeck()) {
        if (services.shell != nullptr) services.shell->ShowDeckCardsToast();
        return;
    }
    SearchForOpponent();
}

void MatchLauncher::StartFirstTutorial(const std::string& rivalName) {
    if (searchingForOpponent_ || LaunchUnderWay()) return;
    PrepareGame(E_GameMode::TUTORIAL1, true, "Arena0", k_initialEnergyTutorial1, rivalName, 0, 1,
                E_GameSubMode::NONE);
}

void MatchLauncher::StartTutorial(std::int32_t tutorialStep) {
    static constexpr E_GameMode kModes[] = {E_GameMode::TUTORIAL1, E_GameMode::TUTORIAL2,
                                            E_GameMode::TUTORIAL3, E_GameMode::TUTORIAL4,
                                            E_GameMode::TUTORIAL5};
    // Indexed by tutorial step, in line with kModes: steps 0, 1 and 4 start with 8 energy, steps 2
    // and 3 with 7. Both arrays must keep five entries to match the clamp below.
    static constexpr std::int32_t kEnergy[] = {k_initialEnergyTutorial1, k_initialEnergyTutorial1,
                                               k_initialEnergyTutorial2, k_initialEnergyTutorial3,
                                               k_initialEnergyTutorial1};
    const auto index = static_cast<std::size_t>(std::clamp(tutorialStep, 0, 4));
    if (index == 3 && !HasFullDeck()) {
        // The fourth battle needs a full deck; the hand points at a chest to open for cards.
        if (MatchShell* shell = BattleServices::Current().shell) {
            shell->ShowDeckCardsToast();
            // Nothing has been launched yet and state_ is still None, so the player can open the
            // chest and press the button again.
            shell->PointTutorialHand(ChestSlotToOpen(), 0, -150);
        }
        return;
    }
    PrepareGame(kModes[index], true, GetCurrentMapGUID(), kEnergy[index],
                engine::Localization::Instance().Get("TutorialsTexts/trainer"), 0, 1, E_GameSubMode::NONE);
}

void MatchLauncher::SetMatchID() {
    const data::PlayerDB* player = BattleServices::Current().player;
    const std::string id =
        player != nullptr && player->playerInfo ? player->playerInfo->PlayerID : std::string();
    matchIDAssigned_ = true;
    if (Session().GAME_MODE == E_GameMode::FRIENDLY) {
        // A friendly room is named after its players, so the invitation reads as who is waiting.
        const std::string own =
            RoomNamePart(player != nullptr ? player->PublicNickName() : std::string(), id);
        // Drawn once up front because both friendly forms use it. A challenge from outside a squad
        // reads like "Anna-Bob7-512", one from a squad like "FRIENDLYSQUAD-Anna-512-8040".
        const std::string a = std::to_string(RandomInt(0, 9999));
        Session().MATCH_ID = friendlyFromSquad_
                                 ? "FRIENDLYSQUAD-" + own + "-" + a + "-" + std::to_string(RandomInt(0, 9999))
                                 : own + "-" + RoomNamePart(friendNickName_, friendID_) + "-" + a;
        return;
    }
    // Four random numbers, each followed by a dash, and then up to four characters of the player
    // id: "12-9041-7-388-ab3f". The numbers are not padded, so the length varies. With no player
    // id the result ends in the dash.
    std::string match;
    for (int i = 0; i < 4; ++i)
        match += std::to_string(RandomInt(0, 9999)) + "-";
    Session().MATCH_ID = match + id.substr(0, std::min<std::size_t>(4, id.size()));
}

void MatchLauncher::SearchForOpponent() {
    data::SessionPersistentData& session = Session();
    BattleServices& services = BattleServices::Current();
    searchingForOpponent_ = true;
    if (services.shell != nullptr) services.shell->BlockNavigation(true, false);
    searchStartTimer_ = Now();
    maxSearchReported_ = false;
    const protocol::GeneralGameConfigData* config = Config();
    const bool event =
        session.GAME_MODE == E_GameMode::ONLINE_EVENT || session.GAME_MODE == E_GameMode::ONLINE_EVENT_BOT;
    const std::int32_t low = config == nullptr ? 3
                             : event           ? config->MinBattleSearchTimeEvent
                                               : config->MinBattleSearchTime;
    const std::int32_t high = config == nullptr ? 6
                              : event           ? config->MaxBattleSearchTimeEvent
                                                : config->MaxBattleSearchTime;
    // This is how long the search lasts before a bot takes over, in whole seconds. The high bound
    // is excluded, so the fallback limits of 3 and 6 give 3, 4 or 5.
    fakeSearchingTimerSeconds_ = RandomInt(low, high);
    if (services.shell != nullptr) services.shell->SearchingForOpponent();
    platform::rooms::RoomClient* client = Rooms();
    if (client == nullptr) {
        // A game with no room service meets nobody: the search waits out its time for a bot.
        SetMatchID();
        session.IM_HOST = true;
        // The same state as a search waiting in a room, so WaitForRival runs the usual timing and
        // requests the bot without a special case.
        state_ = State::WaitingForPlayers;
        return;
    }
    if (client->IsConnectedAndReady() && !client->InRoom()) {
        // The connection is already there, so the connect step is skipped. The action and the
        // callbacks are set before CreateOrJoinRoom so that the room's answers find this launcher
        // ready for them.
        onConnectedAction_ = E_OnConnectedAction::ONLINE_MATCH;
        client->SetCallbacks(this);
        PublishPlayerProperties();
        return CreateOrJoinRoom();
    }
    RealtimeConnect(E_OnConnectedAction::ONLINE_MATCH);
}

void MatchLauncher::OnUpdate() {
    // The room service speaks only when polled: before the battle to the launcher, during it to
    // the relay line.
    if (platform::rooms::RoomClient* rooms = Rooms()) rooms->Poll();
    const double now = Now();
    // The limit is checked before the state is handled. If it ends the search in the menu, state_
    // is None by the time of the switch and nothing more happens this frame.
    if (searchingForOpponent_ && now - searchStartTimer_ > maxSearchTimer_) MaxSearchTimeReached();
    switch (state_) {
        case State::WaitingForPlayers:
        case State::WaitingHidingRoom:
            WaitForRival(now - searchStartTimer_);
            break;
        case State::SyncingInsideRoom:
            SyncInsideRoom();
            break;
        // Runs on every frame for as long as the state stays GameReady, so both calls have to
        // tolerate being repeated.
        case State::GameReady:
            StartMatch();
            AwaitNetworkStart();
            break;
        case State::CancelingGame:
            // A cancel is held for one second before the launch is reset. LaunchUnderWay stays
            // true meanwhile, so a new search cannot overlap the one being wound up.
            if (now - cancelStartTimer_ >= 1.0) {
                ResetLaunchState();
                if (MatchShell* shell = BattleServices::Current().shell) shell->CancelSearch();
            }
            break;
        default:
            break;
    }
}

void MatchLauncher::WaitForRival(double elapsed) {
    const E_GameMode mode = Session().GAME_MODE;
    // Only the two online modes fall back to a bot; a friendly battle in the same waiting state
    // goes on waiting for its friend.
    if (mode != E_GameMode::ONLINE && mode != E_GameMode::ONLINE_EVENT) return;
    const double f = fakeSearchingTimerSeconds_;
    platform::rooms::RoomClient* rooms = Rooms();
    // With a drawn time of 5 seconds the room is hidden at 3.5 and given up at 4.25. The two tests
    // are separate ifs rather than a chain, so after a long frame both steps can happen in one
    // call, still in order.
    if (state_ == State::WaitingForPlayers && elapsed >= f - 1.5) {
        // Hidden from random joins: a rival already on its way may still come in.
        if (rooms != nullptr && rooms->InRoom()) rooms->SetRoomVisible(false);
        state_ = State::WaitingHidingRoom;
    }
    if (state_ == State::WaitingHidingRoom && elapsed >= f - 0.75) {
        // The seat is given up before a bot is asked for, so no late rival meets an empty room.
        LeaveRoomAndDisconnect();
        RequestBot();
    }
}

// An event accepts 500 trophies either way, so 1200 gives 700 to 1700. Otherwise the margin
// depends on the high-ranking threshold, and from the threshold up the low end never drops below
// it: with a threshold of 4000 and a margin of 300, 4100 trophies give 4000 to 4400, not 3800 to
// 4400.
MatchLauncher::RankingWindow MatchLauncher::SearchWindow(std::int32_t trophies, bool event,
                                                         const protocol::GeneralGameConfigData& config) {
    if (event) return {trophies - 500, trophies + 500};
    if (trophies < config.HighRankingTrophies)
        return {trophies - config.MatchmakingRanking, trophies + config.MatchmakingRanking};
    return {std::max(config.HighRankingTrophies, trophies - config.MatchmakingHighRanking),
            trophies + config.MatchmakingHighRanking};
}

void MatchLauncher::RequestBot() {
    // Moving on from WaitingHidingRoom keeps WaitForRival from asking again next frame. It also
    // closes the cancel path, since CancelSearchForOpponent does not act in this state.
    state_ = State::WaitingForBotInfo;
    const data::SessionPersistentData& session = Session();
    const std::uint64_t launch = launch_;
    RequestPlayerJoined(
        BattleServices::Current().backend, 0, session.MATCH_ID, ModeName(session.GAME_MODE),
        [this, launch, life = Life().Watch()](bool ok, std::optional<protocol::PlayerJoinedData> bot) {
            if (life.Alive() && launch == launch_) OnLocalBotInfoReceived(ok, bot);
        });
}

void MatchLauncher::OnLocalBotInfoReceived(bool success,
                                           const std::optional<protocol::PlayerJoinedData>& botData) {
    if (!success) RaiseError("FindGameFailed - LocalBotSuccess", "ErrorTexts/find_game", true);
    if (!botData || !IsPlayableDeck(*botData)) {
        if (botData)
            log::Error(botData->RivalBattleUnits.size() < kDeckSize ? "Bot has less than 8 units"
                                                                    : "The bot's deck cannot be played");
        // Error keeps new launches blocked until the return to the menu resets it, but it is one
        // of the states from which the player can still cancel.
        state_ = State::Error;
        RaiseError("FindGameFailed - BotData Null", "ErrorTexts/find_game", true);
        return;
    }
    data::SessionPersistentData& session = Session();
    // From here on the session's mode tells a bot battle from one between two people. A horde
    // keeps its mode, which the branch below relies on.
    if (session.GAME_MODE == E_GameMode::ONLINE) session.GAME_MODE = E_GameMode::ONLINE_BOT;
    if (session.GAME_MODE == E_GameMode::ONLINE_EVENT) session.GAME_MODE = E_GameMode::ONLINE_EVENT_BOT;
    session.IM_HOST = true;
    session.RIVAL_DECK.Units = botData->RivalBattleUnits;
    session.RIVAL_DECK.TopTurret = botData->RivalTopTurret;
    session.RIVAL_DECK.BotTurret = botData->RivalBotTurret;
    session.RIVAL_BOT_ID = botData->BotID;
    log::Debug("Playing vs bot. BOT_ID> " + botData->BotID);
    std::string name = botData->RivalNickName;
    std::int32_t cups = botData->RivalRanking;
    std::int32_t level = botData->RivalLevel;
    if (session.GAME_MODE == E_GameMode::HORDE) {
        const BattleServices& services = BattleServices::Current();
        const std::int32_t perLevel = services.meta != nullptr && services.meta->HordeConfig
                                          ? services.meta->HordeConfig->MatchesPerLevel
                                          : 0;
        const std::int32_t current = services.player != nullptr && services.player->playerHorde
                                         ? services.player->playerHorde->CurrentHordeLevel
                                         : 0;
        // Integer division makes levels start at 1 and rise after each full group of matches: with
        // 3 matches per level, progress 0 to 2 is level 1 and progress 7 is level 3. Absent or
        // zero configuration gives level 1 and avoids dividing by zero.
        const std::int32_t hordeLevel = perLevel == 0 ? 1 : current / perLevel + 1;
        // The server's card and turret levels are overwritten, so the horde's strength follows the
        // player's progress alone. The same number also stands in for the rival's trophies and
        // level.
        for (protocol::DeckUnit& unit : session.RIVAL_DECK.Units)
            unit.Level = hordeLevel;
        session.RIVAL_DECK.TopTurret.Level = hordeLevel;
        session.RIVAL_DECK.BotTurret.Level = hordeLevel;
        name = engine::Localization::Instance().Get("MainMenusTexts/HORDE");
        cups = hordeLevel;
        level = hordeLevel;
    }
    PrepareGame(session.GAME_MODE, false, GetCurrentMapGUID(), InitialEnergy(), name, cups, level,
                session.GAME_SUBMODE);
}

void MatchLauncher::MaxSearchTimeReached() {
    // Reported once; the return to the menu follows at once.
    if (maxSearchReported_) return;
    maxSearchReported_ = true;
    if (backend::AnalyticsListener* analytics = BattleServices::Current().analytics) {
        analytics->SendEvent("MAIN_BATTLE_ERROR",
                             {{"DisconnectCause", "ReachedMaxSearchTime"},
                              {"Launcher State", std::to_string(static_cast<int>(state_))}});
    }
    // The popup gets an empty action because the return to the menu is called directly below;
    // RaiseError instead hands that return to the popup.
    if (MatchShell* shell = BattleServices::Current().shell)
        shell->ShowErrorPopUp("ErrorTexts/error", "ErrorTexts/find_game", "ErrorTexts/ok", {});
    OnErrorBackToMenu();
}

void MatchLauncher::RaiseError(const std::string& cause, const std::string& textTerm, bool backToMenu) {
    if (backend::AnalyticsListener* analytics = BattleServices::Current().analytics) {
        analytics->SendEvent("MAIN_BATTLE_ERROR", {{"DisconnectCause", cause}});
    }
    MatchShell* shell = BattleServices::Current().shell;
    if (shell == nullptr) return;
    std::function<void()> action;
    if (backToMenu) {
        // The popup may outlive the launcher, so the action watches its life before touching it.
        action = [life = Life().Watch(), this] {
            if (life.Alive()) OnErrorBackToMenu();
        };
    }
    shell->ShowErrorPopUp("ErrorTexts/error", textTerm, "ErrorTexts/ok", std::move(action));
}

void MatchLauncher::OnErrorBackToMenu() {
    engine::World& world = GetWorld();
    // Outside the menu this only starts the way back. The reset follows from the scene handler
    // added in OnWake, once "Menus" has loaded.
    if (world.ActiveScene().Name() != "Menus") {
        if (BattleHud* hud = BattleServices::Current().hud) {
            hud->BackToMenu();
        } else {
            world.LoadScene("Menus");
        }
        return;
    }
    // The mode has to be read before ResetLaunchState sets it to NONE, or a friendly battle would
    // be treated here like a search.
    if (Session().GAME_MODE != E_GameMode::FRIENDLY) {
        if (MatchShell* shell = BattleServices::Current().shell) shell->CancelSearch();
    }
    ResetLaunchState();
}

void MatchLauncher::CancelSearchForOpponent(bool) {
    if (state_ != State::WaitingForPlayers && state_ != State::WaitingHidingRoom && state_ != State::Error)
        return;
    if (backend::AnalyticsListener* analytics = BattleServices::Current().analytics)
        analytics->SendEvent("BATTLE_CANCELED", {});
    platform::rooms::RoomClient* rooms = Rooms();
    const platform::rooms::RoomState* room = rooms != nullptr ? rooms->CurrentRoom() : nullptr;
    // A rival already in the room is met: the battle goes on.
    if (room != nullptr && room->PlayerCount() > 1) return;
    // Hiding the room keeps random rivals from joining during the second before OnUpdate completes
    // the cancel.
    if (room != nullptr) rooms->SetRoomVisible(false);
    cancelStartTimer_ = Now();
    state_ = State::CancelingGame;
}

void MatchLauncher::ResetLaunchState() {
    // Raised first, so a bot or horde reply requested under the old number no longer matches and
    // is dropped.
    ++launch_;
    searchingForOpponent_ = false;
    gamelaunched_ = false;
    matchIDAssigned_ = false;
    maxSearchReported_ = false;
    data::SessionPersistentData& session = Session();
    session.IM_HOST = false;
    session.GAME_MODE = E_GameMode::NONE;
    session.GAME_SUBMODE = E_GameSubMode::NONE;
    session.REPLAY_GAME_MODE = E_GameMode::NONE;
    session.REPLAY_GAME_SUBMODE = E_GameSubMode::NONE;
    state_ = State::None;
    searchStartTimer_ = 0;
    mapLoad_.reset();
    replay_.reset();
    LeaveRoomAndDisconnect();
    // Undoes the navigation block set by SearchForOpponent. It stays untouched outside the menu
    // and when the last battle brought an arena promotion.
    if (GetWorld().ActiveScene().Name() == "Menus" && !session.LastBattleResult.ArenaPromotion) {
        if (MatchShell* shell = BattleServices::Current().shell) shell->BlockNavigation(false, true);
    }
}

}  // namespace ombrel::match
