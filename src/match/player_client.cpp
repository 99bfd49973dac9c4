/*
 * Keeps one side's health and energy, and passes frame updates and agent actions on to its
 * controller. Init picks the controller from the factory map and opens the enabled_ gate that
 * OnUpdate, OnActionReceived and Heuristic check. From then on, logic runs along two paths: a
 * plain step from OnUpdate, or actions arriving through OnActionReceived for a bot side.
 */
#include "match/player_client.h"

#include <algorithm>
#include <stdexcept>

#include "data/session_persistent_data.h"
#include "engine/scene/fields.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/client_controller_bot.h"
#include "match/client_controller_local.h"
#include "match/client_controller_tutorial.h"
#include "match/game_play_manager.h"

namespace ombrel::match {

namespace {

using protocol::E_GameMode;

// Bot sides in these modes act only on the agent's decisions; elsewhere they are stepped each frame.
bool DecidesByAgentOnly(E_GameMode mode) {
    return mode == E_GameMode::ONLINE_BOT || mode == E_GameMode::BOT_TRAINING;
}

}  // namespace

PlayerClient::PlayerClient() {
    clientFactory_[E_ClientControllerType::BOT] = [] { return std::make_unique<ClientControllerBot>(); };
    clientFactory_[E_ClientControllerType::LOCAL] = [] { return std::make_unique<ClientControllerLocal>(); };
    clientFactory_[E_ClientControllerType::RIVAL_ONLINE] = [] {
        return std::make_unique<ClientControllerRivalOnline>();
    };
    clientFactory_[E_ClientControllerType::TUTORIAL] = [] {
        return std::make_unique<ClientControllerTutorial>();
    };
    clientFactory_[E_ClientControllerType::REPLAY] = [] {
        return std::make_unique<ClientControllerReplay>();
    };
    SetActionBranches(2);
}

void PlayerClient::Configure(const engine::Fields& fields) {
    decisions_.SetPeriod(fields.Int("decisionPeriod", decisions_.Period()));
}

// The old controller is destroyed before the new one is built, and playerID_ is set before the
// controller's Init receives this object. An unregistered type throws and leaves the side without
// a controller.
void PlayerClient::Init(E_ClientControllerType controllerType, std::int32_t playerID) {
    controller_.reset();
    playerID_ = playerID;
    const auto factory = clientFactory_.find(controllerType);
    if (factory == clientFactory_.end()) throw std::invalid_argument("a side needs a controller type");
    controller_ = factory->second();
    controller_->Init(*this);
    enabled_ = true;
}

// Enable and Disable reach only the controller; enabled_ is set by Init and is not touched here.
void PlayerClient::Enable() {
    if (controller_ != nullptr) controller_->EnableController();
}

void PlayerClient::Disable() {
    if (controller_ != nullptr) controller_->DisableController();
}

// The stored health stops at 0, but the result and the display use the raw hit: 5 against 3 health
// gives left = -2, stores 0, reports 5 to the display and returns true.
bool PlayerClient::DecreaseHealth(std::int32_t amount, std::int32_t playerID) {
    const std::int32_t left = health_ - amount;
    health_ = std::max(0, left);
    if (BattleHud* hud = BattleServices::Current().hud) {
        hud->UpdateClientHealth(playerID == BattleRunner::Instance().OwnIndex(), amount);
    }
    return left <= 0;
}

void PlayerClient::AddEnergy(std::int32_t amount, bool keepProgress, bool isLocal) {
    energy_ += amount;
    if (BattleHud* hud = BattleServices::Current().hud; hud != nullptr && isLocal)
        hud->AddEnergyBars(amount, keepProgress);
}

// The amount is a negative change: -3 on 8 energy leaves 5, and the display is told to remove 3
// bars.
void PlayerClient::RemoveEnergy(std::int32_t amount, bool keepProgress, bool isLocal) {
    static_cast<void>(keepProgress);
    energy_ += amount;
    if (BattleHud* hud = BattleServices::Current().hud; hud != nullptr && isLocal)
        hud->RemoveEnergyBars(-amount);
}

void PlayerClient::ForwardGameCommand(const GameCommand& command) {
    if (GamePlayManager* manager = GamePlayManager::Find()) manager->ExecutePlayerCommand(*this, command);
}

// A side without a controller counts as no bot, because dynamic_cast of a null pointer gives null.
bool PlayerClient::IsBot() const {
    return dynamic_cast<ClientControllerBot*>(controller_.get()) != nullptr;
}

void PlayerClient::OnUpdate() {
    if (!enabled_ || controller_ == nullptr) return;
    if (IsBot()) decisions_.Step(*this);
    // The empty span marks a step without agent actions, unlike the call in OnActionReceived.
    if (!DecidesByAgentOnly(Session().GAME_MODE)) controller_->UpdateLogic({});
}

void PlayerClient::OnActionReceived(std::span<const float> actions) {
    if (!enabled_ || !IsBot()) return;
    const GamePlayManager* manager = GamePlayManager::Find();
    const BattleHud* hud = BattleServices::Current().hud;
    // Without a display the match clock is the battle manager's own.
    const bool timerRunning =
        hud != nullptr ? hud->MatchTimerRunning() : manager != nullptr && manager->MatchRunning();
    if (timerRunning) controller_->UpdateLogic(actions);
}

void PlayerClient::Heuristic(std::span<float> actionsOut) {
    if (!enabled_) return;
    if (auto* bot = dynamic_cast<ClientControllerBot*>(controller_.get())) bot->Decide(actionsOut);
}

// Outside bot training the vector is filled with zeros up to kObservationSize: 3500 collected
// values get 16 zeros, and a side that observes nothing sends zeros alone. Bot training returns
// before the padding and keeps the length the controller wrote.
void PlayerClient::CollectObservations(platform::ObservationSink& sink) {
    const data::SessionPersistentData& session = Session();
    const bool observes =
        session.GAME_MODE == E_GameMode::ONLINE_BOT || session.GAME_MODE == E_GameMode::BOT_TRAINING;
    if (enabled_ && observes && session.matchRunning) {
        if (auto* bot = dynamic_cast<ClientControllerBot*>(controller_.get())) bot->CollectObservations(sink);
    }
    if (session.GAME_MODE == E_GameMode::BOT_TRAINING) return;
    while (sink.Count() < kObservationSize)
        sink.Add(0.0f);
}

}  // namespace ombrel::match
