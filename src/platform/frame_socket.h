#pragma once
// A WebSocket (ws:// or wss://) run by a worker thread, for callers that speak their own frames.
// The worker connects, checks the server's certificate on wss, writes frames in the order they
// were sent and queues what arrives; the owner takes it out on its own thread with Take(), in
// arrival order: first Opened (or Closed, when it never opened), then frames, then Closed once.
// Nothing is ever delivered inside a call. The networking library stays inside the source file.

#include "platform/server_address.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ombrel::platform {

struct FrameSocketEvent {
    enum class Kind { Opened, Text, Binary, Closed } kind = Kind::Closed;
    std::string bytes;  // the frame; for Closed, why in a plain sentence
};

struct FrameSocketSettings {
    std::chrono::seconds connectTimeout{8};
    std::size_t maxIncomingFrameBytes = 4 * 1024 * 1024;
    std::string certificateFile;  // a trust store for wss; empty uses the system's
};

class FrameSocket {
public:
    virtual ~FrameSocket() = default;
    virtual void SendText(std::string frame) = 0;
    virtual void SendBinary(std::string frame) = 0;
    virtual std::optional<FrameSocketEvent> Take() = 0;
    // True when the next event waiting is a binary frame.
    virtual bool NextIsBinary() = 0;
};

// Starts connecting at once. Closing is destroying: the worker stops and nothing more arrives.
std::unique_ptr<FrameSocket> OpenFrameSocket(ServerAddress address, FrameSocketSettings settings = {});

}  // namespace ombrel::platform
