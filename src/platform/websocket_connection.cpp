#include "platform/websocket_connection.h"

#include "core/clock.h"
#include "core/io/json_value.h"
#include "core/log.h"
#include "core/overloaded.h"
#include "platform/reply_queue.h"
#include "protocol/envelope.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ombrel::platform {
namespace {

protocol::wire::ClientMessage ToWire(std::int64_t id, BackendCall call) {
    protocol::wire::ClientMessage message;
    message.requestId = id;
    std::visit(
        Overloaded{
            [&](DeviceLogin&& c) { message.body = protocol::wire::DeviceAuth{std::move(c.deviceId)}; },
            [&](GamesServiceLogin&& c) {
                message.body = protocol::wire::GamesServiceAuth{std::move(c.authCode), std::move(c.deviceId)};
            },
            [&](protocol::EventRequest&& c) { message.body = std::move(c); },
            [&](UploadAddressCall&& c) {
                message.body = protocol::wire::UploadAddress{std::move(c.matchId)};
            },
            [&](DownloadAddressCall&& c) {
                message.body = protocol::wire::DownloadAddress{std::move(c.uploadId)};
            },
        },
        std::move(call));
    return message;
}

// What the connection keeps of the device's login, to take it up again on a new line.
struct HeldLogin {
    std::string deviceId;
    std::string loginId;
};

// What a login's reply says of the login; nothing of it when the reply holds none.
struct LoginReply {
    std::string loginId;
    bool resumed = false;
};

LoginReply ReadLoginReply(const std::string& scriptData) {
    LoginReply read;
    try {
        const auto document = io::JsonDocument::Parse(scriptData, "login reply");
        const auto root = document.Root();
        if (auto id = root.Find("loginId"); id && id->IsString()) read.loginId = id->String();
        if (auto resumed = root.Find("resumed")) read.resumed = resumed->Bool();
    } catch (const std::exception&) {
        // A reply that does not read resumes nothing.
    }
    return read;
}

class WebSocketConnection final : public BackendConnection {
public:
    WebSocketConnection(ServerAddress address, FrameSocketSettings settings)
        : address_(std::move(address)), settings_(std::move(settings)) {
        settings_.maxIncomingFrameBytes = protocol::wire::kMaxServerFrameBytes;
    }
    ~WebSocketConnection() override { Shutdown(); }

    void Start() override {
        if (line_ != Line::NotStarted) return;
        line_ = Line::Opening;
        socket_ = OpenFrameSocket(address_, settings_);
    }

    void SetPushListener(BackendPushListener* listener) override { listener_ = listener; }

    void Send(BackendCall call, ReplyHandler onReply) override {
        const std::int64_t id = queue_.Register(RememberingLogin(call, std::move(onReply)));
        switch (line_) {
            case Line::NotStarted:
            case Line::Ended:
                queue_.PostReply(id, BackendReply::LineLost(
                                         ConnectionErrorDocument("NOT_CONNECTED", "the game is offline")));
                return;
            case Line::Down:
            case Line::Reopening:
            case Line::Resuming:
                held_.push_back({id, std::move(call)});
                return;
            case Line::Opening:
            case Line::Open:
                // A call sent after the line dropped but before Poll() heard of it waits for that
                // drop, which fails it with every other call the line carried.
                Carry(id, std::move(call));
                return;
        }
    }

    void Poll() override {
        if (line_ == Line::Down && Clock::Current().Monotonic() >= reopenAt_) Reopen();
        // Everything that has arrived is queued before any of it runs, since a handler may shut
        // the connection down.
        while (socket_) {
            auto event = socket_->Take();
            if (!event) break;
            switch (event->kind) {
                case FrameSocketEvent::Kind::Opened:
                    OnOpened();
                    break;
                case FrameSocketEvent::Kind::Text:
                case FrameSocketEvent::Kind::Binary:
                    Receive(event->bytes);
                    break;
                case FrameSocketEvent::Kind::Closed:
                    OnClosed(event->bytes);
                    break;
            }
        }
        queue_.Deliver(listener_);
    }

    void Shutdown() override {
        line_ = Line::Ended;
        queue_.Clear();
        held_.clear();
        carried_.clear();
        listener_ = nullptr;
        socket_.reset();
    }

private:
    // NotStarted, then Opening; Open once the first line opened. A drop goes Down, then Reopening
    // (a new socket connecting) and Resuming (the login taken up) back to Open. Ended is for good.
    enum class Line { NotStarted, Opening, Open, Down, Reopening, Resuming, Ended };

    struct HeldCall {
        std::int64_t id;
        BackendCall call;
    };

    // A device login's reply is kept, so a later line can take the same login up again.
    ReplyHandler RememberingLogin(const BackendCall& call, ReplyHandler onReply) {
        std::string deviceId;
        if (const auto* device = std::get_if<DeviceLogin>(&call)) deviceId = device->deviceId;
        if (const auto* games = std::get_if<GamesServiceLogin>(&call)) deviceId = games->deviceId;
        if (deviceId.empty()) return onReply;
        return [this, deviceId = std::move(deviceId), onReply = std::move(onReply)](BackendReply reply) {
            if (!reply.Failed()) login_ = HeldLogin{deviceId, ReadLoginReply(reply.scriptData).loginId};
            if (onReply) onReply(std::move(reply));
        };
    }

    void Carry(std::int64_t id, BackendCall call) {
        carried_.push_back(id);
        socket_->SendText(protocol::wire::Encode(ToWire(id, std::move(call))));
    }

