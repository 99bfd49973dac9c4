#include "platform/websocket_connection.h"

#include "core/log.h"
#include "core/overloaded.h"
#include "platform/reply_queue.h"
#include "protocol/envelope.h"

#include <string>
#include <utility>
#include <variant>

namespace ombrel::platform {
namespace {

protocol::wire::ClientMessage ToWire(std::int64_t id, BackendCall call) {
    protocol::wire::ClientMessage message;
    message.requestId = id;
    std::visit(Overloaded{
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

// Reads one server frame into the queue. A frame that is no known form closes nothing: it is
// logged and skipped, and the call it might have answered fails when the line closes.
void Receive(ReplyQueue& queue, const std::string& frame) {
    protocol::wire::ServerMessage message;
    try {
        message = protocol::wire::DecodeServerMessage(frame);
    } catch (const std::exception& error) {
        log::Warning(std::string("The server sent a frame that is no known form: ") + error.what());
        return;
    }
    std::visit(Overloaded{
                   [&](protocol::wire::Reply& m) {
                       if (m.error) {
                           queue.PostReply(m.requestId,
                                           BackendReply::Failure(ConnectionErrorDocument(m.error->code, m.error->message)));
                       } else {
                           queue.PostReply(m.requestId, BackendReply::Success(std::move(m.scriptData)));
                       }
                   },
                   [&](protocol::wire::PushedMessage& m) {
                       queue.PostPush([data = std::move(m.data)](BackendPushListener& l) { l.OnScriptMessage(data); });
                   },
                   [&](protocol::wire::LoginEnded&) { queue.PostPush([](BackendPushListener& l) { l.OnLoginEnded(); }); },
                   [&](protocol::wire::UploadComplete& m) {
                       queue.PostPush([id = std::move(m.uploadId), match = std::move(m.matchId)](BackendPushListener& l) {
                           l.OnUploadComplete(id, match);
                       });
                   },
               },
               message);
}

class WebSocketConnection final : public BackendConnection {
public:
    WebSocketConnection(ServerAddress address, FrameSocketSettings settings)
        : address_(std::move(address)), settings_(std::move(settings)) {
        settings_.maxIncomingFrameBytes = protocol::wire::kMaxServerFrameBytes;
    }
    ~WebSocketConnection() override { Shutdown(); }

    void Start() override {
        if (started_) return;
        started_ = true;
        socket_ = OpenFrameSocket(address_, settings_);
    }

    void SetPushListener(BackendPushListener* listener) override { listener_ = listener; }

    void Send(BackendCall call, ReplyHandler onReply) override {
        const std::int64_t id = queue_.Register(std::move(onReply));
        if (!socket_ || lost_) {
            queue_.PostReply(id, BackendReply::LineLost(ConnectionErrorDocument("NOT_CONNECTED", "the game is offline")));
            return;
        }
        // A call sent after the line dropped but before Poll() heard of it waits for that drop,
        // which fails it with every other call still waiting.
        socket_->SendText(protocol::wire::Encode(ToWire(id, std::move(call))));
    }

    void Poll() override {
        // Everything that has arrived is queued before any of it runs, since a handler may shut
        // the connection down.
        while (socket_) {
            auto event = socket_->Take();
            if (!event) break;
            switch (event->kind) {
                case FrameSocketEvent::Kind::Opened:
                    queue_.PostPush([](BackendPushListener& l) { l.OnAvailability(true); });
                    break;
                case FrameSocketEvent::Kind::Text:
                case FrameSocketEvent::Kind::Binary: Receive(queue_, event->bytes); break;
                case FrameSocketEvent::Kind::Closed: OnClosed(event->bytes); break;
            }
        }
        queue_.Deliver(listener_);
    }

    void Shutdown() override {
        queue_.Clear();
        listener_ = nullptr;
        socket_.reset();
    }

private:
    void OnClosed(const std::string& reason) {
        log::Error("Game server connection: " + reason);
        lost_ = true;
        queue_.PostDrop(reason);
        // Before it opened, this is the answer to the start-up's wait; afterwards, a lost service.
        queue_.PostPush([](BackendPushListener& l) { l.OnAvailability(false); });
    }

    ServerAddress address_;
    FrameSocketSettings settings_;
    ReplyQueue queue_;
    std::unique_ptr<FrameSocket> socket_;
    BackendPushListener* listener_ = nullptr;
    bool started_ = false;
    bool lost_ = false;
};

}  // namespace

std::unique_ptr<BackendConnection> MakeWebSocketConnection(ServerAddress address, FrameSocketSettings settings) {
    return std::make_unique<WebSocketConnection>(std::move(address), std::move(settings));
}

}  // namespace ombrel::platform
