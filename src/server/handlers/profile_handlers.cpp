// The player's public side: the nickname and friend tag, the supported content creator, the
// news last seen and other players' profiles (bots have them too).

#include "core/io/json_access.h"
#include "core/io/json_mapping.h"
#include "protocol/shop_replies.h"
#include "protocol/social_replies.h"
#include "server/bot_opponent.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/other_player.h"
#include "server/request_error.h"
#include "server/storage/player_store.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace ombrel::server {
namespace {

// Handles what others can see of a player. The handlers that change it check the input against the
// rules here, the store or the configuration, then write straight into the requesting player's
// record. A profile lookup forks on the id: one containing BOT is built from a generated opponent,
// any other is read from the stored players, and both end in the same record under the same reply
// key. NoSquad and NoMedals fill the parts that a bot or player lacks. A taken name or an unknown
// creator code is reported inside the reply, while malformed input throws.
constexpr std::size_t kShortestName = 3;
constexpr std::size_t kLongestName = 14;

// Letters of the scripts players write their names in: Latin with its accents, Greek, Cyrillic,
// the Japanese syllabaries, Chinese characters and Hangul. None can spell a chat marker or a field
// key, which are plain ASCII.
bool IsLetter(char32_t c) {
    // The excluded points are signs that sit among the letters: the multiplication and division
    // signs, the Greek question mark and the Greek middle dot.
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) || (c >= 0x400 && c <= 0x4FF) ||
           (c >= 0x3041 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3);
}

// 3 to 14 letters, digits or "-".
bool IsNickname(std::string_view name) {
    std::size_t characters = 0;
    // i moves by bytes while characters counts whole code points, so the length limits apply to
    // what a player sees: three Chinese characters take nine bytes but count as 3.
    for (std::size_t i = 0; i < name.size(); ++characters) {
        auto byte = static_cast<unsigned char>(name[i]);
        if (byte < 0x80) {
            if (!std::isalnum(byte) && byte != '-') return false;
            ++i;
            continue;
        }
        // The top bits of the first byte give the UTF-8 length: 110 means two bytes and 1110
        // three. Stray continuation bytes and four-byte sequences give 0 and are rejected, which
        // loses nothing because IsLetter accepts no code above 0xD7A3.
        std::size_t length = (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : 0;
        // Without the size check, a name cut off inside a character would send the loop below past
        // the end of the text.
        if (length == 0 || i + length > name.size()) return false;
        // The mask drops the length marker and keeps the payload, and each following byte adds six
        // bits: C3 89 starts as 3 and becomes 3 * 64 + 9 = 0xC9, the letter É.
        char32_t code = byte & (length == 2 ? 0x1F : 0x0F);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(name[i + k]);
            if ((next >> 6) != 0x2) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!IsLetter(code)) return false;
        i += length;
    }
    return characters >= kShortestName && characters <= kLongestName;
}

std::string SetNickname(RequestContext& context) {
    std::string name = context.Text("NICK_NAME");
    if (!IsNickname(name)) throw BadRequest("a nickname is 3 to 14 letters, digits or '-'");
    auto& info = context.player.info;
    // A name is taken when another player chose it, or when it would give a friend tag that
    // another player already holds (a default name is someone's name too).
    bool taken = context.store.NicknameTaken(name, context.userId) ||
                 context.store.FriendTagTaken(FriendTag(name, context.userId), context.userId);
    // The one free change; a taken name is an answer, not a fault.
    bool changed = !info.NickChanged && !taken;
    // The name, the used-up change and the tag move together. When the change is refused all three
    // stay, and the reply carries the tag still in force.
    if (changed) {
        info.NickName = name;
        info.NickChanged = true;
        context.player.friends.MorvikTag = FriendTag(name, context.userId);
    }
    nlohmann::json reply = {{"NickChangeData",
                             {{"ChangeSuccessful", changed},
                              {"NickTaken", taken},
                              {"MorvikTag", context.player.friends.MorvikTag}}}};
    return reply.dump();
}