    // Reads one server frame into the queue. A frame that is no known form closes nothing: it is
    // logged and skipped, and the call it might have answered fails when the line closes.
    void Receive(const std::string& frame) {
        protocol::wire::ServerMessage message;
        try {
            message = protocol::wire::DecodeServerMessage(frame);
        } catch (const std::exception& error) {
            log::Warning(std::string("The server sent a frame that is no known form: ") + error.what());
            return;
        }
        std::visit(Overloaded{
                       [&](protocol::wire::Reply& m) {
                           std::erase(carried_, m.requestId);
                           if (m.error) {
                               queue_.PostReply(m.requestId, BackendReply::Failure(ConnectionErrorDocument(
                                                                 m.error->code, m.error->message)));
                           } else {
                               queue_.PostReply(m.requestId, BackendReply::Success(std::move(m.scriptData)));
                           }
                       },
                       [&](protocol::wire::PushedMessage& m) {
                           queue_.PostPush([data = std::move(m.data)](BackendPushListener& l) {
                               l.OnScriptMessage(data);
                           });
                       },
                       [&](protocol::wire::LoginEnded&) {
                           // The server closes this line next, and no other may take its login up.
                           loginEnded_ = true;
                           queue_.PostPush([](BackendPushListener& l) { l.OnLoginEnded(); });
                       },
                       [&](protocol::wire::UploadComplete& m) {
                           queue_.PostPush([id = std::move(m.uploadId), match = std::move(m.matchId)](
                                               BackendPushListener& l) { l.OnUploadComplete(id, match); });
                       },
                   },
                   message);
    }

    void OnOpened() {
        if (line_ == Line::Opening) {
            line_ = Line::Open;
            queue_.PostPush([](BackendPushListener& l) { l.OnAvailability(true); });
            return;
        }
        log::Info("The line to the game server is open again");
        reopenTries_ = 0;
        if (!login_) return OpenAgain();
        // The login goes first: nothing held may reach the server before it.
        line_ = Line::Resuming;
        const std::int64_t id = queue_.Register([this](BackendReply reply) { OnResumed(std::move(reply)); });
        carried_.push_back(id);
        protocol::wire::ClientMessage message;
        message.requestId = id;
        message.body = protocol::wire::DeviceAuth{login_->deviceId, login_->loginId};
        socket_->SendText(protocol::wire::Encode(message));
    }

    void OnResumed(BackendReply reply) {
        // The line dropped again before the answer: that drop has planned the next try.
        if (reply.lineLost || line_ != Line::Resuming) return;
        const LoginReply read = reply.Failed() ? LoginReply{} : ReadLoginReply(reply.scriptData);
        if (!read.resumed) {
            // The server no longer holds this login (another start took it over, or it refused
            // the device): the game must start over, as after any ended login.
            log::Error("The game server did not take the login up again");
            End("the login could not be taken up again");
            queue_.PostPush([](BackendPushListener& l) { l.OnLoginEnded(); });
            return;
        }
        login_->loginId = read.loginId;
        if (listener_) listener_->OnLoginResumed(reply.scriptData);
        OpenAgain();
    }

    // The line is fully back: the held calls go out in the order they were made.
    void OpenAgain() {
        line_ = Line::Open;
        queue_.PostPush([](BackendPushListener& l) { l.OnAvailability(true); });
        auto held = std::exchange(held_, {});
        for (auto& call : held)
            Carry(call.id, std::move(call.call));
    }

    void Reopen() {
        line_ = Line::Reopening;
        socket_ = OpenFrameSocket(address_, settings_);
    }

    void OnClosed(const std::string& reason) {
        const Line was = line_;
        socket_.reset();
        queue_.PostDrop(reason, std::exchange(carried_, {}));
        if (was == Line::Reopening || was == Line::Resuming) {
            if (loginEnded_) return End(reason);
            ++reopenTries_;
            return PlanReopen();
        }
        if (was != Line::Opening && was != Line::Open) return;
        log::Error("Game server connection: " + reason);
        // A line that never opened is the answer to the start-up's wait: the server cannot be
        // reached. One the server closed after ending the login has nothing to come back to.
        if (was == Line::Opening || loginEnded_)
            End(reason);
        else
            PlanReopen();
        queue_.PostPush([](BackendPushListener& l) { l.OnAvailability(false); });
    }

    void PlanReopen() {
        line_ = Line::Down;
        auto wait = kFirstReopen;
        for (int i = 0; i < reopenTries_ && wait < kLongestReopen; ++i)
            wait *= 2;
        reopenAt_ = Clock::Current().Monotonic() + std::min(wait, kLongestReopen);
    }

    // No line will come again: what was held fails now.
    void End(const std::string& reason) {
        line_ = Line::Ended;
        socket_.reset();
        std::vector<std::int64_t> held;
        for (const auto& call : std::exchange(held_, {}))
            held.push_back(call.id);
        queue_.PostDrop(reason, std::move(held));
    }

    ServerAddress address_;
    FrameSocketSettings settings_;
    ReplyQueue queue_;
    std::unique_ptr<FrameSocket> socket_;
    BackendPushListener* listener_ = nullptr;
    Line line_ = Line::NotStarted;
    std::vector<std::int64_t> carried_;  // sent on the current line, unanswered
    std::vector<HeldCall> held_;
    std::optional<HeldLogin> login_;
    bool loginEnded_ = false;
    int reopenTries_ = 0;
    std::chrono::nanoseconds reopenAt_{0};
};

}  // namespace

std::unique_ptr<BackendConnection> MakeWebSocketConnection(ServerAddress address,
                                                           FrameSocketSettings settings) {
    return std::make_unique<WebSocketConnection>(std::move(address), std::move(settings));
}

}  // namespace ombrel::platform
