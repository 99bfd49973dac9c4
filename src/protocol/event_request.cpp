/*
 * Keeps a request's attributes in a flat list, in the order they were first set, and converts
 * between that list and JSON text. Setting goes through Put, which keeps names unique, so the
 * first match in Find is the only one. The event key is held apart from the list: ToJson adds it
 * as a member and FromJson takes it out again.
 */
#include "protocol/event_request.h"

#include "core/io/json_access.h"

#include <algorithm>

namespace ombrel::protocol {

EventRequest::EventRequest(std::string eventKey) : key_(std::move(eventKey)) {}

EventRequest& EventRequest::Put(std::string_view name, Value value) {
    auto it = std::find_if(attributes_.begin(), attributes_.end(),
                           [&](const Attribute& a) { return a.name == name; });
    if (it != attributes_.end())
        it->value = std::move(value);
    else
        attributes_.push_back({std::string(name), std::move(value)});
    return *this;
}

EventRequest& EventRequest::Set(std::string_view name, std::string value) {
    return Put(name, std::move(value));
}

const EventRequest::Value* EventRequest::Find(std::string_view name) const {
    for (const auto& attribute : attributes_)
        if (attribute.name == name) return &attribute.value;
    return nullptr;
}

std::optional<std::int64_t> EventRequest::Number(std::string_view name) const {
    const Value* value = Find(name);
    if (!value || !std::holds_alternative<std::int64_t>(*value)) return std::nullopt;
    return std::get<std::int64_t>(*value);
}

std::optional<std::string> EventRequest::Text(std::string_view name) const {
    const Value* value = Find(name);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::nullopt;
    return std::get<std::string>(*value);
}

std::string EventRequest::ToJson() const {
    // nlohmann::json sorts object members by name, so the text does not follow the order of the
    // Set calls: DECK_NUMBER comes before eventKey.
    nlohmann::json object = nlohmann::json::object();
    object[std::string(kEventKeyAttribute)] = key_;
    for (const auto& attribute : attributes_)
        std::visit([&](const auto& v) { object[attribute.name] = v; }, attribute.value);
    // Invalid UTF-8 becomes the replacement character; the default handler would throw here
    // instead.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

EventRequest EventRequest::FromJson(std::string_view text) {
    io::JsonDocument document = io::JsonDocument::Parse(text, "request");
    io::JsonIn root = document.Root();
    if (!root.IsObject()) root.Fail("expected an object");
    EventRequest request(root.Get(kEventKeyAttribute).String());
    for (const auto& item : root.Raw().items()) {
        // The constructor already took the key; storing it again would list it among the
        // attributes.
        if (item.key() == kEventKeyAttribute) continue;
        io::JsonIn value(item.value(), "request." + item.key());
        // The JSON kind picks the stored kind: "3" stays a text, 3 becomes a number.
        if (value.IsString())
            request.Set(item.key(), value.String());
        else
            request.Put(item.key(), value.Int64());
    }
    return request;
}

}  // namespace ombrel::protocol
