// The launcher's road through the room service: connecting, the friendly battle's invisible room
// made by the challenger and joined by name, reading the rival from its player properties, the
// synchronisation inside the room, and the start of the battle over the room's relay.

#include <algorithm>
#include <array>

#include "backend/backend_manager.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "engine/scene/scene_load.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/game_mode_rules.h"
#include "match/match_launcher.h"
#include "match/rival_requests.h"

namespace ombrel::match {

namespace {

namespace rooms = platform::rooms;
using protocol::E_GameMode;

// Eight cards, then the top and the bottom turret.
constexpr std::size_t kPublishedDeck = 10;

// Room property keys shared by both devices, so the spelling must match on each. The creator
// writes the map and the players-connected mark, each side writes its own load flag, and
// SyncInsideRoom reads all four.
const char* kHostLoaded = "HOST-LOAD-COMPLETED";
const char* kGuestLoaded = "GUEST-LOAD-COMPLETED";
const char* kPlayersConnected = "PLAYERS-CONNECTED";
const char* kMapGuid = "MAP-GUID";

// A friendly room is joined by its name, so this lobby needs no property filter.
rooms::LobbyRef FriendlyLobby() {
    return rooms::LobbyRef{"default", rooms::LobbyKind::Default};
}

// Searches meet in a lobby whose random joins read the creator's trophies.
rooms::LobbyRef SearchLobby() {
    return rooms::LobbyRef{"default", rooms::LobbyKind::SqlFilter};
}

// The same key has to appear in the room's custom properties, in its lobby listing and in the join
// filter; if one differs, searches no longer find rooms by trophies.
const char* kTrophies = "C0";

// Null while the metadata or its general config is absent; CreateOrJoinRoom then searches with a
// default-built config.
const protocol::GeneralGameConfigData* Config() {
    const data::GameMetaDataDB* meta = BattleServices::Current().meta;
    return meta != nullptr ? meta->GeneralGameConfig.get() : nullptr;
}

std::int32_t OwnTrophies() {
    const data::PlayerDB* player = BattleServices::Current().player;
    return player != nullptr && player->playerInfo ? player->playerInfo->Ranking : 0;
}

std::int32_t TournamentLevelCap() {
    const data::GameMetaDataDB* meta = BattleServices::Current().meta;
    return meta != nullptr && meta->GeneralGameConfig
               ? std::max(1, meta->GeneralGameConfig->TournamentLevelCap)
               : 1;
}

// Never below 1, which also keeps the upper bound of the level clamp in TakeRival above its lower
// bound of 0.
std::int32_t MaxUnitLevel() {
    const data::GameMetaDataDB* meta = BattleServices::Current().meta;
    return meta != nullptr && meta->MaxUnitLevel > 0 ? meta->MaxUnitLevel : 1;
}

}  // namespace

rooms::RoomClient* MatchLauncher::Rooms() const {
    return BattleServices::Current().rooms;
}

// The pending action doubles as the mark that a room launch is alive. LeaveRoomAndDisconnect sets
// it to NONE, after which the failure callbacks that ask here do nothing.
bool MatchLauncher::InRoomRoad() const {
    return onConnectedAction_ != E_OnConnectedAction::NONE;
}

void MatchLauncher::CreateFriendlyMatch(const std::string& friendID, const std::string& friendNickName,
                                        bool fromSquad) {
    rooms::RoomClient* client = Rooms();
    if (client == nullptr || LaunchUnderWay()) {
        log::Error("A friendly battle cannot be created while another launch is under way");
        return;
    }
    if (client->IsConnectedAndReady()) {
        log::Error("A friendly battle cannot be created on a connection still open from a search");
        return;
    }
    friendlyFromSquad_ = fromSquad;
    // The mode must be in the session before connecting: RealtimeConnect builds the version from
    // it, and PublishPlayerProperties chooses the card levels by it.
    Session().GAME_MODE = E_GameMode::FRIENDLY;
    Session().GAME_SUBMODE = protocol::E_GameSubMode::NONE;
    friendNickName_ = friendNickName;
    friendID_ = friendID;
    RealtimeConnect(E_OnConnectedAction::CREATE_FRIENDLY_BATTLE);
}

void MatchLauncher::ConnectToFriendlyMatch(const std::string& matchID) {
    rooms::RoomClient* client = Rooms();
    if (client == nullptr || LaunchUnderWay()) {
        log::Error("A friendly battle cannot be joined while another launch is under way");
        return;
    }
    matchID_ = matchID;
    Session().GAME_MODE = E_GameMode::FRIENDLY;
    Session().GAME_SUBMODE = protocol::E_GameSubMode::NONE;
    // An open connection is reused, so RealtimeConnect is bypassed and the action, callbacks and
    // state it would have set are set here before the join.
    if (client->IsConnectedAndReady()) {
        onConnectedAction_ = E_OnConnectedAction::JOIN_FRIENDLY_BATTLE;
        client->SetCallbacks(this);
        state_ = State::Connecting;
        return JoinFriendlyRoom();
    }
    RealtimeConnect(E_OnConnectedAction::JOIN_FRIENDLY_BATTLE);
}

// Records what to do once connected and opens the line; OnConnectedToMaster continues from
// onConnectedAction_. Both the action and the state are set before Connect, because the callbacks
// check them.
void MatchLauncher::RealtimeConnect(E_OnConnectedAction action) {
    rooms::RoomClient* client = Rooms();
    if (client == nullptr) return;
    const data::SessionPersistentData& session = Session();
    onConnectedAction_ = action;
    state_ = State::Connecting;
    // Only equal versions meet: event battles and development builds keep pools of their own.
    std::string version = session.SimVersion.empty() ? std::string("0") : session.SimVersion;
    // The suffixes add up: "7" becomes "7_event" in an event battle and "7_event_D" when that is
    // also a development build. An empty version counts as "0".
    if (session.GAME_MODE == E_GameMode::ONLINE_EVENT || session.GAME_MODE == E_GameMode::ONLINE_EVENT_BOT)
        version += "_event";
    if (session.DevelopmentBuild) version += "_D";
    client->SetCallbacks(this);
    if (!client->Connect(version)) {
        // Still connected from an earlier launch: that line is closed and a fresh one opened.
        client->Disconnect();
        client->Connect(version);
    }
}

void MatchLauncher::OnConnectedToMaster() {
    rooms::RoomClient* client = Rooms();
    if (client == nullptr) return;
    if (state_ != State::Connecting) {
        // A connection nobody waits for any more: dropped, and nothing starts.
        ResetLaunchState();
        return;
    }
    const data::PlayerDB* player = BattleServices::Current().player;
    client->SetPlayerName(player != nullptr ? player->PublicNickName() : std::string());
    // Published before any room is created or joined, because the other device reads the deck from
    // these properties as soon as the two meet in OnJoinedRoom or OnPlayerEntered.
    PublishPlayerProperties();
    switch (onConnectedAction_) {
        case E_OnConnectedAction::ONLINE_MATCH:
            return CreateOrJoinRoom();
        case E_OnConnectedAction::CREATE_FRIENDLY_BATTLE:
            return CreateFriendlyRoom();
        case E_OnConnectedAction::JOIN_FRIENDLY_BATTLE:
            return JoinFriendlyRoom();
        default:
            return;
    }
}

// Writes the properties that TakeRival reads on the other device; names, value types and list
// lengths must agree between the two methods. Without player info nothing is published, and the
// rival ends up with an empty deck for this side.
void MatchLauncher::PublishPlayerProperties() {
    rooms::RoomClient* client = Rooms();
    const data::PlayerDB* player = BattleServices::Current().player;
    if (client == nullptr || player == nullptr || !player->playerInfo) return;
    const bool friendly = Session().GAME_MODE == E_GameMode::FRIENDLY;
    // Both lists keep their ten slots even for a short deck, since TakeRival rejects any other
    // length. With six cards, slots 6 and 7 stay empty at level 0, and the turrets still sit at 8
    // and 9.
    std::vector<std::string> ids(kPublishedDeck);
    std::vector<std::int32_t> levels(kPublishedDeck, 0);
    // A deck that cannot be read does not stop the launch: the slots filled before the exception
    // are still published and the rest stay empty.
    try {
        const std::vector<protocol::DeckUnit> cards = player->GetPlayerDeckUnits();
        for (std::size_t i = 0; i < 8 && i < cards.size(); ++i)
            ids[i] = cards[i].DeckIUnitID;
        ids[8] = player->GetPlayerTurretUnit(sim::E_TurretLoc::LOCAL_TOP).DeckIUnitID;
        ids[9] = player->GetPlayerTurretUnit(sim::E_TurretLoc::LOCAL_BOT).DeckIUnitID;
    } catch (const std::logic_error& error) {
        log::Error(std::string("The active deck cannot be published: ") + error.what());
    }
    // A friendly battle is fought with every card at the tournament level, whatever was collected.
    for (std::size_t i = 0; i < kPublishedDeck; ++i) {
        if (ids[i].empty()) continue;
        levels[i] = friendly ? TournamentLevelCap() : player->GetPlayerUnitLevel(ids[i]);
    }
    const protocol::PlayerInfo& info = *player->playerInfo;
    client->SetPlayerProperties({{"Ranking", info.Ranking},
                                 {"Level", info.Level},
                                 {"Clan", std::string("None")},
                                 {"BattleDeckUnits", ids},
                                 {"BattleDeckUnitsLevel", levels}});
}

// RegisterHostedMatch comes first because it sets the match ID, which names the room, and the
// CreatingRoom state, without which OnCreatedRoom would ignore the answer. The room is kept
// invisible, so the friend needs its name to get in.
void MatchLauncher::CreateFriendlyRoom() {
    RegisterHostedMatch(ModeName(E_GameMode::FRIENDLY));
    rooms::RoomOptions options;
    options.isVisible = false;
    options.maxPlayers = 2;
    options.playerTtlMs = kPlayerTtlMs;
    if (!Rooms()->CreateRoom(Session().MATCH_ID, options, FriendlyLobby()))
        OnCreateRoomFailed("the room service is not ready");
}

// Tries to join a waiting room first; OnJoinRandomFailed falls back to hosting one. The state is
// set before the request, since that fallback ignores a failure in any other state.
void MatchLauncher::CreateOrJoinRoom() {
    rooms::RoomClient* client = Rooms();
    state_ = State::JoiningRandomRoom;
    const protocol::GeneralGameConfigData* config = Config();
    const E_GameMode mode = Session().GAME_MODE;
    const bool event = mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT;
    const RankingWindow window =
        SearchWindow(OwnTrophies(), event, config != nullptr ? *config : protocol::GeneralGameConfigData{});
    // A window from 900 to 1100 gives "C0 BETWEEN 900 AND 1100", and BETWEEN includes both ends.
    const std::string filter = std::string(kTrophies) + " BETWEEN " + std::to_string(window.low) + " AND " +
                               std::to_string(window.high);
    // Joining is answered by "joined" or "random join failed"; a client not ready hears neither.
    if (!client->JoinRandomRoom(SearchLobby(), 2, filter))
        OnJoinRandomFailed("the room service is not ready");
}

void MatchLauncher::OnJoinRandomFailed(const std::string& message) {
    // A failure that arrives after the launch was dropped or has moved on must not create a room.
    // CreateSearchRoom changes the state, so a repeated failure is ignored as well.
    if (!InRoomRoad() || state_ != State::JoiningRandomRoom) return;
    log::Debug("No room joined (" + message + ")");
    CreateSearchRoom();
}

// The visible counterpart of CreateFriendlyRoom: the creator's trophies are stored and listed in
// the lobby, where the filter of another searching player can match them.
void MatchLauncher::CreateSearchRoom() {
    RegisterHostedMatch("NONE");
    rooms::RoomOptions options;
    options.isVisible = true;
    options.maxPlayers = 2;
    options.playerTtlMs = kPlayerTtlMs;
    options.customProperties = {{kTrophies, OwnTrophies()}};
    options.listedInLobby = {kTrophies};
    log::Debug("No rooms available, creating room: " + Session().MATCH_ID);
    if (!Rooms()->CreateRoom(Session().MATCH_ID, options, SearchLobby()))
        OnCreateRoomFailed("the room service is not ready");
}

// Shared first step of both hosting paths: state, match ID and host role are set before the room
// exists. The backend call runs beside the room creation, and without a backend it is simply left
// out.
void MatchLauncher::RegisterHostedMatch(const std::string& modeName) {
    BattleServices& services = BattleServices::Current();
    data::SessionPersistentData& session = Session();
    state_ = State::CreatingRoom;
    SetMatchID();
    session.IM_HOST = true;
    if (services.backend == nullptr) return;
    // The launch number is captured by value, so a late refusal for an earlier launch finds a
    // different launch_ and raises no error over the current one.
    const std::uint64_t launch = launch_;
    const std::int32_t deck = services.player != nullptr && services.player->playerUnits
                                  ? services.player->playerUnits->ActiveDeckID
                                  : 0;
    services.backend->SetPlayerBattle(session.MATCH_ID, modeName, SubModeName(session.GAME_SUBMODE), deck,
                                      backend::ReplyCallback<bool>(Life(), [this, launch](bool ok) {
                                          if (!ok && launch == launch_)
                                              RaiseError("CreatedError", "ErrorTexts/create_error", true);
                                      }));
}

void MatchLauncher::JoinFriendlyRoom() {
    if (rooms::RoomClient* client = Rooms()) client->JoinRoom(matchID_);
}

// Runs on the creator's device. A room that appears when the launcher is no longer in CreatingRoom
// gets no map and sends no invitation.
void MatchLauncher::OnCreatedRoom() {
    rooms::RoomClient* client = Rooms();
    if (client == nullptr || state_ != State::CreatingRoom) return;
    const std::string map = GetCurrentMapGUID();
    // SyncInsideRoom reads only the second key. When no map is known neither is written, and both
    // devices keep waiting for one.
    if (!map.empty()) client->SetRoomProperties({{"MAP", map}, {kMapGuid, map}});
    // The state changes before the shell is told, so OnPlayerEntered already accepts a friend who
    // answers the invitation at once.
    state_ = State::WaitingForPlayers;
    const data::SessionPersistentData& session = Session();
    if (session.GAME_MODE == E_GameMode::FRIENDLY) {
        if (MatchShell* shell = BattleServices::Current().shell)
            shell->FriendlyRoomCreated(friendlyFromSquad_, friendID_, session.MATCH_ID);
    }
}

void MatchLauncher::OnJoinedRoom() {
    rooms::RoomClient* client = Rooms();
    // The creator hears of its own room too; it is the master client and waits for its rival.
    if (client == nullptr || client->IsMasterClient()) return;
    // A friendly join arrives here still in Connecting, as only the random search moves on to
    // JoiningRandomRoom.
    if (state_ != State::Connecting && state_ != State::JoiningRandomRoom) return;
    const rooms::RoomState* room = client->CurrentRoom();
    if (room == nullptr) return;
    state_ = State::SyncingInsideRoom;
    // The guest finds its rival already in the room and takes the deck from there; the creator
    // does the same in OnPlayerEntered.
    for (const rooms::RoomPlayer& other : room->players) {
        if (other.actorNumber != client->LocalPlayer().actorNumber) TakeRival(other);
    }
    data::SessionPersistentData& session = Session();
    // The guest adopts the room's name as its match ID, so both devices refer to the battle by the
    // same one.
    session.MATCH_ID = room->name;
    session.IM_HOST = false;
    const std::uint64_t launch = launch_;
    // Only a failed answer matters here; the returned rival data is ignored because the deck came
    // from the room. With a null backend RequestPlayerJoined calls back at once with a failure, so
    // the launch ends with the error. The life and launch checks drop answers that come too late.
    RequestPlayerJoined(
        BattleServices::Current().backend, 1, room->name, ModeName(session.GAME_MODE),
        [this, launch, life = Life().Watch()](bool ok, std::optional<protocol::PlayerJoinedData>) {
            if (life.Alive() && launch == launch_ && !ok)
                RaiseError("FindGameFailed", "ErrorTexts/find_game", true);
        });
}

// The master client's half of the meeting: it marks both players as connected, takes the rival's
// deck and shuts the room. Leaving the waiting state means a further entry is ignored.
void MatchLauncher::OnPlayerEntered(const rooms::RoomPlayer& player) {
    rooms::RoomClient* client = Rooms();
    if (client == nullptr || !client->IsMasterClient()) return;
    if (state_ != State::WaitingForPlayers && state_ != State::WaitingHidingRoom) return;
    const rooms::RoomState* room = client->CurrentRoom();
    if (room == nullptr) return;
    // The mark is written once. SyncInsideRoom tests whether the key is present, not its value.
    if (!rooms::TryGetRoomProperty<bool>(*client, kPlayersConnected) && room->PlayerCount() > 1) {
        client->SetRoomProperties({{kPlayersConnected, true}});
    }
    TakeRival(player);
    Session().IM_HOST = true;
    client->SetRoomOpen(false);
    client->SetRoomVisible(false);
    state_ = State::SyncingInsideRoom;
}

// Missing or mistyped values fall back to defaults: no ranking gives 0, no level gives 1, and a
// level of 5000 becomes 999. A deck with the wrong number of ids or levels is replaced by an empty
// one, and the launch goes on.
void MatchLauncher::TakeRival(const rooms::RoomPlayer& rival) {
    // Everything here is the other device's word: types and lengths are checked, levels bounded.
    onlineRivalNickname_ = rival.nickName;
    onlineRivalRanking_ =
        std::max(0, rooms::TryGetProperty<std::int32_t>(rival.properties, "Ranking").value_or(0));
    onlineRivalLevel_ =
        std::clamp(rooms::TryGetProperty<std::int32_t>(rival.properties, "Level").value_or(1), 1, 999);
    const auto ids = rooms::TryGetProperty<std::vector<std::string>>(rival.properties, "BattleDeckUnits");
    const auto levels =
        rooms::TryGetProperty<std::vector<std::int32_t>>(rival.properties, "BattleDeckUnitsLevel");
    data::BattleDeck& deck = Session().RIVAL_DECK;
    if (!ids || !levels || ids->size() != kPublishedDeck || levels->size() != kPublishedDeck) {
        log::Warning("The rival published no readable deck");
        deck = data::BattleDeck{};
        return;
    }
    auto card = [&](std::size_t i) {
        return protocol::DeckUnit{(*ids)[i], std::clamp((*levels)[i], 0, MaxUnitLevel())};
    };
    // The slots follow PublishPlayerProperties: 0 to 7 are cards, 8 the top turret and 9 the
    // bottom one. Clearing first keeps cards of an earlier rival out of the deck.
    deck.Units.clear();
    for (std::size_t i = 0; i < 8; ++i)
        deck.Units.push_back(card(i));
    deck.TopTurret = card(8);
    deck.BotTurret = card(9);
}

// Meant to be called repeatedly: each call picks up whatever properties have arrived, and the four
// check members remember what was already seen. Both devices run the same steps, so neither
// depends on the order in which the other's writes come in.
void MatchLauncher::SyncInsideRoom() {
    rooms::RoomClient* client = Rooms();
    if (client == nullptr || !client->InRoom()) return;
    data::SessionPersistentData& session = Session();
    if (!mapGUIDCheck_) {
        // A name that is not an arena is not accepted, and the property is read again on the next
        // call.
        if (auto map = rooms::TryGetRoomProperty<std::string>(*client, kMapGuid); map && IsArenaName(*map)) {
            mapGUIDCheck_ = true;
            session.MAP_GUID = *map;
        }
    }
    // The map is named before both players are in; a room that said otherwise waits for its map.
    if (mapGUIDCheck_ && !playersConnectedCheck_ &&
        rooms::TryGetRoomProperty<bool>(*client, kPlayersConnected)) {
        // Set before PrepareGame, so the battle is prepared once however often this method runs.
        playersConnectedCheck_ = true;
        PrepareGame(session.GAME_MODE, false, session.MAP_GUID, InitialEnergy(), onlineRivalNickname_,
                    onlineRivalRanking_, onlineRivalLevel_, session.GAME_SUBMODE);
    }
    if (!hostLoadComplete_)
        hostLoadComplete_ = rooms::TryGetRoomProperty<bool>(*client, kHostLoaded).value_or(false);
    if (!guestLoadComplete_)
        guestLoadComplete_ = rooms::TryGetRoomProperty<bool>(*client, kGuestLoaded).value_or(false);
    // The load flags alone are not enough: this device must also have prepared its own game and
    // hold a map load, which AwaitNetworkStart later lets activate.
    if (hostLoadComplete_ && guestLoadComplete_ && playersConnectedCheck_ && mapLoad_ != nullptr)
        state_ = State::GameReady;
}

// Announces that this device has finished loading, under the key that fits its role. False means
// nothing was published, either because the mode has no second human or because there is no room.
bool MatchLauncher::PublishLoadFlag() {
    rooms::RoomClient* client = Rooms();
    if (!IsTwoHumanMatch(Session().GAME_MODE) || client == nullptr || !client->InRoom()) return false;
    client->SetRoomProperties({{Session().IM_HOST ? kHostLoaded : kGuestLoaded, true}});
    return true;
}

// True means the start was proposed, not that the battle runs; AwaitNetworkStart waits for the
// relay's answer. Outside a room nothing is built.
bool MatchLauncher::StartNetworkGame(lockstep::SimulationFactory factory,
                                     const lockstep::RunnerOptions& options) {
    rooms::RoomClient* client = Rooms();
    if (client == nullptr || !client->InRoom()) return false;
    // The transport comes first because the runner is built on a reference to it, and it must stay
    // alive as long as that runner.
    transport_ = std::make_unique<rooms::RoomRelayTransport>(*client);
    transport_->ProposeStart(gamePrepData_.StartParameters);
    pendingNetwork_ = std::make_unique<lockstep::NetworkRunner>(std::move(factory), *transport_, options);
    return true;
}

// Polled until the relay answers: an error drops the runner and fails the launch, no answer
// returns to wait for the next call, and a start hands the runner to BattleRunner.
void MatchLauncher::AwaitNetworkStart() {
    if (pendingNetwork_ == nullptr) return;
    // Only the relay's start counts; time spent waiting for it is no battle time.
    pendingNetwork_->Update(std::chrono::microseconds(0));
    if (!pendingNetwork_->StartError().empty()) {
        log::Error("The battle could not start: " + pendingNetwork_->StartError());
        pendingNetwork_.reset();
        RaiseError("SimulationStartFailed", "ErrorTexts/find_game", true);
        return;
    }
    if (!pendingNetwork_->Started()) return;
    // The plain pointer has to be taken before the move below empties pendingNetwork_. It owns
    // nothing and serves to tell whether BattleRunner still runs this battle.
    networkRunner_ = pendingNetwork_.get();
    if (mapLoad_) mapLoad_->AllowActivation(true);
    BattleRunner::Instance().Run(std::move(pendingNetwork_));
}

void MatchLauncher::LeaveRoomAndDisconnect() {
    // The relay line goes with its runner, and neither outlives the room.
    if (networkRunner_ != nullptr && BattleRunner::Instance().Current() == networkRunner_)
        BattleRunner::Instance().Shutdown();
    // Both runners are let go before the transport they refer to, and the transport before the
    // room client leaves the room.
    networkRunner_ = nullptr;
    pendingNetwork_.reset();
    transport_.reset();
    // Cleared before the line is closed, so the callbacks that ask InRoomRoad treat what follows
    // as expected and raise no error.
    onConnectedAction_ = E_OnConnectedAction::NONE;
    friendNickName_.clear();
    friendID_.clear();
    mapGUIDCheck_ = playersConnectedCheck_ = hostLoadComplete_ = guestLoadComplete_ = false;
    rooms::RoomClient* client = Rooms();
    if (client == nullptr) return;
    if (client->InRoom()) {
        // The room is closed and hidden before leaving, so that no searching player is sent into a
        // room its owner has given up.
        client->SetRoomOpen(false);
        client->SetRoomVisible(false);
        client->LeaveRoom(true);
    }
    if (client->InLobby()) client->LeaveLobby();
    client->Disconnect();
}

void MatchLauncher::OnPlayerLeft(const rooms::RoomPlayer&) {
    // A rival who leaves after the start is the battle's business; before it, the launch fails.
    if (!InRoomRoad() || networkRunner_ != nullptr) return;
    if (state_ != State::SyncingInsideRoom && state_ != State::GameReady) return;
    // Error is set before the message is raised, so a disconnect that follows is ignored by
    // OnDisconnected and does not raise a second one.
    state_ = State::Error;
    RaiseError("RivalDisconnected", "ErrorTexts/rival_error", true);
}

// The cause's name becomes the error's own name, while the player's text is the same for all
// causes. OnDisconnected also ends here for a line lost later.
void MatchLauncher::OnFailedToConnect(rooms::DisconnectCause cause) {
    if (!InRoomRoad()) return;
    const std::string name(rooms::DisconnectCauseName(cause));
    log::Error("The room service could not be reached: " + name);
    state_ = State::Error;
    RaiseError(name, "ErrorTexts/connect_error", true);
}

void MatchLauncher::OnDisconnected(rooms::DisconnectCause cause) {
    // A disconnect this client asked for is no failure; RealtimeConnect relies on that when it
    // closes an old line to open a fresh one.
    if (!InRoomRoad() || cause == rooms::DisconnectCause::ClientDisconnect) return;
    if (state_ == State::None || state_ == State::Error || state_ == State::CancelingGame) return;
    // A line lost before the battle began ends the launch as a failed connection does. One lost
    // during the battle leaves a battle that can never be verified again: it is given up too,
    // with the same message; after the battle the result screen no longer needs the line.
    if (networkRunner_ != nullptr && BattleRunner::Instance().Current() != networkRunner_) return;
    OnFailedToConnect(cause);
}

void MatchLauncher::OnConcurrentUserLimit() {
    if (!InRoomRoad()) return;
    state_ = State::Error;
    RaiseError("MaxCCU", "ErrorTexts/concurrent_error", false);
    // Read before the reset, so the choice below does not depend on what the reset leaves in the
    // session.
    const bool friendly = Session().GAME_MODE == E_GameMode::FRIENDLY;
    ResetLaunchState();
    // The search screen would otherwise stay up over a launcher that gave up.
    if (!friendly) {
        if (MatchShell* shell = BattleServices::Current().shell) shell->CancelSearch();
    }
}

// Answers a join by name that was refused. Unlike a failed random join there is no room to fall
// back on, so the launch ends with an error.
void MatchLauncher::OnJoinRoomFailed(const std::string& message) {
    if (!InRoomRoad()) return;
    log::Error("The room could not be joined: " + message);
    RaiseError("JoinRoomFailed", "ErrorTexts/join_error", true);
}

// Reached from the service's callback and also directly from both hosting methods when CreateRoom
// returns false, so a request that was never sent still ends the launch with a message.
void MatchLauncher::OnCreateRoomFailed(const std::string& message) {
    if (!InRoomRoad()) return;
    log::Error("The room could not be created: " + message);
    RaiseError("CreatedError", "ErrorTexts/create_error", true);
}

}  // namespace ombrel::match
