/*
 * Exercises the replay store over plain HTTP, next to the client connection that hands out its
 * addresses. A client asks for an upload address, Fetch puts the bytes there, and the id announced
 * to the client is then exchanged for a download address. The tests also pin down when an upload
 * address stops working: after a successful upload, but not after a refused one.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace ombrel::server::testing {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace wire = protocol::wire;

struct HttpAnswer {
    unsigned status = 0;
    std::string body;
};

// Opens a new connection for each request, so one that the server closed after a refusal cannot
// disturb the next.
HttpAnswer Fetch(std::uint16_t port, http::verb verb, const std::string& target, std::string body = {}) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    http::request<http::string_body> request{verb, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.body() = std::move(body);
    request.prepare_payload();
    // A refused upload is answered, and the connection closed, before the body is all sent.
    beast::error_code ec;
    http::write(socket, request, ec);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    // Reuses the same error code, so a failed write does not matter as long as an answer can still
    // be read.
    http::read(socket, buffer, response, ec);
    return {response.result_int(), response.body()};
}

std::string PathOf(const std::string& url) {
    return url.substr(url.find('/', url.find("//") + 2));
}

TEST(Replays, AnUploadIsStoredOnceAnnouncedAndServedBack) {
    RunningServer server(FreshFolder("replays"));
    TestClient client(server.Port());
    client.LogIn("replay-device-0123456789");
    std::string upload = PathOf(client.Ok(wire::UploadAddress{"MATCH_1"})["uploadUrl"]);
    // The length is given because the first byte is zero, where a plain C string would end: 2
    // bytes, the 6 letters and 1 more make 9.
    std::string bytes("\x00\x01replay\xff", 9);

    auto stored = Fetch(server.Port(), http::verb::put, upload, bytes);
    EXPECT_EQ(stored.status, 200u);
    auto announced = client.Receive();
    ASSERT_TRUE(announced);
    // The announcement must be the very next message; std::get throws if it is of another kind.
    std::string uploadId = std::get<wire::UploadComplete>(*announced).uploadId;
    EXPECT_NE(stored.body.find(uploadId), std::string::npos);

    EXPECT_EQ(Fetch(server.Port(), http::verb::put, upload, "again").status, 404u) << "a ticket is used once";
    std::string download = PathOf(client.Ok(wire::DownloadAddress{uploadId})["url"]);
    auto fetched = Fetch(server.Port(), http::verb::get, download);
    EXPECT_EQ(fetched.status, 200u);
    EXPECT_EQ(fetched.body, bytes);
    EXPECT_EQ(Fetch(server.Port(), http::verb::get, "/replays/R0000").status, 404u);
    EXPECT_TRUE(client.Call(wire::DownloadAddress{"0"}).error) << "no replay is \"0\"";
    EXPECT_TRUE(client.Call(wire::DownloadAddress{"../etc"}).error);
}

TEST(Replays, AnUploadAboveTheLimitIsRefused) {
    RunningServer server(FreshFolder("replay-limit"));
    TestClient client(server.Port());
    client.LogIn("replay-device-0123456789");
    std::string upload = PathOf(client.Ok(wire::UploadAddress{"MATCH_2"})["uploadUrl"]);
    // One byte over the limit is the smallest body that must be refused.
    EXPECT_EQ(
        Fetch(server.Port(), http::verb::put, upload, std::string(wire::kMaxUploadBytes + 1, 'r')).status,
        413u);
    EXPECT_EQ(Fetch(server.Port(), http::verb::put, upload, "fits").status, 200u)
        << "the ticket survives the refusal";
}

}  // namespace
}  // namespace ombrel::server::testing
