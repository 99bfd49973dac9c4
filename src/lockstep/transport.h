#pragma once
// A device's connection to the relay: whole messages in order, in both directions.
//
// The runner only sends and polls; connecting, reconnecting and who the peer is belong to whoever
// builds the transport (the match client over its socket, or the in-memory links of tests).

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace ombrel::lockstep {

class Transport {
public:
    virtual ~Transport() = default;
    virtual void Send(std::vector<std::uint8_t> message) = 0;
    // The next message that has arrived, if any.
    virtual std::optional<std::vector<std::uint8_t>> Receive() = 0;
};

// Two ends of an immediate in-memory connection.
class InMemoryChannel {
public:
    class End final : public Transport {
    public:
        void Send(std::vector<std::uint8_t> message) override { peer_->inbox_.push_back(std::move(message)); }
        std::optional<std::vector<std::uint8_t>> Receive() override {
            if (inbox_.empty()) return std::nullopt;
            std::vector<std::uint8_t> message = std::move(inbox_.front());
            inbox_.pop_front();
            return message;
        }

    private:
        friend class InMemoryChannel;
        End* peer_ = nullptr;
        std::deque<std::vector<std::uint8_t>> inbox_;
    };

    InMemoryChannel() {
        a_.peer_ = &b_;
        b_.peer_ = &a_;
    }
    InMemoryChannel(const InMemoryChannel&) = delete;
    InMemoryChannel& operator=(const InMemoryChannel&) = delete;

    End& Device() { return a_; }
    End& Relay() { return b_; }

private:
    End a_;
    End b_;
};

}  // namespace ombrel::lockstep
