#pragma once
// A line between the game and its server that the test can cut: cut, it closes every connection
// it carries and turns new ones away, as a network that went away; restored, it carries new
// connections again. The server sees the cut as the game's connection closing.

#include <atomic>
#include <cstdint>
#include <thread>

namespace ombrel::online::testing {

class LineRelay {
public:
    explicit LineRelay(std::uint16_t serverPort);
    ~LineRelay();
    LineRelay(const LineRelay&) = delete;
    LineRelay& operator=(const LineRelay&) = delete;

    std::uint16_t Port() const { return port_; }
    void Cut() { down_ = true; }
    void Restore() { down_ = false; }
    // Connections taken so far, turned away or carried.
    int Connections() const { return connections_; }

private:
    void Run();

    std::uint16_t serverPort_;
    std::uint16_t port_ = 0;
    int listener_ = -1;
    std::atomic<bool> down_ = false;
    std::atomic<bool> stop_ = false;
    std::atomic<int> connections_ = 0;
    std::thread thread_;
};

}  // namespace ombrel::online::testing
