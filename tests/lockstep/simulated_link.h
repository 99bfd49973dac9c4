#pragma once
// A network link for tests: messages arrive in order after a one-way delay with jitter, and not at
// all during stalls (they are held and arrive together when the stall ends), all on a virtual clock.

#include <chrono>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "lockstep/transport.h"

namespace ombrel::lockstep::testing {

using Micros = std::chrono::microseconds;

class SimulatedLink {
public:
    struct Shape {
        Micros OneWay{0};
        Micros Jitter{0};
        // [from, to) on the virtual clock: nothing is delivered in either direction.
        std::vector<std::pair<Micros, Micros>> Stalls;
        std::uint32_t Seed = 1;
    };

    class End final : public Transport {
    public:
        void Send(std::vector<std::uint8_t> message) override { link_->Carry(*peer_, std::move(message)); }
        std::optional<std::vector<std::uint8_t>> Receive() override {
            if (inbox_.empty() || inbox_.front().first > *link_->now_ || link_->Stalled())
                return std::nullopt;
            std::vector<std::uint8_t> message = std::move(inbox_.front().second);
            inbox_.pop_front();
            return message;
        }

    private:
        friend class SimulatedLink;
        SimulatedLink* link_ = nullptr;
        End* peer_ = nullptr;
        std::deque<std::pair<Micros, std::vector<std::uint8_t>>> inbox_;
    };

    SimulatedLink(const Micros& now, Shape shape)
        : now_(&now), shape_(std::move(shape)), random_(shape_.Seed) {
        device_.link_ = relay_.link_ = this;
        device_.peer_ = &relay_;
        relay_.peer_ = &device_;
    }
    SimulatedLink(const SimulatedLink&) = delete;
    SimulatedLink& operator=(const SimulatedLink&) = delete;

    End& Device() { return device_; }
    End& Relay() { return relay_; }

private:
    bool Stalled() const {
        for (const auto& [from, to] : shape_.Stalls) {
            if (*now_ >= from && *now_ < to) return true;
        }
        return false;
    }
    void Carry(End& to, std::vector<std::uint8_t> message) {
        const auto jitter =
            shape_.Jitter.count() > 0
                ? Micros(std::uniform_int_distribution<std::int64_t>(0, shape_.Jitter.count())(random_))
                : Micros(0);
        Micros arrival = *now_ + shape_.OneWay + jitter;
        // An ordered stream: a message never overtakes the one before it.
        if (!to.inbox_.empty()) arrival = std::max(arrival, to.inbox_.back().first);
        to.inbox_.emplace_back(arrival, std::move(message));
    }

    const Micros* now_;
    Shape shape_;
    std::mt19937 random_;
    End device_;
    End relay_;
};

}  // namespace ombrel::lockstep::testing
