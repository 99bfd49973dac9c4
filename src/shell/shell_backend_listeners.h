#pragma once
// What the backend client tells the shell, passed on to whichever of the app-wide screens exists
// at that moment: the no-connection overlay, the error pop-up, the restart and analytics. The
// client can speak before the start scene has built them (or while a restart has removed them);
// then the word is dropped, which is what a missing screen would do with it.

#include "backend/backend_listeners.h"
#include "data/player_db.h"

namespace ombrel::shell {

class ShellBackendListeners final : public backend::ConnectionOverlayListener,
                                    public backend::ShellListener,
                                    public backend::AnalyticsListener,
                                    public backend::ShopListener,
                                    public data::DeckPlacementListener {
public:
    backend::BackendListeners All() { return {this, this, this, nullptr, this, this}; }

    void AddRequest(std::int32_t id) override;
    void RemoveRequest(std::int32_t id) override;

    void ShowErrorPopUp(backend::PopUpKind kind) override;
    void SetPlayerId(const std::string& userId) override;
    void RestartGame() override;
    void ShowUnavailableReplay() override;
    void SetTutorialHandOverBattle(float delay) override;

    void SendEvent(const std::string& name, const Properties& properties) override;
    void SetCustomId(const std::string& userId) override;
    void Progression(const std::string& progression) override;

    // A gold exchange the server refused: the paid pop-up and the shop's purchase close, and the
    // cores pop-up offers the shop's core packs instead.
    void ShowCoresNeeded(std::int32_t cores) override;

    // A card a chest put into the decks takes its place on the deck page, when the menus show one.
    void PlaceCardWhenEmpty(const std::string& unitId, bool inAllDecks) override;
};

}  // namespace ombrel::shell
