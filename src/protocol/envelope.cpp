/*
 * Turns the connection's messages into JSON text and back, for both directions. Encoding visits
 * the variant with one lambda per alternative, so a new alternative without a lambda does not
 * compile; decoding parses the frame, insists on an object and chooses the struct by "type".
 * Script payloads live in the structs as JSON text: encoding parses them so they nest as objects,
 * and decoding takes them out as text again. The functions share no state.
 */
#include "protocol/envelope.h"

#include "core/io/json_access.h"
#include "core/io/json_value.h"
#include "core/overloaded.h"

namespace ombrel::protocol::wire {
namespace {

// Indent -1 keeps the text on one line, and false leaves non-ASCII characters as UTF-8. With the
// replace handler an invalid byte becomes U+FFFD; the default handler would throw and the whole
// message would be lost.
std::string Dump(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Valid JSON need not be an object: a frame holding [1] parses, and is refused by the check that
// follows.
io::JsonDocument ParseObject(std::string_view text) {
    io::JsonDocument document = io::JsonDocument::Parse(text, "message");
    if (!document.Root().IsObject()) document.Root().Fail("expected an object");
    return document;
}

// The check comes first, so a quoted string or null in a payload's place is refused here and does
// not travel on as text.
std::string ObjectText(const io::JsonIn& in) {
    if (!in.IsObject()) in.Fail("expected an object");
    return in.Text();
}

}  // namespace

std::string Encode(const ClientMessage& message) {
    nlohmann::json json = nlohmann::json::object();
    json["requestId"] = message.requestId;
    std::visit(
        Overloaded{
            [&](const DeviceAuth& m) {
                json["type"] = "DeviceAuth", json["deviceId"] = m.deviceId;
                // Left out when empty; the decoder turns a missing member back into an empty
                // string, so the value survives the round trip.
                if (!m.resumes.empty()) json["resumes"] = m.resumes;
            },
            [&](const GamesServiceAuth& m) {
                json["type"] = "GamesServiceAuth", json["authCode"] = m.authCode;
                if (!m.deviceId.empty()) json["deviceId"] = m.deviceId;
            },
            [&](const EventRequest& m) {
                // Assigning the text directly would store a quoted string, which ObjectText
                // refuses on the receiving side. Text that is not valid JSON makes parse throw.
                json["type"] = "Event", json["event"] = nlohmann::json::parse(m.ToJson());
            },
            [&](const UploadAddress& m) { json["type"] = "UploadAddress", json["matchId"] = m.matchId; },
            [&](const DownloadAddress& m) {
                json["type"] = "DownloadAddress", json["uploadId"] = m.uploadId;
            },
        },
        message.body);
    return Dump(json);
}

std::string Encode(const ServerMessage& message) {
    nlohmann::json json = nlohmann::json::object();
    // Unlike a client message, only a Reply has a request id, so it is written inside that branch.
    std::visit(Overloaded{
                   [&](const Reply& m) {
                       json["type"] = "Reply";
                       json["requestId"] = m.requestId;
                       // An error wins: scriptData is then not written at all. The nested braces
                       // of name and value pairs build a JSON object, not an array.
                       if (m.error)
                           json["error"] = {{"code", m.error->code}, {"message", m.error->message}};
                       else
                           json["scriptData"] = nlohmann::json::parse(m.scriptData);
                   },
                   [&](const PushedMessage& m) {
                       json["type"] = "Message", json["data"] = nlohmann::json::parse(m.data);
                   },
                   [&](const LoginEnded& m) { json["type"] = "LoginEnded", json["reason"] = m.reason; },
                   [&](const UploadComplete& m) {
                       json["type"] = "UploadComplete";
                       json["uploadId"] = m.uploadId;
                       json["matchId"] = m.matchId;
                   },
               },
               message);
    return Dump(json);
}

ClientMessage DecodeClientMessage(std::string_view text) {
    io::JsonDocument document = ParseObject(text);
    io::JsonIn root = document.Root();
    ClientMessage message;
    message.requestId = root.Get("requestId").Int64();
    std::string type = root.Get("type").String();
    if (type == "DeviceAuth") {
        // Find is for members that may be absent, Get for required ones.
        auto resumes = root.Find("resumes");
        message.body = DeviceAuth{root.Get("deviceId").String(), resumes ? resumes->String() : std::string()};
    } else if (type == "GamesServiceAuth") {
        auto device = root.Find("deviceId");
        message.body =
            GamesServiceAuth{root.Get("authCode").String(), device ? device->String() : std::string()};
    } else if (type == "Event")
        message.body = EventRequest::FromJson(ObjectText(root.Get("event")));
    else if (type == "UploadAddress")
        message.body = UploadAddress{root.Get("matchId").String()};
    else if (type == "DownloadAddress")
        message.body = DownloadAddress{root.Get("uploadId").String()};
    else
        root.Get("type").Fail("\"" + type + "\" is not a client message");
    return message;
}

ServerMessage DecodeServerMessage(std::string_view text) {
    io::JsonDocument document = ParseObject(text);
    io::JsonIn root = document.Root();
    std::string type = root.Get("type").String();
    if (type == "Reply") {
        Reply reply;
        reply.requestId = root.Get("requestId").Int64();
        // A missing error and a null one both mean success, and then scriptData is required. On
        // failure reply.scriptData keeps its default "{}".
        if (auto error = root.Find("error"); error && !error->IsNull()) {
            reply.error = ErrorDocument{error->Get("code").String(), error->Get("message").String()};
        } else {
            reply.scriptData = ObjectText(root.Get("scriptData"));
        }
        return reply;
    }
    if (type == "Message") return PushedMessage{ObjectText(root.Get("data"))};
    if (type == "LoginEnded") return LoginEnded{root.Get("reason").String()};
    if (type == "UploadComplete") {
        auto match = root.Find("matchId");
        return UploadComplete{root.Get("uploadId").String(), match ? match->String() : std::string()};
    }
    root.Get("type").Fail("\"" + type + "\" is not a server message");
    // Not reached, since Fail throws; it gives the function a return value on every path.
    return {};
}

// The text is not checked here. It must hold a JSON object, because Encode parses it and the
// decoder accepts nothing else.
Reply Success(std::int64_t requestId, std::string scriptData) {
    return Reply{requestId, std::nullopt, std::move(scriptData)};
}

Reply Failure(std::int64_t requestId, std::string_view code, std::string message) {
    // The code is copied into a string, so the reply does not depend on the caller's view. The
    // "{}" keeps scriptData parseable for a reader, though Encode does not send it.
    return Reply{requestId, ErrorDocument{std::string(code), std::move(message)}, "{}"};
}

}  // namespace ombrel::protocol::wire
