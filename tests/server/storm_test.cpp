// A seeded storm over every event key from several players at once, through the connection hub
// (so frames are decoded exactly as the network hands them over), with random and malformed
// attributes, broken frames and jumps of the clock. After every request the caller's stored state
// must hold no negative balance, a refusal must leave it untouched, and a claim repeated at once
// must not pay again.

#include "core/clock.h"
#include "protocol/event_schema.h"
#include "server/connection_hub.h"
#include "server/game_config.h"
#include "server/game_service.h"
#include "server/handlers/handler_table.h"
#include "server/storage/commit_queue.h"
#include "server/storage/database.h"
#include "server/storage/player_store.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <random>
#include <set>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

// Completions of the storage thread, run on the test's thread when it waits for them.
class Completions {
public:
    // Called from the storage thread. It merely queues the callback and wakes the waiter, so the
    // callback itself runs later on the thread that calls RunUntil.
    void Post(std::function<void()> done) {
        {
            std::lock_guard lock(mutex_);
            posted_.push_back(std::move(done));
        }
        arrived_.notify_one();
    }
    // Runs the completions that arrive until `finished` holds; false after a long wait.
    bool RunUntil(const std::function<bool()>& finished) {
        // The condition is tested before each callback, so one that already holds returns at once
        // without waiting, and callbacks left in the queue stay there for the next call.
        while (!finished()) {
            std::unique_lock lock(mutex_);
            // The ten seconds start afresh for each callback, so they limit the silence between
            // two callbacks and not the whole wait. The predicate covers spurious wakeups as well
            // as a callback posted before the wait began.
            if (!arrived_.wait_for(lock, std::chrono::seconds(10), [this] { return !posted_.empty(); }))
                return false;
            auto done = std::move(posted_.front());
            posted_.pop_front();
            // Unlocked before the callback runs, because a callback that leads to another Post on
            // this thread would otherwise lock the same mutex twice and hang.
            lock.unlock();
            done();
        }
        return true;
    }

private:
    // Guards posted_, the one thing here that both threads touch.
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> posted_;
};

// Takes the place of a network connection and keeps the frames in the order they were delivered.
// SendFrame empties the list before each request and searches it for the reply.
struct CollectingConnection final : ClientConnection {
    void Deliver(std::string frame) override { frames.push_back(std::move(frame)); }
    void Finish(std::string frame) override {
        frames.push_back(std::move(frame));
        // Storm::Run sees this flag and connects the player anew before using it again.
        finished = true;
    }
    std::vector<std::string> frames;
    bool finished = false;
};

// Names the handlers read, besides those of the event catalogue.
const std::vector<std::string> kAttributeNames = {"ACCEPTED",
                                                  "CHEST_FAMILY",
                                                  "CHEST_SLOT",
                                                  "CHEST_TYPE",
                                                  "COMM_ID",
                                                  "COMM_TYPE",
                                                  "CORES_AMMOUNT",
                                                  "CORES_SPENT",
                                                  "COUNTRY",
                                                  "CREATOR_ID",
                                                  "DECK_ID",
                                                  "DECK_NUMBER",
                                                  "DONATED_AMOUNT",
                                                  "FIRST_UNIT_ID",
                                                  "FIRST_UNIT_POSITION",
                                                  "FORCE_WITH_CURRENCY",
                                                  "FRIEND_ID",
                                                  "FRIEND_MORVIK_TAG",
                                                  "GAME_MODE",
                                                  "GAME_SUBMODE",
                                                  "GOLD_REWARD",
                                                  "IM_HOST",
                                                  "IS_ACCEPT",
                                                  "IS_EXIT",
                                                  "IS_GLOBAL",
                                                  "IS_PASS_REWARD",
                                                  "IS_PLAYER",
                                                  "IS_PROMOTION",
                                                  "IS_TUTORIAL",
                                                  "LOCAL_VICTORY_POINTS",
                                                  "MATCH_ID",
                                                  "MEMBER_ID",
                                                  "MESSAGE",
                                                  "MINIMUM_TROPHIES",
                                                  "MISSION_ID",
                                                  "NAME",
                                                  "NICK_NAME",
                                                  "OFFER_ID",
                                                  "OFFER_STORE_ID",
                                                  "PLAYER_ID",
                                                  "PRIVACY_TYPE",
                                                  "PROGRESS_AMOUNT",
                                                  "PlayerID",
                                                  "REQUESTER_ID",
                                                  "REWARD_NUMBER",
                                                  "RIVAL_RANKING",
                                                  "RIVAL_VICTORY_POINTS",
                                                  "RoomName",
                                                  "SECOND_UNIT_ID",
                                                  "SECOND_UNIT_POSITION",
                                                  "SIM_ID",
                                                  "SIM_VERSION",
                                                  "SLOT_NUMBER",
                                                  "SOFT_CURRENCY_NEEDED",
                                                  "SPECIAL_UNIT_ID",
                                                  "SQUAD_BACKGROUND",
                                                  "SQUAD_DESCRIPTION",
                                                  "SQUAD_FRAME",
                                                  "SQUAD_ICON",
                                                  "SQUAD_ID",
                                                  "SQUAD_NAME",
                                                  "SQUAD_TAG",
                                                  "SimVersion",
                                                  "TURRET_POSITION",
                                                  "TUTORIAL",
                                                  "TUTORIAL_STEP",
                                                  "UNIT_ID",
                                                  "UNIT_POSITION",
                                                  "UPLOAD_ID"};

