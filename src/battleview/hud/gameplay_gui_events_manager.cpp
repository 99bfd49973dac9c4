/*
 * Turns two battle events into HUD feedback. The constructor settles once whether the counters are
 * visible and writes their zero state; after that the labels change only through
 * SetCollectableCounter, reached from the subscription made in Enable. Both subscriptions hang on
 * one Lifetime, so Disable ends them together by dropping it.
 */
#include "battleview/hud/gameplay_gui_events_manager.h"

#include "data/game_meta_data_db.h"
#include "engine/ui/label.h"
#include "sim/events/frame_events.h"

namespace ombrel::battleview::hud {

using protocol::E_GameMode;
using protocol::E_GameSubMode;

namespace {

bool MegabotEvent(E_GameMode mode, E_GameSubMode subMode) {
    return (mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT) &&
           subMode == E_GameSubMode::MEGA_BOT;
}

}  // namespace

GameplayGUIEventsManager::GameplayGUIEventsManager(const HudContext& hud)
    : hud_(hud),
      containers_(&hud.Get<ui::Widget>("EventCounterContainers")),
      localCounter_(&hud.Get<ui::Label>("LocalCounter")),
      rivalCounter_(&hud.Get<ui::Label>("RivalCounter")) {
    // In a replay Mode() is REPLAY itself, so the recorded match's own mode and sub mode decide
    // instead.
    const bool shown =
        MegabotEvent(hud.Mode(), hud.SubMode()) ||
        (hud.Mode() == E_GameMode::REPLAY && MegabotEvent(hud.ReplayMode(), hud.ReplaySubMode()));
    containers_->SetActive(shown);
    const std::string empty = "0/" + std::to_string(Required());
    localCounter_->SetText(empty);
    rivalCounter_->SetText(empty);
}

bool GameplayGUIEventsManager::CountersShown() const {
    return containers_->Active();
}

// Yields 0 while the metadata or its general config is absent; a label then reads for example
// "3/0".
int GameplayGUIEventsManager::Required() const {
    const auto* meta = hud_.services.meta;
    return meta && meta->GeneralGameConfig ? meta->GeneralGameConfig->MegabotCollectablesRequired : 0;
}

void GameplayGUIEventsManager::Enable() {
    // The handlers capture this, so they may not outlive the manager; the Lifetime is a member and
    // goes with it at the latest.
    listening_ = std::make_unique<Lifetime>();
    sim::EventSetCollectableCounter::OnRaised().Add(*listening_,
                                                    [this](const sim::EventSetCollectableCounter& e) {
                                                        SetCollectableCounter(e.player().Index(), e.points());
                                                    });
    sim::EventMegabotSpawned::OnRaised().Add(*listening_,
                                             [this](const sim::EventMegabotSpawned&) { MegabotSpawned(); });
}

void GameplayGUIEventsManager::Disable() {
    listening_.reset();
}

// The inequality flips the side for a guest replay: with local index 0, an event for player 0
// gives true != true, so the points land on the rival label.
void GameplayGUIEventsManager::SetCollectableCounter(int playerIndex, int points) {
    // A replay recorded by the guest reports the sides the other way round.
    const bool local = (playerIndex == hud_.LocalPlayerIndex()) != hud_.GuestReplay();
    ui::Label& label = local ? *localCounter_ : *rivalCounter_;
    label.SetText(std::to_string(points) + "/" + std::to_string(Required()));
    PunchNumber(hud_, label, 0.15f, 0.15f);
}

void GameplayGUIEventsManager::MegabotSpawned() {
    if (hud_.Links().playGenericSound)
        hud_.Links().playGenericSound(protocol::E_GenericSFX::MEGABOT_SPAWN, 1.0f);
    if (hud_.showBanner) hud_.showBanner("Megabot");
}

}  // namespace ombrel::battleview::hud
