/*
 * Replaces the backend connection and the HTTP client with in-memory doubles. What the code under
 * test hands over lands in the public vectors sent and transfers, and a test picks an entry by its
 * index to answer it. Giving an answer only queues it: the handler or completion runs inside the
 * next Poll(), on the caller's stack. The usual order is therefore call, answer by index, Poll(),
 * then check.
 */
#pragma once
// A game server played by the test: it records what the client sends, answers when told, and
// delivers through the same queue the real connection uses, so answers arrive only on Poll().

#include "platform/backend_connection.h"
#include "platform/http_client.h"
#include "platform/reply_queue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::backend::testing {

class FakeConnection final : public platform::BackendConnection {
public:
    struct Sent {
        platform::BackendCall call;
        std::int64_t id;
    };

    void Start() override { ++starts; }
    void SetPushListener(platform::BackendPushListener* listener) override { listener_ = listener; }
    void Send(platform::BackendCall call, ReplyHandler onReply) override {
        // The id from Register() is kept beside the call, so Answer(), Refuse() and Offline() can
        // reach the handler through a position in sent. Entries are only appended here, so an
        // index stays good as more calls go out.
        sent.push_back({std::move(call), queue_.Register(std::move(onReply))});
    }
    void Poll() override { queue_.Deliver(listener_); }
    void Shutdown() override { queue_.Clear(); }

    const protocol::EventRequest& Event(std::size_t index) const {
        // An index that was not sent throws in at(), and a call of another kind throws in
        // std::get, so a wrong expectation fails the test at once.
        return std::get<protocol::EventRequest>(sent.at(index).call);
    }
    void Answer(std::size_t index, std::string scriptData) {
        queue_.PostReply(sent.at(index).id, platform::BackendReply::Success(std::move(scriptData)));
    }
    void Refuse(std::size_t index, std::string errorJson = R"({"code":"REFUSED","message":"no"})") {
        queue_.PostReply(sent.at(index).id, platform::BackendReply::Failure(std::move(errorJson)));
    }
    void Drop() { queue_.PostDrop("the line went down"); }
    // The call went out while the line was already down.
    void Offline(std::size_t index) {
        queue_.PostReply(sent.at(index).id,
                         platform::BackendReply::LineLost(R"({"code":"NOT_CONNECTED","message":"offline"})"));
    }
    void Push(std::function<void(platform::BackendPushListener&)> push) { queue_.PostPush(std::move(push)); }
    std::size_t Waiting() const { return queue_.Waiting(); }

    std::vector<Sent> sent;
    int starts = 0;

private:
    platform::ReplyQueue queue_;
    platform::BackendPushListener* listener_ = nullptr;
};

class FakeHttp final : public platform::HttpClient {
public:
    struct Transfer {
        std::string url;
        // Empty for a Get(), which is how a test tells a download from an upload; maxBytes stays 0
        // for an upload.
        std::optional<platform::MultipartFile> file;
        std::size_t maxBytes = 0;
        Completion done;
    };

    void PostMultipart(std::string url, platform::MultipartFile file, Completion done) override {
        transfers.push_back({std::move(url), std::move(file), 0, std::move(done)});
    }
    void Get(std::string url, std::size_t maxBytes, Completion done) override {
        transfers.push_back({std::move(url), std::nullopt, maxBytes, std::move(done)});
    }
    void Poll() override {
        // The batch is moved out before any completion runs. A completion that leads to another
        // Finish() then adds to ready_ without disturbing this loop, and that result waits for the
        // next Poll().
        auto finished = std::move(ready_);
        ready_.clear();
        for (auto& [done, result] : finished)
            done(std::move(result));
    }
    void Shutdown() override {
        // Completions still waiting are dropped without being called, and transfer indexes start
        // from 0 again.
        ready_.clear();
        transfers.clear();
    }
    void Finish(std::size_t index, platform::HttpResult result) {
        // The completion is copied, so the transfer keeps its place and later indexes do not
        // shift. Finishing one index twice calls its completion twice.
        ready_.emplace_back(transfers.at(index).done, std::move(result));
    }

    std::vector<Transfer> transfers;

private:
    std::vector<std::pair<Completion, platform::HttpResult>> ready_;
};

}  // namespace ombrel::backend::testing