// Requests that may rightly pay again when repeated: buying from the store and exchanging cores.
const std::set<std::string, std::less<>> kRepeatable = {"PURCHASE_CORES", "EXCHANGE_CURRENCY"};

// Stored fields that hold a signed change or a "none yet" marker (-1: no price, no chest, no
// time) rather than an amount.
const std::set<std::string, std::less<>> kSignedFields = {"ShopDay",
                                                          "MissionDay",
                                                          "EventNumber",
                                                          "HordeRewardsLevel",
                                                          "RankingReward",
                                                          "PriceGems",
                                                          "PriceGold",
                                                          "ChestArena",
                                                          "ActivationDateTimeStamp",
                                                          "ObtainedDateTimeStamp",
                                                          "SoftCurrencyBalance",
                                                          "HardCurrencyBalance"};

// One simulated client. The device text stays the same for the whole storm, userId is empty until
// the first login fills it, and connection is replaced at each Connect.
struct Player {
    std::string device;
    std::string userId;
    std::shared_ptr<CollectingConnection> connection;
};

// Holds a complete server without a network and plays several clients against it on one thread.
// Every choice comes from random_, so with the same standard library a seed repeats the same
// sequence of choices. Each request runs to its end, storage included, before the next begins,
// which is what allows the state before and after it to be compared.
class Storm {
public:
    // Members are built in the order of their declaration, not of this list, and later ones take
    // references to earlier ones. The callback given to commits_ uses completions_, which
    // therefore has to be declared before it.
    explicit Storm(std::uint64_t seed)
        : folder_(FreshFolder("storm-" + std::to_string(seed))),
          database_(folder_),
          config_(GameConfig::Load(GameDir())),
          service_(database_, config_, true),
          commits_(database_, [this](std::function<void()> done) { completions_.Post(std::move(done)); }),
          hub_(service_, commits_, "http://127.0.0.1:1"),
          random_(seed),
          keys_(AllHandlers().Keys()) {
        // The set removes names that appear both in the list above and in the catalogue, and it
        // sorts them, so an index drawn by Pick means the same name in each run.
        std::set<std::string> names(kAttributeNames.begin(), kAttributeNames.end());
        for (const auto& schema : protocol::EventSchemas())
            for (const auto& attribute : schema.attributes)
                names.emplace(attribute.name);
        names_.assign(names.begin(), names.end());
        // A starting stock of values: words of the protocol, numbers and booleans as text, and
        // strings of awkward form or length. Connect and Harvest add to it while the storm runs.
        texts_ = {"",
                  "NONE",
                  "true",
                  "false",
                  "True",
                  "False",
                  "0",
                  "1",
                  "-1",
                  "ONLINE",
                  "ONLINE_BOT",
                  "ONLINE_EVENT",
                  "FRIENDLY",
                  "HORDE",
                  "EVENT",
                  "SEASON",
                  "SHOP",
                  "DAILY_OFFER",
                  "VICTORY",
                  "FREE",
                  "SLOT",
                  "WOODEN",
                  "'; DROP TABLE players; --",
                  "%s%n",
                  "\xff\xfe\x80",
                  std::string(3000, 'A'),
                  "../../x",
                  "#abc"};
    }

