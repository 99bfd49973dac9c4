#pragma once
// One client's WebSocket: reads frames of bounded size, spends a request budget that refills
// over time, and writes from a bounded queue. A malformed frame, an overrun budget or a full
// queue closes this connection and no other.

#include "server/connection_hub.h"
#include "server/net/message_budget.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <deque>
#include <memory>
#include <string>

namespace ombrel::server::net {

template <class Stream>
class SocketSession final : public ClientConnection,
                            public std::enable_shared_from_this<SocketSession<Stream>> {
public:
    SocketSession(Stream&& stream, ConnectionHub& hub);

    void Run(boost::beast::http::request<boost::beast::http::string_body> upgrade);

    void Deliver(std::string frame) override;
    void Finish(std::string frame) override;

private:
    void Read();
    void OnRead(boost::beast::error_code ec);
    void WriteNext();
    void Close();
    void Gone();

    boost::beast::websocket::stream<Stream> socket_;
    ConnectionHub& hub_;
    boost::beast::flat_buffer buffer_;
    std::deque<std::string> queue_;
    std::size_t queuedBytes_ = 0;
    bool writing_ = false;
    bool finishing_ = false;
    bool closing_ = false;
    bool gone_ = false;
    MessageBudget budget_;
};

}  // namespace ombrel::server::net
