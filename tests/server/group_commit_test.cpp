// Many requests, one commit: a batch keeps the parts that succeeded and only those, the queue
// answers in order and only after the commit, and the parsed-state cache never serves a state
// whose stored text has changed.

#include "server/player_cache.h"
#include "server/storage/commit_queue.h"
#include "server/storage/database.h"
#include "server_fixture.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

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

TEST(GroupCommit, TheCacheServesAStateOnlyForTheTextItWasKeptWith) {
    PlayerCache cache(2);
    PlayerState state;
    state.info.HardCurrency = 7;
    cache.Keep("A", "text-a", state);
    EXPECT_FALSE(cache.Take("A", "changed elsewhere")) << "a changed text is read afresh";
    EXPECT_FALSE(cache.Take("A", "text-a")) << "a mismatch drops the entry";
    cache.Keep("A", "text-a", state);
    cache.Keep("B", "text-b", state);
    cache.Keep("C", "text-c", state);
    EXPECT_FALSE(cache.Take("A", "text-a")) << "the oldest made room";
    auto kept = cache.Take("C", "text-c");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->info.HardCurrency, 7);
    EXPECT_FALSE(cache.Take("C", "text-c")) << "a state is taken once";
}

}  // namespace
}  // namespace ombrel::server::testing