    void Run(int steps) {
        // The list is complete before any reference into it is taken; a push_back during the loop
        // below could move the players and leave the reference dangling.
        for (int i = 0; i < 4; ++i)
            players_.push_back({"storm-device-" + std::to_string(i) + "-0123456789", "", nullptr});
        for (auto& player : players_) {
            Connect(player);
            Bootstrap(player);
        }
        // A failed ASSERT leaves just the method it stands in, so the loop itself has to ask
        // whether one has failed; otherwise the storm would go on from a broken state.
        for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step) {
            Player& player = players_[Pick(players_.size())];
            // A frame that cost the connection leaves the player finished. It logs in again here,
            // so the request that follows has an open connection.
            if (player.connection->finished) Connect(player);
            // Out of 100 rolls, 0 to 3 move the clock, 4 to 11 send a broken frame and the other
            // 88 send a well-formed random request.
            const int roll = static_cast<int>(Pick(100));
            if (roll < 4) {
                // One jump in three goes 1 to 30 whole days ahead, which crosses the limits of
                // days and longer periods; the others go 1 to 20000 seconds, at most about five
                // and a half hours. Time doesn't run backwards.
                clock_.AdvanceSeconds(static_cast<double>(Pick(3)) == 0 ? 86400.0 * (1 + Pick(30))
                                                                        : 1.0 + Pick(20000));
            } else if (roll < 12) {
                SendBroken(player);
            } else {
                SendRandom(player);
            }
        }
    }

    // Counts the random requests that were accepted. Their immediate repeats, the bootstrap and
    // the broken frames don't add to it.
    int Successes() const { return successes_; }
    int DistinctKeysServed() const { return static_cast<int>(served_.size()); }

