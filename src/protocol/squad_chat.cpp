/*
 * Reads and writes the text lines of squad chat from one table of forms, which gives each kind its
 * marker and its keys in order. Reading picks the first table row whose marker occurs in the line,
 * then cuts the values out between keys; writing puts marker, keys and values together after
 * checking each value. The check of posted lines uses both directions: it parses a challenge,
 * writes it again and compares the result with what came in. Failures inside are thrown as
 * SquadLineError, and that check turns them into a reason text.
 */
#include "protocol/squad_chat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <span>

namespace ombrel::protocol {
namespace {

// Writing {"PlayerID"} alone leaves optional false, so a field is required unless marked. Optional
// fields stand last in their tables, because FormatSquadLine matches values to keys by position
// and can leave out only the end.
struct FieldForm {
    std::string_view key;
    bool optional = false;
};

struct KindForm {
    SquadLineKind kind;
    std::string_view marker;
    // "JOIN_SQUAD-" ends with the hyphen that opens its first field.
    bool markerEndsWithFieldHyphen;
    // A span does not own its elements. It can point at the field tables because they are
    // constants that live as long as the program.
    std::span<const FieldForm> fields;
};

// The order of keys is part of the format: the parser looks for each key after the previous one,
// and the writer takes its values in this order.
constexpr FieldForm kJoin[] = {{"PlayerID"}, {"PlayerName"}, {"Ranking"},
                               {"Arena"},    {"IsOnline"},   {"SeasonPass", true}};
constexpr FieldForm kLeave[] = {{"PlayerID"}, {"PlayerName"}};
constexpr FieldForm kKick[] = {{"PlayerID"}, {"PlayerName"}, {"KickerName", true}};
constexpr FieldForm kMatchRequest[] = {{"PlayerID"}, {"PlayerName"}, {"RoomName"}, {"SimVersion", true}};
constexpr FieldForm kPlayerOnly[] = {{"PlayerID"}};
constexpr FieldForm kConnected[] = {{"PlayerID"}, {"IsOnline"}};
constexpr FieldForm kUpdate[] = {{"PlayerID"}, {"PlayerName"}, {"Ranking"}, {"Arena"}};
constexpr FieldForm kBattleStatus[] = {{"PlayerID"}, {"IsInsideMatch"}};
constexpr FieldForm kFriendlyBattle[] = {{"MatchID"}, {"HostName"}, {"GuestName"}};
constexpr FieldForm kRequestUnit[] = {
    {"PlayerID"}, {"PlayerName"}, {"UnitID"}, {"Amount"}, {"RequestTimestamp"}};
constexpr FieldForm kDonatedUnit[] = {{"PlayerID"}, {"RequesterID"}, {"PlayerName"}, {"UnitID"}, {"Amount"}};
constexpr FieldForm kEditRank[] = {
    {"EditorNick"}, {"EditedID"}, {"EditedNick"}, {"NewRank"}, {"IsPromotion"}};
constexpr FieldForm kSeasonPass[] = {{"PlayerID"}, {"PlayerName"}, {"GiftedCores"}};
constexpr FieldForm kArenaPromotion[] = {{"PlayerID"}, {"PlayerName"}, {"Arena"}};

// In the order in which kinds are recognised: the first marker found in a line decides.
constexpr std::array kKinds = {
    KindForm{SquadLineKind::Chat, kChatMarker, false, {}},
    KindForm{SquadLineKind::DeleteSquad, "DELETE_SQUAD", false, {}},
    KindForm{SquadLineKind::Join, "JOIN_SQUAD-", true, kJoin},
    KindForm{SquadLineKind::Leave, "LEAVE_SQUAD-", true, kLeave},
    KindForm{SquadLineKind::Kick, "KICK_SQUAD-", true, kKick},
    KindForm{SquadLineKind::FriendlyMatchRequest, "SQUAD_FRIENDLY_MATCH_REQUEST", false, kMatchRequest},
    KindForm{SquadLineKind::FriendlyMatchCancel, "SQUAD_FRIENDLY_MATCH_CANCEL", false, kPlayerOnly},
    KindForm{SquadLineKind::PlayerConnectedStatus, "SQUAD_PLAYER_CONNECTED_STATUS", false, kConnected},
    KindForm{SquadLineKind::PlayerUpdate, "SQUAD_PLAYER_UPDATE", false, kUpdate},
    KindForm{SquadLineKind::PlayerBattleStatus, "SQUAD_PLAYER_BATTLE_STATUS", false, kBattleStatus},
    KindForm{SquadLineKind::FriendlyBattle, "SQUAD_FRIENDLY_BATTLE", false, kFriendlyBattle},
    KindForm{SquadLineKind::RequestUnit, "REQUEST_UNIT", false, kRequestUnit},
    KindForm{SquadLineKind::DonatedUnit, "DONATED_UNIT", false, kDonatedUnit},
    KindForm{SquadLineKind::EditRank, "EDIT_RANK", false, kEditRank},
    KindForm{SquadLineKind::SeasonPassEnabled, "SEASON_PASS_ENABLED", false, kSeasonPass},
    KindForm{SquadLineKind::ArenaPromotion, "PLAYER_ARENA_PROMOTION", false, kArenaPromotion},
};

// Holds every key used in the tables above. A key added to a table must be added here too, or
// IsSafeSquadFieldValue would let a name contain it.
constexpr std::string_view kAllKeys[] = {
    "PlayerID",   "PlayerName", "KickerName", "Ranking",          "Arena",       "IsOnline",
    "SeasonPass", "RoomName",   "SimVersion", "IsInsideMatch",    "MatchID",     "HostName",
    "GuestName",  "UnitID",     "Amount",     "RequestTimestamp", "RequesterID", "EditorNick",
    "EditedID",   "EditedNick", "NewRank",    "IsPromotion",      "GiftedCores"};

// The returned reference points into the constant table and stays valid. Unknown has no row, so
// asking for it ends in the throw.
const KindForm& FormOf(SquadLineKind kind) {
    for (const auto& form : kKinds)
        if (form.kind == kind) return form;
    throw SquadLineError("a squad line of no known kind cannot be written");
}

// Turns "Arena" into "-Arena:". Both the hyphen and the colon belong to the match, so the bare
// word inside a name is not taken for a key.
std::string KeyText(std::string_view key) {
    std::string text = "-";
    text += key;
    text += ':';
    return text;
}

// Checks the byte pattern of each character: the lead byte gives the length, and the rest must be
// continuation bytes. For C3 A9, C3 shifted right by 5 is 6, so the length is 2, and A9 shifted by
// 6 is 2 as required.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80           ? 1
                             : (byte >> 5) == 0x6  ? 2
                             : (byte >> 4) == 0xe  ? 3
                             : (byte >> 3) == 0x1e ? 4
                                                   : 0;
        // Length 0 means a byte that cannot start a character, such as a stray continuation. The
        // second test catches a character cut off at the end and keeps the loop below from reading
        // past the text.
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += length;
    }
    return true;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
        // accented letter would count as a control character.
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

}  // namespace

