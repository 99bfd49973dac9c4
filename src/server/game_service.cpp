/*
 * Logs devices in and runs players' requests against their stored state. Authenticate finds or
 * creates the player of a device. Handle looks up a request's handler and either runs it on an
 * empty state or passes it to Serve, which loads the player, brings the state up to date, runs the
 * handler and stores the result in one transaction. Disconnected and Resumed send made-up requests
 * down the same path, so presence changes are loaded, saved and cached like others. The cache
 * carries a parsed state from one request to the next and is matched by the stored revision.
 */
#include "server/game_service.h"

#include "core/clock.h"
#include "core/io/io_error.h"
#include "core/io/json_access.h"
#include "core/io/json_mapping.h"
#include "core/log.h"
#include "server/device_secret.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/presence.h"
#include "server/player_state.h"
#include "server/player_upkeep.h"
#include "server/request_error.h"
#include "server/season_hall.h"

namespace ombrel::server {
namespace {

namespace wire = protocol::wire;

// Both limits are inclusive and count bytes. The refusal text in Authenticate repeats the numbers,
// so change them together.
constexpr std::size_t kMinDeviceIdLength = 16;
constexpr std::size_t kMaxDeviceIdLength = 256;
// Room for every player of a busy server's last minutes; a parsed state takes some tens of
// kilobytes.
constexpr std::size_t kCachedPlayers = 2048;

// `document` is the packed state's text.
storage::PlayerRow ToRow(const std::string& userId, std::string document, const PlayerState& state) {
    // The values are matched to PlayerRow's fields by position, so the order here must follow the
    // struct. The nickname stays empty until the player has changed it.
    return {userId,
            state.info.NickChanged ? state.info.NickName : std::string(),
            state.info.Ranking,
            state.info.Country,
            std::move(document),
            state.friends.MorvikTag,
            state.horde.CurrentHordeLevel};
}

// Takes the state by value because packing alters it; the caller's own copy stays as it was.
storage::PlayerRow ToRow(const std::string& userId, PlayerState state) {
    PackTracks(state);
    std::string document = io::RecordToText(state);
    return ToRow(userId, std::move(document), state);
}

}  // namespace

GameService::GameService(storage::Database& db, const GameConfig& config, bool sandboxStore)
    : db_(db),
      store_(db),
      config_(config),
      sandboxStore_(sandboxStore),
      random_(std::random_device{}()),
      cache_(kCachedPlayers) {}

Login GameService::Authenticate(const std::string& deviceId, const std::string& resumes) {
    if (deviceId.size() < kMinDeviceIdLength || deviceId.size() > kMaxDeviceIdLength)
        throw BadRequest("a device identity has 16 to 256 characters");
    // Lookup and account creation both go by this hash. If its computation changed, known devices
    // would no longer be found and would get new accounts.
    auto hash = HashDeviceSecret(deviceId);
    Login login;
    db_.Transact([&] {
        if (auto existing = store_.FindUserByDevice(hash)) {
            login.userId = *existing;
            auto row = store_.LoadPlayer(login.userId);
            if (!row) return;
            login.displayName = row->nickname;
            // The login's first download settles what only a download can show.
            // The stored document holds its tracks packed already: written as read, the
            // positions collected stay collected.
            auto state = io::ParseRecord<PlayerState>(row->document, "player");
            // An empty `resumes` must not match a stored LoginId that is empty too. On a match
            // nothing is written, so the marks in `book` stay as the last request left them.
            if (!resumes.empty() && resumes == state.book.LoginId) {
                login.loginId = state.book.LoginId;
                login.resumed = true;
                return;
            }
            state.book.FreshLogin = true;
            // The new id replaces the stored one, so a later attempt to resume with the earlier id
            // takes this path again instead of the one above.
            state.book.LoginId = login.loginId = RandomId("L", 24);
            state.book.OnlineAtDrop = false;
            store_.SavePlayer(ToRow(login.userId, io::RecordToText(state), state));
            return;
        }
        std::int64_t now = Clock::Current().UtcMilliseconds();
        // The default name and the friend tag follow from the id: a new player gets an id whose
        // tag nobody holds yet, so a tag always finds one player.
        constexpr int kTagAttempts = 32;
        login.userId = RandomId("P", 16);
        // Counting starts at 1 because the first id is already drawn: with 32 attempts the loop
        // draws at most 31 more.
        for (int attempt = 1; attempt < kTagAttempts; ++attempt) {
            if (!store_.FriendTagTaken(FriendTag(DefaultNickname(login.userId), login.userId), login.userId))
                break;
            login.userId = RandomId("P", 16);
        }
        login.newPlayer = true;
        store_.CreateAccount(login.userId, hash, now);
        PlayerState state = NewPlayerState(config_, login.userId, now);
        state.book.FreshLogin = true;
        state.book.LoginId = login.loginId = RandomId("L", 24);
        // This overload packs the tracks first, unlike the save above, whose document was packed
        // when read.
        store_.SavePlayer(ToRow(login.userId, state));
    });
    return login;
}

GameService::Served GameService::Handle(const std::string& userId, std::int64_t requestId,
                                        const protocol::EventRequest& request) {
    const HandlerEntry* entry = AllHandlers().Find(request.Key());
    if (!entry)
        return {wire::Failure(requestId, wire::error_code::kUnknownEvent, "no event " + request.Key()), {}};
    if (entry->needs == Needs::Nothing) {
        try {
            std::vector<Outgoing> outbox;
            PlayerState none;
            // The empty state only fills the context: changes to it are lost, and `outbox` is not
            // returned. A handler that alters a player or pushes messages must therefore not be
            // registered as needing nothing.
            RequestContext context{
                config_,       db_,  store_,  request, userId, Clock::Current().UtcMilliseconds(),
                sandboxStore_, none, random_, outbox};
            return {wire::Success(requestId, entry->handler(context)), {}};
        } catch (const RequestError& e) {
            // A RequestError's own text goes to the client; other exceptions are logged and
            // answered with a general message.
            return {wire::Failure(requestId, e.Code(), e.what()), {}};
        } catch (const std::exception& e) {
            log::Error(std::string("the request ") + request.Key() + " failed: " + e.what());
            return {wire::Failure(requestId, wire::error_code::kInternal, "the request could not be served"),
                    {}};
        }
    }
    return Serve(userId, requestId, request, entry->handler);
}

std::vector<Outgoing> GameService::Disconnected(const std::string& userId) {
    static const protocol::EventRequest kGone("CONNECTION_CLOSED");
    // The id 0 and the "{}" reply go no further than this function; only the pushes are passed on,
    // and none if serving failed.
    auto served = Serve(userId, 0, kGone, [](RequestContext& context) {
        GoOffline(context);
        return std::string("{}");
    });
    if (served.reply.error) return {};
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(served.pushes);
}

std::vector<Outgoing> GameService::Resumed(const std::string& userId) {
    static const protocol::EventRequest kBack("CONNECTION_RESUMED");
    auto served = Serve(userId, 0, kBack, [](RequestContext& context) {
        ComeBack(context);
        return std::string("{}");
    });
    if (served.reply.error) return {};
    return std::move(served.pushes);
}

// Takes the list in full first, then settles each player as if the connection had just closed. The
// pushes are dropped, and the count includes players whose settling failed: three marked gives 3
// even if one fails.
std::size_t GameService::SettleStalePresence() {
    std::vector<std::string> present;
    db_.Transact([&] { present = store_.PlayersMarkedPresent(); });
    db_.Batch([&] {
        for (const auto& userId : present)
            Disconnected(userId);
    });
    return present.size();
}

GameService::Served GameService::Serve(const std::string& userId, std::int64_t requestId,
                                       const protocol::EventRequest& request, const Handler& handler) {
    std::vector<Outgoing> outbox;
    try {
        // These outlive the lambda because the reply and the cache need them once the transaction
        // is over.
        std::string scriptData;
        std::optional<PlayerState> served;
        std::string after;
        std::int64_t revision = 0;
        db_.Transact([&] {
            // The document is read and parsed only when the copy kept from the last request is
            // not the stored one.
            auto row = store_.LoadPlayerColumns(userId);
            if (!row) throw Refused("no such player");
            // A kept state's tracks are unpacked already: they are the configuration's with the
            // positions collected marked, as unpacking the stored text would make them.
            bool unpacked = false;
            // With a copy kept at revision 7, a stored 7 reuses it and a stored 8 leads to a full
            // load. The kept text goes into the row so the comparison after the handler works
            // alike in both cases.
            if (auto kept = cache_.Take(userId, row->revision)) {
                row->document = std::move(kept->document);
                served = std::move(kept->state);
                unpacked = true;
            } else {
                row = store_.LoadPlayer(userId);
                if (!row) throw Refused("no such player");
                served = io::ParseRecord<PlayerState>(row->document, "player");
            }
            revision = row->revision;
            PlayerState& state = *served;
            RequestContext context{
                config_,       db_,   store_,  request, userId, Clock::Current().UtcMilliseconds(),
                sandboxStore_, state, random_, outbox};
            // Before anyone's trophies are reset by this request.
            RecordFinishedSeason(context);
            if (!unpacked) UnpackTracks(state, config_);
            CompleteState(state, userId);
            // Runs before the handler, on kept states too, so the handler works on a state already
            // brought up to date.
            KeepUp(context);
            scriptData = handler(context);
            after = PackedText(state);
            // An unchanged text writes nothing and keeps the loaded revision. `after` is copied
            // here, not moved, because the cache still needs it below.
            if (after != row->document) revision = store_.UpdatePlayer(*row, ToRow(userId, after, state));
        });
        // The unpacked state is what unpacking its text gives, so it can serve the next request.
        cache_.Keep(userId, revision, std::move(after), std::move(*served));
        return {wire::Success(requestId, std::move(scriptData)), std::move(outbox)};
    } catch (const RequestError& e) {
        return {wire::Failure(requestId, e.Code(), e.what()), {}};
    } catch (const io::JsonError& e) {
        // Caught apart from the general case so that the log names the player whose document is at
        // issue.
        log::Error(std::string("a stored document of ") + userId + " does not read: " + e.what());
        return {wire::Failure(requestId, wire::error_code::kInternal, "the request could not be served"), {}};
    } catch (const std::exception& e) {
        log::Error(std::string("the request ") + request.Key() + " failed: " + e.what());
        return {wire::Failure(requestId, wire::error_code::kInternal, "the request could not be served"), {}};
    }
}

}  // namespace ombrel::server
