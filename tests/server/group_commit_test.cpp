// Many requests, one commit: a batch keeps the parts that succeeded and only those, the queue
// answers in order and only after the commit, and the parsed-state cache never serves a state
// whose stored text has changed.

#include "core/io/json_mapping.h"
#include "server/game_config.h"
#include "server/player_cache.h"
#include "server/player_state.h"
#include "server/storage/commit_queue.h"
#include "server/storage/database.h"
#include "server/storage/player_store.h"
#include "server_fixture.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <mutex>
#include <stdexcept>

namespace ombrel::server::testing {
namespace {

int Count(storage::Database& db) {
    return db.Handle().execAndGet("SELECT count(*) FROM season_hall").getInt();
}

void AddSeason(storage::Database& db, int season) {
    db.Handle().exec("INSERT INTO season_hall (season, record) VALUES (" + std::to_string(season) +
                     ", '{}')");
}

TEST(GroupCommit, AFailedPartIsUndoneAloneAndAFailedBatchStoresNothing) {
    auto folder = FreshFolder("batch-parts");
    {
        storage::Database db(folder);
        db.Batch([&] {
            db.Transact([&] { AddSeason(db, 1); });
            EXPECT_THROW(db.Transact([&] {
                AddSeason(db, 2);
                throw std::runtime_error("refused");
            }),
                         std::runtime_error);
            db.Transact([&] { AddSeason(db, 3); });
        });
        EXPECT_EQ(Count(db), 2);
        EXPECT_THROW(db.Batch([&] {
            db.Transact([&] { AddSeason(db, 4); });
            throw std::runtime_error("lost");
        }),
                     std::runtime_error);
        EXPECT_EQ(Count(db), 2);
    }
    storage::Database reopened(folder);
    EXPECT_EQ(Count(reopened), 2) << "the batch's parts reached the disk";
}

// Completions run on the caller's side, here collected in order of their posting.
struct Posted {
    std::mutex mutex;
    std::vector<std::function<void()>> completions;
    void Post(std::function<void()> done) {
        std::lock_guard lock(mutex);
        completions.push_back(std::move(done));
    }
};

TEST(GroupCommit, WorkWaitingBehindACommitJoinsOneBatchAndIsAnsweredInOrderOnceDurable) {
    auto folder = FreshFolder("batch-queue");
    storage::Database db(folder);
    Posted posted;
    std::vector<int> answered;
    {
        storage::CommitQueue queue(db, [&](std::function<void()> done) { posted.Post(std::move(done)); });
        std::promise<void> started, release;
        auto held = release.get_future().share();
        // The first piece holds the storage thread while five more arrive.
        queue.Submit(
            [&, held] {
                started.set_value();
                held.wait();
            },
            [](bool) {});
        started.get_future().wait();
        for (int i = 0; i < 5; ++i)
            queue.Submit([&, i] { db.Transact([&] { AddSeason(db, i); }); },
                         [&, i](bool durable) {
                             EXPECT_TRUE(durable);
                             answered.push_back(i);
                         });
        release.set_value();
    }
    // The queue is gone: both batches ran, neither completion has run yet.
    ASSERT_EQ(posted.completions.size(), 2u) << "the five waiting pieces shared one batch";
    EXPECT_TRUE(answered.empty());
    for (auto& done : posted.completions)
        done();
    EXPECT_EQ(answered, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Count(db), 5);
}

TEST(GroupCommit, TheCacheServesAStateOnlyForTheRevisionItWasKeptWith) {
    PlayerCache cache(2);
    PlayerState state;
    state.info.HardCurrency = 7;
    cache.Keep("A", 11, "text-a", state);
    EXPECT_FALSE(cache.Take("A", 12)) << "a row written elsewhere is read afresh";
    EXPECT_FALSE(cache.Take("A", 11)) << "a mismatch drops the entry";
    cache.Keep("A", 11, "text-a", state);
    cache.Keep("B", 21, "text-b", state);
    cache.Keep("C", 31, "text-c", state);
    EXPECT_FALSE(cache.Take("A", 11)) << "the oldest made room";
    auto kept = cache.Take("C", 31);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->state.info.HardCurrency, 7);
    EXPECT_EQ(kept->document, "text-c");
    EXPECT_FALSE(cache.Take("C", 31)) << "a state is taken once";
}

// A kept state stays unpacked between requests: its text must be the one packing writes, and
// reading that text back must give the very state that was kept.
TEST(GroupCommit, AKeptStateIsWhatReadingItsStoredTextGives) {
    const GameConfig config = GameConfig::Load(GameDir());
    PlayerState state = NewPlayerState(config, "P1", 0);
    ASSERT_GT(state.horde.CurrentHordeRewards.size(), 2u);
    state.horde.CurrentHordeRewards[2].Collected = true;
    state.info.CurrentSeasonPassRewards[1].Collected = true;
    state.info.CurrentSeasonFreeRewards[0].Collected = true;
    state.events.CurrentEventsRewards[0].Collected = true;
    state.info.HardCurrency = 41;

    const std::string text = PackedText(state);
    PlayerState packed = state;
    PackTracks(packed);
    EXPECT_EQ(text, io::RecordToText(packed));
    EXPECT_TRUE(state.horde.CurrentHordeRewards[2].Collected) << "the kept state keeps its tracks";

    auto reread = io::ParseRecord<PlayerState>(text, "player");
    UnpackTracks(reread, config);
    EXPECT_EQ(io::RecordToText(reread), io::RecordToText(state));
}

// Every write of a player row, through any path, draws a new revision, and only a read of the
// same revision holds the same document: what the cache relies on.
TEST(GroupCommit, EveryWriteOfAPlayerRowDrawsANewRevision) {
    auto folder = FreshFolder("player-revisions");
    storage::Database db(folder);
    storage::PlayerStore store(db);
    db.Transact([&] {
        store.CreateAccount("P1", {1, 2, 3}, 0);
        std::vector<std::int64_t> seen;
        seen.push_back(store.SavePlayer({"P1", "", 10, "ES", "{\"a\":1}", "Pilot#1234", 0}));
        EXPECT_EQ(store.LoadPlayerColumns("P1")->revision, seen.back());
        EXPECT_EQ(store.LoadPlayer("P1")->revision, seen.back());
        EXPECT_TRUE(store.LoadPlayerColumns("P1")->document.empty());
        seen.push_back(store.UpdateDocument("P1", "{\"a\":2}"));
        auto row = *store.LoadPlayer("P1");
        seen.push_back(store.UpdatePlayer(row, {"P1", "", 11, "ES", "{\"a\":3}", "Pilot#1234", 0}));
        seen.push_back(store.SavePlayer({"P1", "", 11, "ES", "{\"a\":3}", "Pilot#1234", 0}));
        EXPECT_EQ(store.LoadPlayer("P1")->revision, seen.back());
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "no revision came twice";
        EXPECT_THROW(store.UpdateDocument("nobody", "{}"), std::exception);
    });
}

}  // namespace
}  // namespace ombrel::server::testing