std::string LinkCreator(RequestContext& context) {
    std::string code = context.Text("CREATOR_ID");
    // The lookup is made in upper case, so "abc" finds a creator listed as "ABC". The unsigned
    // char parameter matters because toupper is undefined for negative values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    auto& info = context.player.info;
    const auto& creators = context.config.creators;
    auto creator =
        std::find_if(creators.begin(), creators.end(), [&](const CreatorCode& c) { return c.Code == code; });
    protocol::CreatorLinkOutputData reply;
    reply.CreatorExists = creator != creators.end();
    // Read before the link is written, so a first link reports false here, and a second attempt
    // reports true even with the same code.
    reply.LinkAlreadyExists = info.CreatorCode != "NONE";
    if (reply.CreatorExists && !reply.LinkAlreadyExists) {
        info.CreatorCode = creator->Code;
        info.CreatorNickname = creator->NickName;
        info.CreatorLinkTimestamp = context.nowMs;
    }
    if (reply.CreatorExists) reply.CreatorNickName = creator->NickName;
    // Taken from the record: the current time after a new link, or the older time when a link was
    // already there.
    reply.CreatorLinkTimestamp = info.CreatorLinkTimestamp;
    return WrapRecord("CreatorLinkOutputData", reply);
}

std::string UnlinkCreator(RequestContext& context) {
    auto& info = context.player.info;
    // Restores the marker that LinkCreator tests, so a new code can be linked afterwards.
    // Unlinking with no link set is harmless and gets the same answer.
    info.CreatorCode = "NONE";
    info.CreatorNickname = "NONE";
    info.CreatorLinkTimestamp = 0;
    return "{}";
}

std::string LastSeenNews(RequestContext& context) {
    // The upper bound matches the 32-bit field the id is stored in, so the cast below cannot cut
    // it.
    auto id = context.Number("COMM_ID", 1, INT32_MAX);
    const auto& news = context.config.news.Communications;
    if (std::none_of(news.begin(), news.end(), [&](const auto& n) { return n.ID == id; }))
        throw Refused("no such news");
    context.player.info.LastProcessedGameComm = static_cast<std::int32_t>(id);
    return "{}";
}

protocol::PlayerSquad NoSquad() {
    protocol::PlayerSquad squad;
    squad.SquadID = protocol::kNoSquad;
    squad.SquadPrivacyType = "PUBLIC";
    squad.HordeChampionID = "NONE";
    return squad;
}

// Builds one blank entry for each of the three medals; Profile uses it whenever a stored list does
// not hold exactly three.
protocol::PlayerMedals NoMedals() {
    protocol::PlayerMedals medals;
    for (const char* medal : {"ARENA_CHAMPION", "TOURNAMENT_CHAMPION", "HORDE_CHAMPION"})
        medals.Medals.push_back({"MEDAL", {}, medal, {}, 0, ""});
    return medals;
}

// A bot's profile is made up from its match figures, so it reads like a player's.
protocol::OtherPlayerProfileData BotProfile(RequestContext& context, const std::string& botId) {
    auto bot = MakeBot(context.config, context.player.info, botId);
    protocol::OtherPlayerProfileData profile;
    profile.PlayerID = botId;
    profile.NickName = bot.RivalNickName;
    profile.Ranking = bot.RivalRanking;
    // The record is derived from the ranking with integer division: 1,200 gives a best of 1,320
    // and 1,200 / 12 + 3 = 103 wins.
    profile.MaxRanking = bot.RivalRanking + bot.RivalRanking / 10;
    profile.Level = bot.RivalLevel;
    profile.Wins = bot.RivalRanking / 12 + 3;
    // Runs from 0 to 3 and depends on the id's length alone, so the same bot shows the same streak
    // on each view.
    profile.WinStreak = static_cast<std::int32_t>(botId.size() % 4);
    profile.CardsFound = static_cast<std::int32_t>(bot.RivalBattleUnits.size()) + 2;
    // The arena is that of the player who is looking, since it comes from the requesting player's
    // record.
    profile.Arena = context.player.info.CurrentArena;
    profile.DeckUnits = bot.RivalBattleUnits;
    profile.TopTurret = bot.RivalTopTurret;
    profile.BotTurret = bot.RivalBotTurret;
    profile.PlayerSquadData = NoSquad();
    profile.PlayerMedals = NoMedals();
    return profile;
}