private:
    // An index from 0 to count - 1. The count must be at least 1, because 0 - 1 wraps round to the
    // largest size and the index would lie far outside the list.
    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }

    void Connect(Player& player) {
        // The hub is told of the old connection's end before the pointer to it is replaced, while
        // the object still exists.
        if (player.connection) hub_.OnClosed(player.connection.get());
        player.connection = std::make_shared<CollectingConnection>();
        auto reply = Send(player, wire::ClientMessage{nextId_++, wire::DeviceAuth{player.device}});
        ASSERT_TRUE(reply && !reply->error);
        std::string userId = nlohmann::json::parse(reply->scriptData)["userId"];
        // On the first login the new id joins the stock of texts, alone and as a prefixed form of
        // its first four characters, so that random requests can name players who really exist.
        if (player.userId.empty()) {
            player.userId = userId;
            texts_.push_back(userId);
            texts_.push_back("11-22-33-44-" + userId.substr(0, 4));
        }
        // A login after a break must lead to the same account, or the later comparisons would look
        // at another player's state.
        ASSERT_EQ(player.userId, userId);
    }

    // Players past the tutorial with cores to spend, so the storm reaches the paths that pay.
    void Bootstrap(Player& player) {
        // The steps go up in order from 1 to 6. The replies aren't examined here; a request
        // without any reply is still reported by SendFrame.
        for (int step = 1; step <= 6; ++step)
            Send(player,
                 wire::ClientMessage{
                     nextId_++, protocol::EventRequest("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", step)});
        // Three purchases of 80 ask for 240 cores in total.
        for (int i = 0; i < 3; ++i)
            Send(player, wire::ClientMessage{
                             nextId_++, protocol::EventRequest("PURCHASE_CORES").Set("CORES_AMMOUNT", 80)});
    }

    // The reply to `message`, or nothing when the frame cost the connection.
    std::optional<wire::Reply> Send(Player& player, const wire::ClientMessage& message) {
        // The id inside the message is also the one to wait for, which ties the reply to this
        // request.
        return SendFrame(player, wire::Encode(message), message.requestId);
    }

    // Passes the frame to the hub and then runs completions until a reply with requestId arrives.
    // Nothing is returned when the hub gives the connection up, nor when the wait ends without an
    // answer; the second case is also recorded as a failure. On every path the storage has been
    // waited for before the method returns.
    std::optional<wire::Reply> SendFrame(Player& player, const std::string& frame, std::int64_t requestId) {
        auto connection = player.connection;
        // Leaves just what this request brings about, so the search below starts at index 0.
        connection->frames.clear();
        // The hub reports by its result that the connection must end. As on a real network, the
        // caller then announces the close; the flag makes Run reconnect, and the wait lets the
        // work of the goodbye finish.
        if (!hub_.OnFrame(connection, frame)) {
            hub_.OnClosed(connection.get());
            connection->finished = true;
            Settle();
            return std::nullopt;
        }
        std::optional<wire::Reply> answer;
        // Kept outside the lambda, because the lambda runs again after each completion and should
        // decode each frame once. With two frames read and no match, the next call goes on at
        // index 2.
        std::size_t read = 0;
        completions_.RunUntil([&] {
            for (; read < connection->frames.size() && !answer; ++read) {
                auto decoded = wire::DecodeServerMessage(connection->frames[read]);
                // Other kinds of message and replies with another id are passed over, since the
                // server may send more than the answer.
                if (auto* reply = std::get_if<wire::Reply>(&decoded); reply && reply->requestId == requestId)
                    answer = *reply;
            }
            return answer.has_value();
        });
        if (!answer) ADD_FAILURE() << "no reply to " << frame.substr(0, 200);
        // A reply may be there before other work has ended, so the wait comes before the caller
        // reads the stored document.
        Settle();
        return answer;
    }

    // Waits until the storage has done all that was handed to it, a goodbye's included, so that
    // the test reads the database while nothing else does.
    void Settle() {
        bool settled = false;
        // An empty piece of work goes in behind whatever was submitted before. Its callback sets
        // the flag inside RunUntil, on this thread, so the flag needs no lock.
        commits_.Submit([] {}, [&settled](bool) { settled = true; });
        EXPECT_TRUE(completions_.RunUntil([&] { return settled; })) << "the storage never settled";
    }

    // Draws a key that has a handler and 0 to 5 attributes. The names are drawn without regard to
    // the key, so many won't belong to it, and the same name can come up twice.
    protocol::EventRequest RandomRequest() {
        protocol::EventRequest request(keys_[Pick(keys_.size())]);
        const std::size_t count = Pick(6);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& name = names_[Pick(names_.size())];
            // Half of the values are numbers and half are texts, whatever form the attribute calls
            // for.
            if (Pick(2) == 0)
                request.Set(name, RandomNumber());
            else
                request.Set(name, texts_[Pick(texts_.size())]);
        }
        return request;
    }

    // One value in four is an edge, such as a negative number or the limits of 32 and 64 bits,
    // where sums and casts go wrong. The rest lie between 0 and 11, small enough to match real
    // slots, steps and amounts, so that some requests succeed.
    std::int64_t RandomNumber() {
        static const std::int64_t kEdges[] = {-1,
                                              -1000,
                                              std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max(),
                                              std::int64_t{1} << 40,
                                              std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max(),
                                              80,
                                              1000};
        if (Pick(4) == 0) return kEdges[Pick(std::size(kEdges))];
        return static_cast<std::int64_t>(Pick(12));
    }

    // Sends one request and checks the caller's stored document against the rules: unchanged after
    // a refusal, no negative amount after a success, and no gain when the same request follows at
    // once.
    void SendRandom(Player& player) {
        const auto request = RandomRequest();
        const std::string before = Document(player.userId);
        const std::int64_t id = nextId_++;
        auto reply = Send(player, wire::ClientMessage{id, request});
        // Fatal, because the lines below dereference the reply.
        ASSERT_TRUE(reply) << "a well-formed request closed its connection: "
                           << request.ToJson().substr(0, 300);
        const std::string after = Document(player.userId);
        if (reply->error) {
            // The documents are compared as whole texts, so any stored change fails, not merely
            // one in a balance.
            ASSERT_EQ(after, before) << "a refusal changed the state: " << request.ToJson().substr(0, 300)
                                     << " " << reply->error->message;
            return;
        }
        ++successes_;
        served_.insert(request.Key());
        ExpectNoNegative(nlohmann::json::parse(after), request.Key(), "");
        // A success may carry no data; the empty object stands in for it, since parsing an empty
        // string would throw.
        Harvest(nlohmann::json::parse(reply->scriptData.empty() ? "{}" : reply->scriptData));
        if (kRepeatable.contains(request.Key())) return;
        // Measured after the first payment, so that payment is allowed and just a second one is
        // caught. If a claim raises gold from 100 to 150, the limit is 150: a repeat that ends at
        // 200 fails, while one that is refused or costs something passes.
        const std::int64_t wealth = Wealth(after);
        // The same request under a new id, with the clock standing still between the two, so no
        // passing of time can earn a second reward.
        auto again = Send(player, wire::ClientMessage{nextId_++, request});
        ASSERT_TRUE(again);
        EXPECT_LE(Wealth(Document(player.userId)), wealth)
            << "paid twice: " << request.ToJson().substr(0, 300);
    }

    // A frame the decoder must refuse, or one it reads with attributes of the wrong form.
    void SendBroken(Player& player) {
        // The id isn't advanced here: SendFrame below is given the same number and advances it
        // afterwards, so a frame that is still readable can be matched with its reply.
        std::string frame = wire::Encode(wire::ClientMessage{nextId_, RandomRequest()});
        switch (Pick(5)) {
            case 0:
                // The new length is at most one byte less than the old, so something is always cut
                // off, and it can be 0, an empty frame.
                frame.resize(Pick(frame.size()));
                break;
            case 1:
                frame[Pick(frame.size())] = static_cast<char>(Pick(256));
                break;
            case 2:
                frame = R"({"type":"Event","requestId":1,"event":{"eventKey":")" + keys_[Pick(keys_.size())] +
                        R"(","SLOT_NUMBER":1.5,"UNIT_ID":{"a":1}}})";
                break;
            case 3:
                // Valid JSON with the wrong types: the id is a text and the key is a number.
                frame = R"({"type":"Event","requestId":"x","event":{"eventKey":7}})";
                break;
            default:
                // An array where a message object belongs, so the fault lies in the outermost
                // form.
                frame = R"([{"type":"DeviceAuth"}])";
                break;
        }
        // A frame that costs the connection takes the player offline, and nothing more.
        const std::int64_t wealth = Wealth(Document(player.userId));
        SendFrame(player, frame, nextId_++);
        // Unlike a refusal, this isn't compared as a whole text, because going offline may itself
        // be stored. Equality of wealth still forbids both a gain and a charge.
        const std::string after = Document(player.userId);
        EXPECT_EQ(Wealth(after), wealth) << "a broken frame paid: " << frame.substr(0, 200);
        ExpectNoNegative(nlohmann::json::parse(after), "a broken frame", "");
    }

    // The stored document of a player, or an empty string when there is no such row. It opens a
    // transaction of its own on the shared database, which is why the methods that send wait for
    // the storage first.
    std::string Document(const std::string& userId) {
        storage::PlayerStore store(database_);
        std::string document;
        database_.Transact([&] {
            if (auto row = store.LoadPlayer(userId)) document = row->document;
        });
        return document;
    }

    // Walks the whole document and builds the path for the message on the way. A card count is
    // reported as .units.PlayerUnitsList[].UnitAmount, without the index of the element.
    void ExpectNoNegative(const nlohmann::json& value, const std::string& key, const std::string& path) {
        if (value.is_object()) {
            // A field is skipped by its name at any depth, along with whatever lies beneath it.
            for (const auto& [name, member] : value.items())
                if (!kSignedFields.contains(name)) ExpectNoNegative(member, key, path + "." + name);
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
                ExpectNoNegative(value[i], key, path + "[]");
        } else if (value.is_number_integer()) {
            // Only whole numbers are examined; texts, booleans and fractions pass. The check isn't
            // fatal, so one document can report several fields.
            EXPECT_GE(value.get<std::int64_t>(), 0) << path << " went negative after " << key;
        }
    }

    // Gold, cores, cards held and chests waiting: what a reward adds to.
    static std::int64_t Wealth(const std::string& document) {
        // The document must be valid JSON, since the parser throws on anything else, an empty
        // string included.
        auto state = nlohmann::json::parse(document);
        // A field that is absent counts as 0. Experience is included as well, and each chest adds
        // 1: gold 100, cores 20, experience 5, units holding 3 and 4 cards and one chest make 133.
        // The kinds are simply added, so a gain in one can be hidden by an equal loss in another.
        std::int64_t wealth = state["info"].value("SoftCurrency", 0) +
                              state["info"].value("HardCurrency", 0) + state["info"].value("Experience", 0);
        for (const auto& unit : state["units"].value("PlayerUnitsList", nlohmann::json::array()))
            wealth += unit.value("UnitAmount", 0);
        wealth +=
            static_cast<std::int64_t>(state["book"].value("OwedChests", nlohmann::json::array()).size());
        return wealth;
    }

    // Texts of replies (ids of missions, offers, squads, units) become the values later requests use.
    void Harvest(const nlohmann::json& value) {
        // Asked again at each level of the recursion, so a single large reply can't carry the list
        // far past 400. The limit also keeps the search for duplicates short.
        if (texts_.size() > 400) return;
        if (value.is_object() || value.is_array()) {
            // Iterating over a JSON object gives its values, so the names of the fields aren't
            // collected.
            for (const auto& member : value)
                Harvest(member);
        } else if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            // Takes texts of 1 to 39 characters that aren't yet in the list; a duplicate would be
            // drawn more often than the others.
            if (!text.empty() && text.size() < 40 &&
                std::find(texts_.begin(), texts_.end(), text) == texts_.end())
                texts_.push_back(text);
        }
    }

    // Starts nine hours after the clock's default start: 9 times 3600 times 1000 is 32,400,000 ms.
    ManualClock clock_{ManualClock::kDefaultStart + 9LL * 3600 * 1000};
    // Declared ahead of the database and the service, so both are built and destroyed while the
    // manual clock is installed, and after clock_, which it refers to.
    ScopedClock installed_{clock_};
    std::filesystem::path folder_;
    storage::Database database_;
    GameConfig config_;
    GameService service_;
    Completions completions_;
    // Stands after completions_ and before hub_. Destruction runs the other way, so the hub goes
    // first, then the queue that may still post, and last the place it posts to.
    storage::CommitQueue commits_;
    ConnectionHub hub_;
    std::mt19937_64 random_;
    std::vector<std::string> keys_;
    std::vector<std::string> names_;
    std::vector<std::string> texts_;
    std::vector<Player> players_;
    // One sequence shared by all players, so two requests of a storm don't wait for the same id.
    std::int64_t nextId_ = 1;
    int successes_ = 0;
    std::set<std::string> served_;
};

TEST(Storm, RandomAndMalformedRequestsFromSeveralPlayersBreakNoRule) {
    // Each seed has a Storm and a folder of its own, and the first storm is destroyed before the
    // second is built.
    for (std::uint64_t seed : {1u, 2u}) {
        Storm storm(seed);
        // Of 1500 steps about 1320 are random requests, so the 200 successes asked for below are
        // roughly 15 in 100 of them.
        storm.Run(1500);
        // A storm that only ever hears refusals proves nothing about the paths that pay.
        EXPECT_GT(storm.Successes(), 200) << "seed " << seed;
        EXPECT_GT(storm.DistinctKeysServed(), 20) << "seed " << seed;
    }
}

}  // namespace
}  // namespace ombrel::server::testing