// Ask this before reading an optional key, since Text throws when the key is absent.
bool SquadLine::Has(std::string_view key) const {
    return std::any_of(fields_.begin(), fields_.end(), [&](const auto& field) { return field.first == key; });
}

// The reference points into this object's fields, so it must not outlive the SquadLine.
const std::string& SquadLine::Text(std::string_view key) const {
    for (const auto& field : fields_)
        if (field.first == key) return field.second;
    throw SquadLineError("the squad line has no " + std::string(key));
}

// The whole text must be a number that fits: "120" gives 120, while "120x", "+5", " 5" and an
// empty value all throw.
std::int64_t SquadLine::Int64(std::string_view key) const {
    const std::string& text = Text(key);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        throw SquadLineError("the squad line's " + std::string(key) + " is not a whole number");
    return value;
}

// Same rules with the 32-bit range: "3000000000" throws here but can be read with Int64.
std::int32_t SquadLine::Int(std::string_view key) const {
    const std::string& text = Text(key);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        throw SquadLineError("the squad line's " + std::string(key) + " is not a whole number");
    return value;
}

bool SquadLine::Bool(std::string_view key) const {
    std::string text = Text(key);
    // Works on a copy, so the stored field keeps its letter case. The unsigned char parameter
    // matters because tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text == "false") return false;
    throw SquadLineError("the squad line's " + std::string(key) + " is neither True nor False");
}

