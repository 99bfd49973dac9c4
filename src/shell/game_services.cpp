/*
 * Builds and holds the game's one set of services and swaps its backend part on request. The
 * constructor checks the setup, publishes itself as the current instance, makes the backend and
 * hooks its update into the runtime's pointer stage. A renewal tears down the backend part and
 * runs the same MakeBackend again over the same stores. A reference to a store therefore outlives
 * a renewal, while one to the backend client does not.
 */
#include "shell/game_services.h"

#include "engine/runtime.h"
#include "engine/text/localization.h"
#include "platform/backend_connection.h"
#include "platform/http_client.h"
#include "platform/services/games_sign_in.h"
#include "shell/shell_backend_listeners.h"

#include <stdexcept>

namespace ombrel::shell {
namespace {

GameServices* current = nullptr;

}  // namespace

GameServices::GameServices(GameServicesSetup setup)
    : setup_(std::move(setup)),
      player_([](std::string_view term) { return engine::Localization::Instance().Get(term); }),
      listeners_(std::make_unique<ShellBackendListeners>()) {
    if (current) throw std::logic_error("the game has one set of services");
    // Only these three are required here; the accessor of any other service may be used only if
    // its pointer was set.
    if (!setup_.runtime || !setup_.connect || !setup_.http) {
        throw std::invalid_argument(
            "the game's services need a runtime, a server line and a transfer client");
    }
    current = this;
    MakeBackend();
    // Answers are handed over before any component updates, so a screen sees them in the frame
    // they arrive.
    setup_.runtime->pointerStage.Add(life_, [this](engine::input::Input&) {
        // Goes through the member on every call, so after a renewal it reaches the new client.
        backend_->Update();
        if (setup_.signIn) setup_.signIn->Poll();
    });
}

GameServices::~GameServices() {
    // Taken down in the reverse order of MakeBackend, since each part was built on the ones made
    // before it.
    pushes_.reset();
    backend_.reset();
    http_.reset();
    connection_.reset();
    if (current == this) current = nullptr;
}

GameServices& GameServices::Instance() {
    if (!current) throw std::logic_error("the game's services are made at start-up; none exist yet");
    return *current;
}

bool GameServices::Exists() {
    return current != nullptr;
}

void GameServices::MakeBackend() {
    connection_ = setup_.connect();
    http_ = setup_.http();
    backend::BackendListeners listeners = listeners_->All();
    // Set from the setup and not from the shell's own listeners; it may be null.
    listeners.match = setup_.match;
    const backend::BackendStores stores{player_, meta_, units_, session_};
    backend_ = std::make_unique<backend::BackendManager>(*connection_, *http_, stores, listeners);
    pushes_ = std::make_unique<backend::InstantCommunications>(*backend_, stores, listeners, &social_);
    backend_->SetPushedMessageListener(pushes_.get());
    // 1 after construction and 2 after the first renewal.
    ++generation_;
}

void GameServices::Quit() {
    quitAsked_ = true;
    setup_.runtime->Input().Push(engine::input::QuitEvent{});
}

void GameServices::RenewBackend() {
    // The old client goes first: it shuts its line and forgets every callback uncalled.
    pushes_.reset();
    backend_.reset();
    http_.reset();
    connection_.reset();
    MakeBackend();
}

}  // namespace ombrel::shell
