/*
 * Sends client and server messages through Encode and back through the matching decoder, then
 * compares what comes out. Both decoders give a variant, so the tests first settle which
 * alternative arrived and then read its fields. Frames that break the expected shape must end in a
 * JsonError and not in a half-filled message.
 */
#include "protocol/envelope.h"

#include "core/io/io_error.h"

#include <gtest/gtest.h>

namespace ombrel::protocol::wire {
namespace {

TEST(Envelope, ClientMessagesSurviveTheirWireForm) {
    EventRequest event("UPDATE_DECK_UNITS");
    event.Set("DECK_NUMBER", 0).Set("UNIT_ID", "RUSH_U");
    // DeviceAuth appears twice on purpose, with and without its second field, since both forms
    // must decode to the same alternative.
    std::vector<ClientMessage> messages = {
        {1, DeviceAuth{"d-123"}}, {2, GamesServiceAuth{"code"}}, {3, event},
        {4, UploadAddress{"M1"}}, {5, DownloadAddress{"U1"}},    {6, DeviceAuth{"d-123", "L-9"}},
    };
    for (const auto& message : messages) {
        ClientMessage back = DecodeClientMessage(Encode(message));
        EXPECT_EQ(back.requestId, message.requestId);
        // Comparing the alternative's index first makes a wrong message type a plain test failure,
        // before std::get could throw on it.
        ASSERT_EQ(back.body.index(), message.body.index());
    }
    ClientMessage back = DecodeClientMessage(Encode(messages[2]));
    const auto& request = std::get<EventRequest>(back.body);
    EXPECT_EQ(request.Key(), "UPDATE_DECK_UNITS");
    EXPECT_EQ(request.Number("DECK_NUMBER"), 0);
    EXPECT_EQ(request.Text("UNIT_ID"), "RUSH_U");
    const auto fresh = std::get<DeviceAuth>(DecodeClientMessage(Encode(messages[0])).body);
    EXPECT_EQ(fresh.deviceId, "d-123");
    // A login without an earlier session to resume decodes to an empty text, while message 6 keeps
    // its L-9.
    EXPECT_EQ(fresh.resumes, "");
    EXPECT_EQ(std::get<DeviceAuth>(DecodeClientMessage(Encode(messages[5])).body).resumes, "L-9");
}

TEST(Envelope, RepliesCarryEitherAnErrorOrScriptData) {
    auto ok = std::get<Reply>(DecodeServerMessage(Encode(Success(7, R"({"userId":"p1"})"))));
    EXPECT_EQ(ok.requestId, 7);
    EXPECT_FALSE(ok.error);
    EXPECT_EQ(ok.scriptData, R"({"userId":"p1"})");

    auto refused = std::get<Reply>(DecodeServerMessage(Encode(Failure(8, error_code::kRefused, "no"))));
    EXPECT_EQ(refused.error, (ErrorDocument{"REFUSED", "no"}));

    EXPECT_EQ(std::get<UploadComplete>(DecodeServerMessage(Encode(UploadComplete{"U9"}))).uploadId, "U9");
    EXPECT_EQ(std::get<LoginEnded>(DecodeServerMessage(Encode(LoginEnded{"replaced"}))).reason, "replaced");
    auto pushed = std::get<PushedMessage>(
        DecodeServerMessage(Encode(PushedMessage{R"({"MESSAGE_TYPE":"FRIEND_REQUEST"})"})));
    EXPECT_EQ(pushed.data, R"({"MESSAGE_TYPE":"FRIEND_REQUEST"})");
}

TEST(Envelope, MalformedFramesAreErrors) {
    // The rows move from broken text to well-formed JSON with one wrong part: a missing or
    // non-object event, a request id given as text, a boolean attribute, an unknown type, and the
    // fractional id 1.5.
    for (std::string_view text : {
             "",
             "[]",
             "nonsense",
             R"({"type":"Event","requestId":1})",
             R"({"type":"Event","requestId":1,"event":[]})",
             R"({"type":"Event","requestId":"1","event":{"eventKey":"X"}})",
             R"({"type":"Event","requestId":1,"event":{"eventKey":"X","A":true}})",
             R"({"type":"Teleport","requestId":1})",
             R"({"type":"DeviceAuth","requestId":1.5,"deviceId":"d"})",
         }) {
        EXPECT_THROW(DecodeClientMessage(text), io::JsonError) << text;
    }
    EXPECT_THROW(DecodeServerMessage(R"({"type":"Reply","requestId":1,"scriptData":3})"), io::JsonError);
}

}  // namespace
}  // namespace ombrel::protocol::wire