std::string Profile(RequestContext& context) {
    std::string id = context.Text("PLAYER_ID");
    if (id.empty() || id.size() > 64) throw BadRequest("PLAYER_ID is a player's id");
    if (id.find("BOT") != std::string::npos)
        return WrapRecord("OtherPlayerProfileOutputData", BotProfile(context, id));
    auto other = ReadPlayer(context, id);
    if (!other) throw Refused("no such player");
    protocol::OtherPlayerProfileData profile;
    const auto& info = other->info;
    profile.PlayerID = id;
    profile.NickName = info.NickName;
    profile.Level = info.Level;
    profile.Ranking = info.Ranking;
    profile.MaxRanking = info.MaxRanking;
    profile.Wins = info.Wins;
    profile.WinStreak = info.WinStreak;
    profile.Arena = info.CurrentArena;
    profile.TotalDonatedCards = info.TotalDonatedCards;
    profile.SeasonPass = info.SeasonPass;
    profile.CardsFound = static_cast<std::int32_t>(other->units.UnlockedUnits.size());
    // Decks hold bare unit ids, so the levels come from the owned units; an id that is not among
    // them is shown at level 1.
    auto levelOf = [&](const std::string& unit) {
        for (const auto& owned : other->units.UnlockedUnits)
            if (owned.UnitID == unit) return owned.UnitLevel;
        return 1;
    };
    const auto& decks = other->units.Decks;
    if (!decks.empty()) {
        // The active deck number is clamped into the list: with 3 decks, 7 shows the last and -1
        // the first. The check for an empty list must come first, as clamp needs its upper bound
        // to be no lower than 0.
        const auto& deck = decks[static_cast<std::size_t>(std::clamp<std::int32_t>(
            other->units.ActiveDeckID, 0, static_cast<std::int32_t>(decks.size()) - 1))];
        for (const auto& unit : deck.DeckUnits)
            profile.DeckUnits.push_back({unit, levelOf(unit)});
        profile.TopTurret = {deck.TopTurret, levelOf(deck.TopTurret)};
        profile.BotTurret = {deck.BotTurret, levelOf(deck.BotTurret)};
    }
    // This is a copy, so the lists cleared below vanish from the reply and not from the other
    // player's squad data.
    profile.PlayerSquadData = other->squad.SquadID.empty() ? NoSquad() : other->squad;
    // Another player's squad chat and requests are not theirs to show.
    profile.PlayerSquadData.SquadMessages.clear();
    profile.PlayerSquadData.ActiveRequests.clear();
    profile.PlayerSquadData.OfflineDonations.clear();
    profile.ClanName = profile.PlayerSquadData.SquadName;
    profile.PlayerMedals = other->medals.Medals.size() == 3 ? other->medals : NoMedals();
    return WrapRecord("OtherPlayerProfileOutputData", profile);
}

}  // namespace

void AddProfileHandlers(HandlerTable& table) {
    table.Add("SET_USER_NICKNAME", SetNickname);
    table.Add("SET_CREATOR_ID", LinkCreator);
    table.Add("UNLINK_CREATOR", UnlinkCreator);
    table.Add("UPDATE_LAST_GAMECOMM", LastSeenNews);
    table.Add("GET_PLAYER_PROFILE", Profile);
}

}  // namespace ombrel::server
