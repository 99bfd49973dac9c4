#pragma once
// The hand-over between a connection's worker thread and the main thread. The worker posts what
// arrives; the main thread's Poll() runs it in posting order. A handler is registered on the main
// thread when its call is sent and is run at most once: with its reply, with the failure that a
// dropped line gives the calls it carried, or never, after Clear() at shut-down.

#include "platform/backend_connection.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::platform {

class ReplyQueue {
public:
    // Main thread: keeps the handler and gives the number the reply will come back under.
    std::int64_t Register(BackendConnection::ReplyHandler handler);

    // Any thread.
    void PostReply(std::int64_t requestId, BackendReply reply);
    void PostPush(std::function<void(BackendPushListener&)> push);
    // Fails, in the order they were sent, every call still waiting when it is delivered.
    void PostDrop(std::string reason);
    // Fails those of the given calls still waiting when it is delivered, in the order they were
    // sent: the calls a line carried when it dropped, while calls held for the next line wait on.
    void PostDrop(std::string reason, std::vector<std::int64_t> calls);

    // Main thread.
    void Deliver(BackendPushListener* listener);
    void Clear();
    std::size_t Waiting() const;

private:
    struct Item {
        enum class Kind { Reply, Push, Drop } kind;
        std::int64_t requestId = 0;
        BackendReply reply;
        std::function<void(BackendPushListener&)> push;
        std::string reason;
        std::optional<std::vector<std::int64_t>> calls;  // nothing: every call waiting
    };

    void FailWaiting(const std::string& reason, const std::optional<std::vector<std::int64_t>>& calls);

    mutable std::mutex mutex_;
    std::deque<Item> arrived_;
    std::map<std::int64_t, BackendConnection::ReplyHandler> waiting_;
    std::int64_t nextId_ = 1;
};

// The error document a connection gives for a call it could not carry.
std::string ConnectionErrorDocument(std::string_view code, std::string_view message);

}  // namespace ombrel::platform
