/*
 * Carries work from the posting threads to the thread that calls Deliver, and matches replies to
 * their handlers by number. Register files a handler under a fresh number; PostReply, PostPush and
 * PostDrop append items to one queue, and Deliver takes them off in order. One mutex guards both
 * containers, and no handler, push or failure runs while it is held.
 */
#include "platform/reply_queue.h"

#include "core/io/json_value.h"

#include <utility>
#include <vector>

namespace ombrel::platform {

std::int64_t ReplyQueue::Register(BackendConnection::ReplyHandler handler) {
    std::lock_guard lock(mutex_);
    const std::int64_t id = nextId_++;
    waiting_.emplace(id, std::move(handler));
    return id;
}

void ReplyQueue::PostReply(std::int64_t requestId, BackendReply reply) {
    std::lock_guard lock(mutex_);
    // The number is not checked here; whether a call still waits for it is decided when Deliver
    // reaches the item.
    arrived_.push_back(Item{Item::Kind::Reply, requestId, std::move(reply), {}, {}, std::nullopt});
}

void ReplyQueue::PostPush(std::function<void(BackendPushListener&)> push) {
    std::lock_guard lock(mutex_);
    arrived_.push_back(Item{Item::Kind::Push, 0, {}, std::move(push), {}, std::nullopt});
}

void ReplyQueue::PostDrop(std::string reason) {
    std::lock_guard lock(mutex_);
    arrived_.push_back(Item{Item::Kind::Drop, 0, {}, {}, std::move(reason), std::nullopt});
}

void ReplyQueue::PostDrop(std::string reason, std::vector<std::int64_t> calls) {
    std::lock_guard lock(mutex_);
    // An empty list differs from no list: it fails nobody, while nullopt fails every waiting call.
    arrived_.push_back(Item{Item::Kind::Drop, 0, {}, {}, std::move(reason), std::move(calls)});
}

void ReplyQueue::Deliver(BackendPushListener* listener) {
    // Handlers may send new calls or clear the queue, so each item is taken out before it runs.
    for (;;) {
        Item item;
        BackendConnection::ReplyHandler handler;
        {
            // The lock covers only the taking. The mutex is not recursive, so a handler that
            // called Register while it was held would lock up.
            std::lock_guard lock(mutex_);
            if (arrived_.empty()) return;
            item = std::move(arrived_.front());
            arrived_.pop_front();
            if (item.kind == Item::Kind::Reply) {
                auto found = waiting_.find(item.requestId);
                if (found == waiting_.end()) continue;  // a stray or repeated reply answers nobody
                handler = std::move(found->second);
                waiting_.erase(found);
            }
        }
        switch (item.kind) {
            case Item::Kind::Reply:
                if (handler) handler(std::move(item.reply));
                break;
            case Item::Kind::Push:
                // Without a listener the push is dropped, not kept for a later one.
                if (listener) item.push(*listener);
                break;
            case Item::Kind::Drop:
                FailWaiting(item.reason, item.calls);
                break;
        }
    }
}

void ReplyQueue::FailWaiting(const std::string& reason,
                             const std::optional<std::vector<std::int64_t>>& calls) {
    std::map<std::int64_t, BackendConnection::ReplyHandler> failed;
    {
        std::lock_guard lock(mutex_);
        if (!calls) {
            failed.swap(waiting_);
        } else {
            // The map orders by number, so failures run in the order of registration whatever the
            // list's order: with 3, 4 and 5 waiting and calls {5, 3}, 3 fails, then 5, and 4 waits
            // on.
            for (std::int64_t id : *calls) {
                if (auto found = waiting_.find(id); found != waiting_.end()) {
                    failed.insert(waiting_.extract(found));
                }
            }
        }
    }
    const std::string document = ConnectionErrorDocument("CONNECTION_LOST", reason);
    for (auto& [id, handler] : failed) {
        if (handler) handler(BackendReply::LineLost(document));
    }
}

void ReplyQueue::Clear() {
    // The numbering goes on from where it was, so a late reply to a forgotten call cannot reach a
    // newer handler.
    std::lock_guard lock(mutex_);
    arrived_.clear();
    waiting_.clear();
}

std::size_t ReplyQueue::Waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_.size();
}

std::string ConnectionErrorDocument(std::string_view code, std::string_view message) {
    io::JsonDocument document;
    auto out = document.Out();
    out.Member("code").Set(code);
    out.Member("message").Set(message);
    return document.Text();
}

}  // namespace ombrel::platform