SquadLine ParseSquadLine(std::string_view line) {
    SquadLine parsed;
    const KindForm* form = nullptr;
    std::size_t markerAt = std::string_view::npos;
    for (const auto& candidate : kKinds) {
        // The marker is searched for in the entire line, so table order decides and not position
        // in the text. This is why the writers keep markers out of values.
        markerAt = line.find(candidate.marker);
        if (markerAt != std::string_view::npos) {
            form = &candidate;
            break;
        }
    }
    // An unrecognised line is no error: it comes back as Unknown, with no fields.
    if (!form) return parsed;
    parsed.kind_ = form->kind;
    // For "JOIN_SQUAD-PlayerID:p1" the marker is 11 long, and stepping back one puts the cursor at
    // 10, on the hyphen that "-PlayerID:" needs to match.
    std::size_t cursor = markerAt + form->marker.size() - (form->markerEndsWithFieldHyphen ? 1 : 0);
    if (form->kind == SquadLineKind::Chat) {
        parsed.chatText_ = std::string(line.substr(cursor));
        return parsed;
    }

    struct Found {
        std::string_view key;
        std::size_t keyAt;
        std::size_t valueAt;
    };
    std::vector<Found> found;
    for (const auto& field : form->fields) {
        std::string needle = KeyText(field.key);
        // The search starts after the previous key, so keys out of order are not found. A missing
        // optional key leaves the cursor where it was.
        std::size_t at = line.find(needle, cursor);
        if (at == std::string_view::npos) {
            if (field.optional) continue;
            throw SquadLineError("the " + std::string(form->marker) + " line has no " +
                                 std::string(field.key));
        }
        found.push_back({field.key, at, at + needle.size()});
        cursor = at + needle.size();
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        // A value ends where the next found key starts, or at the end of the line. In
        // "LEAVE_SQUAD-PlayerID:p1-PlayerName:Ann" the first value starts at 21 and the next key
        // at 23, which leaves "p1".
        std::size_t end = i + 1 < found.size() ? found[i + 1].keyAt : line.size();
        parsed.fields_.emplace_back(std::string(found[i].key),
                                    std::string(line.substr(found[i].valueAt, end - found[i].valueAt)));
    }
    return parsed;
}

bool IsSafeSquadFieldValue(std::string_view value) {
    if (HasControlCharacter(value) || !IsValidUtf8(value)) return false;
    for (const auto& form : kKinds)
        if (value.find(form.marker) != std::string_view::npos) return false;
    // Wider than the two full challenge markers: their common beginning is refused as well,
    // whatever follows it.
    if (value.find("SQUAD_FRIENDLY_MATCH") != std::string_view::npos) return false;
    // "Ann-Arena:9" is refused, while "Ann-Arena" passes because it lacks the colon. An empty
    // value passes too.
    for (auto key : kAllKeys)
        if (value.find(KeyText(key)) != std::string_view::npos) return false;
    return true;
}

std::string FormatSquadLine(SquadLineKind kind, std::initializer_list<std::string_view> values) {
    const KindForm& form = FormOf(kind);
    // Chat has a table row but no fields, so it needs this refusal of its own; its text goes
    // through FormatChatLine and different checks.
    if (kind == SquadLineKind::Chat) throw SquadLineError("chat lines are written with FormatChatLine");
    // A join line has five required keys and one optional, so it takes five or six values; a squad
    // deletion takes none.
    std::size_t required = static_cast<std::size_t>(std::count_if(
        form.fields.begin(), form.fields.end(), [](const FieldForm& f) { return !f.optional; }));
    if (values.size() < required || values.size() > form.fields.size())
        throw SquadLineError("a " + std::string(form.marker) + " line takes " + std::to_string(required) +
                             " to " + std::to_string(form.fields.size()) + " values");
    // Drops the marker's closing hyphen because KeyText brings its own; otherwise the line would
    // start "JOIN_SQUAD--PlayerID:".
    std::string line(form.marker.substr(0, form.marker.size() - (form.markerEndsWithFieldHyphen ? 1 : 0)));
    std::size_t index = 0;
    for (std::string_view value : values) {
        if (!IsSafeSquadFieldValue(value))
            throw SquadLineError("the " + std::string(form.fields[index].key) +
                                 " of a squad line may not hold markers, keys or line breaks");
        line += KeyText(form.fields[index].key);
        line += value;
        ++index;
    }
    return line;
}

