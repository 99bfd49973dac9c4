/*
 * Checks which addresses ParseServerAddress accepts, what it fills in where a part is left out,
 * and what it turns away.
 */
#include "platform/server_address.h"

#include <gtest/gtest.h>

namespace ombrel::platform {
namespace {

TEST(ServerAddress, TakesOnlyWebSocketAddresses) {
    EXPECT_EQ(ParseServerAddress("ws://localhost:8080/socket"),
              (ServerAddress{false, "localhost", "8080", "/socket"}));
    // With no port and no path, wss gets 443 and /socket.
    EXPECT_EQ(ParseServerAddress("wss://play.example.org"),
              (ServerAddress{true, "play.example.org", "443", "/socket"}));
    // A bare slash counts as no path.
    EXPECT_EQ(ParseServerAddress("ws://127.0.0.1:4000/"),
              (ServerAddress{false, "127.0.0.1", "4000", "/socket"}));
    // Ports must be whole numbers from 1 to 65535, so 0, 99999 and 8x all fail.
    for (const char* bad : {"http://host/socket", "ws://", "ws://:80/", "ws://host:0/", "ws://host:99999/",
                            "ws://host:8x/", "ws://user:pw@host/", "ws://ho st/", "file:///etc/passwd"}) {
        EXPECT_FALSE(ParseServerAddress(bad)) << bad;
    }
}

}  // namespace
}  // namespace ombrel::platform
