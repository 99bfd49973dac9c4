#pragma once
// Squad chat lines. Everything said in a squad travels as one line of text: a player's chat, a
// friendly-battle challenge and its withdrawal, and the server's notices (joins, leaves, kicks,
// online and battle state, card requests and donations, rank changes, pass purchases, arena
// promotions, the squad's deletion). A line names its kind by a marker word and carries keyed
// fields: "JOIN_SQUAD-PlayerID:p1-PlayerName:Ann-Ranking:120-Arena:2-IsOnline:True".
//
// Kinds are recognised by the first marker of the kind table found in the line, and a field's
// value runs from its "-Key:" to the next field's "-Key:". A name or room id that contained a
// marker or a key would therefore change what the line means, so writers refuse such values
// (SquadLineError) and the server accepts from players only the three forms players write. Chat
// text after "NORMAL_MESSAGE:" is free: that marker is tested first and wins whatever follows.
// Values are plain text; screens escape them before they reach rich text.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrel::protocol {

enum class SquadLineKind {
    Chat,
    DeleteSquad,
    Join,
    Leave,
    Kick,
    FriendlyMatchRequest,
    FriendlyMatchCancel,
    PlayerConnectedStatus,
    PlayerUpdate,
    PlayerBattleStatus,
    FriendlyBattle,
    RequestUnit,
    DonatedUnit,
    EditRank,
    SeasonPassEnabled,
    ArenaPromotion,
    Unknown,  // no marker of the table: shown by nobody, changes nothing
};

class SquadLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kChatMarker = "NORMAL_MESSAGE:";
// Longest chat text a player may post, in characters and, since a character takes up to four
// bytes, in bytes; longer lines are refused, not cut.
inline constexpr std::size_t kMaxChatTextCharacters = 200;
inline constexpr std::size_t kMaxChatTextBytes = 4 * kMaxChatTextCharacters;

class SquadLine {
public:
    SquadLineKind Kind() const { return kind_; }
    // The typed text of a chat line.
    const std::string& ChatText() const { return chatText_; }

    bool Has(std::string_view key) const;
    // A field's text; a missing key is a SquadLineError.
    const std::string& Text(std::string_view key) const;
    std::int32_t Int(std::string_view key) const;
    std::int64_t Int64(std::string_view key) const;
    bool Bool(std::string_view key) const;  // "True" or "False", in any letter case

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

private:
    friend SquadLine ParseSquadLine(std::string_view line);

    SquadLineKind kind_ = SquadLineKind::Unknown;
    std::string chatText_;
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Reads a line whole. A line of a known kind that lacks one of its required keys is a
// SquadLineError; typed reads of values fail in the accessors.
SquadLine ParseSquadLine(std::string_view line);

// Writes a line of a kind with its field values in key order; trailing optional fields may be
// left out. A value holding a marker, a key or a line break is refused with a SquadLineError.
std::string FormatSquadLine(SquadLineKind kind, std::initializer_list<std::string_view> values);
std::string FormatChatLine(std::string_view text);
inline std::string_view SquadBool(bool value) {
    return value ? "True" : "False";
}

// True when a value could travel in a field without changing the line's meaning.
bool IsSafeSquadFieldValue(std::string_view value);

// The server's check of a line posted by a player: only chat, a challenge whose PlayerID is the
// sender, or a challenge withdrawal, each well-formed and with safe values. Returns the reason
// for a refusal, or nothing when the line may be posted.
std::optional<std::string> RefusePostedSquadLine(std::string_view line, std::string_view senderId);

}  // namespace ombrel::protocol