std::string FormatChatLine(std::string_view text) {
    // The byte limit comes first, so an overlong text is refused before it is scanned. It equals
    // 200 characters of four bytes each.
    if (text.size() > kMaxChatTextBytes) throw SquadLineError("the chat line is too long");
    if (HasControlCharacter(text) || !IsValidUtf8(text))
        throw SquadLineError("the chat line holds line breaks or bytes that are not text");
    // Counts characters, not bytes: a two-byte letter adds one. This relies on the UTF-8 check
    // just before. 201 plain letters pass the byte limit but are refused here.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) >> 6) != 0x2;  // every byte but a continuation
    });
    if (static_cast<std::size_t>(characters) > kMaxChatTextCharacters)
        throw SquadLineError("the chat line is too long");
    std::string line(kChatMarker);
    line += text;
    return line;
}

std::optional<std::string> RefusePostedSquadLine(std::string_view line, std::string_view senderId) {
    // Both starts include the first key, so nothing can stand between marker and PlayerID, a gap
    // the parser would skip over.
    constexpr std::string_view kRequestStart = "SQUAD_FRIENDLY_MATCH_REQUEST-PlayerID:";
    constexpr std::string_view kCancelStart = "SQUAD_FRIENDLY_MATCH_CANCEL-PlayerID:";
    try {
        if (line.substr(0, kChatMarker.size()) == kChatMarker) {
            // Called for its checks alone; the built line is dropped and a refusal arrives as an
            // exception.
            FormatChatLine(line.substr(kChatMarker.size()));
            return std::nullopt;
        }
        bool request = line.substr(0, kRequestStart.size()) == kRequestStart;
        bool cancel = line.substr(0, kCancelStart.size()) == kCancelStart;
        if (!request && !cancel) return "players may post only chat lines and friendly challenges";
        SquadLine parsed = ParseSquadLine(line);
        SquadLineKind expected =
            request ? SquadLineKind::FriendlyMatchRequest : SquadLineKind::FriendlyMatchCancel;
        // The parser chooses by table order, so a challenge whose room name held "JOIN_SQUAD-"
        // would come back as Join and be turned away here.
        if (parsed.Kind() != expected) return "the challenge holds the marker of another kind of line";
        if (parsed.Text("PlayerID").empty()) return "the challenge names no player";
        if (request && parsed.Text("PlayerID") != senderId)
            return "a challenge must come from its challenger";
        if (request && parsed.Text("RoomName").empty()) return "the challenge names no room";
        // Writing the fields back must give the very same line: anything else means a value
        // hid a key or trailing text.
        std::string rebuilt;
        const auto& f = parsed.Fields();
        if (request) {
            // Four fields mean SimVersion was present. The parser has already thrown if one of the
            // three required keys was missing, so these indexes exist.
            rebuilt = f.size() == 4
                          ? FormatSquadLine(expected, {f[0].second, f[1].second, f[2].second, f[3].second})
                          : FormatSquadLine(expected, {f[0].second, f[1].second, f[2].second});
        } else {
            rebuilt = FormatSquadLine(expected, {f[0].second});
        }
        if (rebuilt != line) return "the challenge is not well-formed";
        return std::nullopt;
    } catch (const SquadLineError& error) {
        // Errors from parsing and formatting become the refusal text, so the caller gets a reason
        // for a malformed line and not an exception.
        return std::string(error.what());
    }
}

}  // namespace ombrel::protocol
