#pragma once
// One request to the game server: a named event ("eventKey") with number and text attributes.
// On the wire it is one JSON object whose members are the attributes, "eventKey" among them:
//   {"eventKey":"UPDATE_DECK_UNITS","DECK_NUMBER":0,"UNIT_ID":"RUSH_U","UNIT_POSITION":3}
// Numbers are signed 64-bit integers; booleans and enumerations travel as the texts the caller
// passes ("true", "1", a member name). A challenge event also carries "challengeInstanceId".

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace ombrel::protocol {

inline constexpr std::string_view kEventKeyAttribute = "eventKey";
inline constexpr std::string_view kChallengeInstanceAttribute = "challengeInstanceId";

class EventRequest {
public:
    using Value = std::variant<std::int64_t, std::string>;
    struct Attribute {
        std::string name;
        Value value;
    };

    explicit EventRequest(std::string eventKey);

    // Setting an attribute twice keeps the last value.
    // Any integer but bool: booleans travel as the text the call chooses ("true", "1").
    template <std::integral I>
    requires(!std::is_same_v<I, bool>) EventRequest& Set(std::string_view name, I value) {
        return Put(name, static_cast<std::int64_t>(value));
    }
    EventRequest& Set(std::string_view name, std::string value);
    EventRequest& Set(std::string_view name, const char* value) { return Set(name, std::string(value)); }
    EventRequest& SetChallengeInstanceId(std::string id) {
        return Set(kChallengeInstanceAttribute, std::move(id));
    }

    const std::string& Key() const { return key_; }
    const std::vector<Attribute>& Attributes() const { return attributes_; }
    const Value* Find(std::string_view name) const;
    // The attribute as a number or a text; nothing when absent or of the other kind.
    std::optional<std::int64_t> Number(std::string_view name) const;
    std::optional<std::string> Text(std::string_view name) const;

    std::string ToJson() const;
    // Reads a request as the server receives it: an object with a text "eventKey" whose other
    // members are integers or texts. Anything else is a JsonError.
    static EventRequest FromJson(std::string_view text);

private:
    EventRequest& Put(std::string_view name, Value value);

    std::string key_;
    std::vector<Attribute> attributes_;
};

}  // namespace ombrel::protocol
