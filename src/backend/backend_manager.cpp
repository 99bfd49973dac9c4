/*
 * Carries requests to the game server and turns the replies into store changes and callbacks.
 * Update drives it once per frame: it stamps frameStart_, polls both transports, then runs
 * whatever has come due, and the throttle and the waits compare against that stamp instead of
 * reading the clock again. A request goes through Admit, Dispatch and HandleReply, where the
 * accept and fail closures built by FetchDocument, Save and their like decide what the reply does.
 * Pushed events come in beside this path through the On... methods, and the first availability
 * report completes the wait that Init began.
 */
#include "backend/backend_manager.h"

#include "backend/reply_log.h"
#include "backend/request_family.h"
#include "core/clock.h"
#include "core/io/io_error.h"
#include "core/log.h"
#include "data/player_db.h"

#include <exception>
#include <utility>

namespace ombrel::backend {

BackendManager::BackendManager(platform::BackendConnection& connection, platform::HttpClient& http,
                               BackendStores stores, BackendListeners listeners)
    : connection_(connection), http_(http), stores_(stores), listeners_(listeners) {
    // Stamped here so that an Init before the first Update starts its wait from the present; from
    // zero, the first frame would count the clock's whole reading as time waited.
    frameStart_ = Clock::Current().Monotonic();
    connection_.SetPushListener(this);
}

BackendManager::~BackendManager() {
    // Ending the lifetime and detaching the listener come before both shutdowns, so nothing those
    // report can call back into an object being destroyed.
    lifetime_.End();
    connection_.SetPushListener(nullptr);
    connection_.Shutdown();
    http_.Shutdown();
}

void BackendManager::Update() {
    frameStart_ = Clock::Current().Monotonic();
    connection_.Poll();
    http_.Poll();
    if (signInAnswer_ && frameStart_ >= signInAnswer_->due) {
        const GamesSignInAnswer answer = std::move(*signInAnswer_);
        // Emptied before the call, so an answer stored while AfterGamesSignIn runs is not wiped
        // afterwards.
        signInAnswer_.reset();
        AfterGamesSignIn(answer.success, answer.error);
    }
    // Taken out before they are asked: asking may schedule more.
    std::vector<DelayedReplayCheck> due;
    std::erase_if(delayedReplayChecks_, [this, &due](DelayedReplayCheck& check) {
        // A check due at 12.0 s stays queued on a frame stamped 11.99 s and is taken on one
        // stamped 12.0 s.
        if (frameStart_ < check.due) return false;
        due.push_back(std::move(check));
        return true;
    });
    for (DelayedReplayCheck& check : due)
        UploadReplayWithCheck(std::move(check.replay), std::move(check.matchID));
    // Tested after the poll, so an availability report delivered in this same frame beats the
    // time-out. With Init at 5.0 s, a frame at exactly 13.0 s still waits and the next one gives
    // up; setting initResponse_ then keeps the pop-up from returning on later frames.
    if (gameLaunched_ && !initResponse_) {
        const double waited = std::chrono::duration<double>(frameStart_ - initTime_).count();
        if (waited > kInitWaitingSeconds) {
            // The wait itself stays: an answer after the pop-up still lets the start-up go on.
            initResponse_ = true;
            Tell("APP_BACKEND_TIMEOUT", {});
            log::Error("The game server did not answer within 8 seconds");
            if (listeners_.shell) listeners_.shell->ShowErrorPopUp(PopUpKind::Timeout);
        }
    }
}

void BackendManager::SendEmailError(std::string_view from, std::string_view error, bool popup) {
    log::Error("ERROR IN " + std::string(from) + ": " + std::string(error));
    if (popup && listeners_.shell) listeners_.shell->ShowErrorPopUp(PopUpKind::Critical);
}

void BackendManager::Init(ReplyCallback<bool> onInitDone) {
    gameLaunched_ = true;
    initResponse_ = false;
    initTime_ = frameStart_;
    onBackendAvailableCheck_ = std::move(onInitDone);
    // A flag of its own, apart from initResponse_: the time-out sets that one but leaves this,
    // which is how a late report still finds its callback.
    hasAvailableCheck_ = true;
    // The client listens from its creation, so the first availability report is heard.
    connection_.Start();
}

void BackendManager::OnAvailability(bool available) {
    initResponse_ = true;
    if (hasAvailableCheck_) {
        hasAvailableCheck_ = false;
        // Flag and member are cleared before the call, so a callback that runs Init again keeps
        // the new wait it sets up.
        auto wait = std::move(onBackendAvailableCheck_);
        onBackendAvailableCheck_ = {};
        if (!available) log::Error("The game server is not available");
        wait(available);
        return;
    }
    if (!available) {
        if (listeners_.match) listeners_.match->FriendlyInvitationWithdrawn();
        log::Error("The connection to the game server was lost");
    }
}

bool BackendManager::PlayerStateReady() const {
    const auto& player = stores_.player;
    return player.playerInfo && player.playerFriends && player.playerSquad;
}

void BackendManager::OnScriptMessage(const std::string& dataJson) {
    // Messages about a squad or friends make no sense before the state they change is read.
    if (!PlayerStateReady() || !pushes_) return;
    try {
        const auto document = io::JsonDocument::Parse(dataJson, "pushed message");
        pushes_->OnNewInstantCommunication(document.Root());
    } catch (const std::exception& error) {
        log::Warning(std::string("A pushed message was refused: ") + error.what());
    }
}

void BackendManager::OnLoginEnded() {
    log::Info("The server ended this login");
    if (listeners_.shell) listeners_.shell->RestartGame();
}

void BackendManager::OnLoginResumed(const std::string& scriptDataJson) {
    // The new line's login carries a new room ticket; the old one ended with the old line.
    try {
        const auto login = io::JsonDocument::Parse(scriptDataJson, "resumed login");
        // Without a readable string here the earlier ticket stays. The listeners below are told
        // either way, and only after the ticket is replaced, so a screen asking again sees the new
        // one.
        if (auto ticket = login.Root().Find("roomTicket"); ticket && ticket->IsString())
            roomTicket_ = ticket->String();
    } catch (const io::JsonError& error) {
        log::Warning(std::string("The resumed login does not read: ") + error.what());
    }
    log::Info("The line to the game server is back and the login was taken up again");
    onLineResumed.Invoke();
}

bool BackendManager::Admit(std::string_view operation) {
    const RequestFamily& family = FindRequestFamily(operation);
    // Time is the frame's stamp, so two taps handled in one frame count as 0 s apart.
    return !family.throttled || throttle_.Accept(operation, frameStart_);
}

void BackendManager::Request(std::string_view operation, protocol::EventRequest request, Accept accept,
                             Fail fail) {
    // A refused call ends silently: neither accept nor fail runs and no id is taken, so a caller
    // must not count on hearing back.
    if (!Admit(operation)) return;
    Dispatch(operation, std::move(request), true, std::move(accept), std::move(fail));
}

void BackendManager::Dispatch(std::string_view operation, platform::BackendCall call, bool timed,
                              Accept accept, Fail fail) {
    std::optional<std::int32_t> id;
    if (timed) {
        // The first id is 0, a valid one, which is why an untimed call is marked by an empty
        // optional and not by zero.
        id = currentRequestID_++;
        if (listeners_.overlay) listeners_.overlay->AddRequest(*id);
    }
    // The operation name is captured as a view, not copied, so its text must outlive the reply;
    // string literals do.
    connection_.Send(std::move(call), Tie(lifetime_, [this, operation, id, accept = std::move(accept),
                                                      fail = std::move(fail)](platform::BackendReply reply) {
                         HandleReply(operation, id, std::move(reply), accept, fail);
                     }));
}

void BackendManager::HandleReply(std::string_view operation, std::optional<std::int32_t> id,
                                 platform::BackendReply reply, const Accept& accept, const Fail& fail) {
    const RequestFamily& family = FindRequestFamily(operation);
    std::function<void()> callBack;
    bool accepted = false;
    if (reply.Failed()) {
        // A call the server never answered says nothing about the game's data, only that the
        // line is gone: the caller's own road follows (the start-up's numbered retry), never the
        // pop-up that cannot be closed.
        SendEmailError(operation, *reply.error, family.critical && !reply.lineLost);
    } else {
        try {
            const auto document =
                io::JsonDocument::Parse(reply.scriptData, std::string("reply of ") + std::string(operation));
            // The level is asked first so that the log text is built only when it will be written.
            if (family.logsReply && log::Enabled(log::Level::Debug))
                log::Debug(std::string(operation) + " reply " + ReplyForLog(document.Raw()));
            callBack = accept(document.Root());
            accepted = true;
        } catch (const std::exception& error) {
            // A malformed or inconsistent reply takes the error road; nothing of it was applied.
            SendEmailError(operation, error.what(), family.critical);
        }
    }
    // The callback runs outside the try block, so an exception from the caller's code is not taken
    // for a bad reply and does not set off fail after the store has changed. The separate flag
    // lets an accept that returns no callback still count as success.
    if (accepted) {
        if (callBack) callBack();
    } else if (fail) {
        fail();
    }
    // A request started by the callback joins the overlay before this one leaves: with 4 answered
    // and 5 sent from its callback, 5 is added first and the overlay has no gap between them.
    if (id && listeners_.overlay) listeners_.overlay->RemoveRequest(*id);
}

void BackendManager::FetchDocument(std::string_view operation, std::string_view replyKey,
                                   ReplyCallback<Document> onReceived) {
    const RequestFamily& family = FindRequestFamily(operation);
    Request(
        operation, protocol::EventRequest(std::string(family.eventKey)),
        [replyKey, onReceived](const io::JsonIn& data) -> std::function<void()> {
            io::JsonDocument document;
            // The value is copied into a document of its own because the parsed reply is destroyed
            // when HandleReply leaves its try block, before the callback runs.
            document.Out().SetRawText(data.Get(replyKey).Text());
            return [onReceived, document = std::move(document)] { onReceived(document); };
        },
        [onReceived] { onReceived(std::nullopt); });
}

void BackendManager::Save(std::string_view operation, protocol::EventRequest request,
                          std::function<void()> apply) {
    Request(operation, std::move(request),
            [operation, apply = std::move(apply)](const io::JsonIn&) -> std::function<void()> {
                // Runs inside accept, so the store changes only once the server has agreed, and a
                // throw from apply takes the error road. With no fail closure, a failed save
                // leaves just the error report.
                apply();
                return [operation] { log::Debug(std::string(operation) + " saved"); };
            },
            {});
}

void BackendManager::Presence(std::string_view operation, bool isExit) {
    protocol::EventRequest request(std::string(FindRequestFamily(operation).eventKey));
    // The flag travels as the text True or False, not as a JSON boolean.
    request.Set("IS_EXIT", isExit ? "True" : "False");
    // A presence note only clears the overlay: its answer, good or bad, changes nothing.
    if (!Admit(operation)) return;
    // Taken only after Admit agrees, since a refused note would otherwise leave an id on the
    // overlay that no reply removes.
    const std::int32_t id = currentRequestID_++;
    if (listeners_.overlay) listeners_.overlay->AddRequest(id);
    connection_.Send(std::move(request), Tie(lifetime_, [this, id](platform::BackendReply) {
                         if (listeners_.overlay) listeners_.overlay->RemoveRequest(id);
                     }));
}

void BackendManager::Tell(const std::string& event, const AnalyticsListener::Properties& properties) {
    if (listeners_.analytics) listeners_.analytics->SendEvent(event, properties);
}

}  // namespace ombrel::backend
