/*
 * Passes jobs through two threads: one takes them from the waiting queue and runs them as a batch
 * in a single transaction, the other syncs the log and posts the completions. Each queue has its
 * own mutex and condition, so new work can be submitted and run while a sync is under way. A batch
 * that fails still travels the same path, so its jobs are answered too, in their turn.
 */
#include "server/storage/commit_queue.h"

#include "core/log.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace ombrel::server::storage {
namespace {

// Enough to make one sync serve a crowd, few enough that the first request of a batch is not
// held long behind the work of the last one.
constexpr std::size_t kMaxBatchJobs = 512;

}  // namespace

CommitQueue::CommitQueue(Database& db, Poster post) : db_(db), post_(std::move(post)) {
    syncThread_ = std::thread([this] { Sync(); });
    thread_ = std::thread([this] { Serve(); });
}

// The storage thread is joined first because it may still queue batches; stopping the sync thread
// earlier could leave the last ones unanswered. The poster must accept calls until this ends.
CommitQueue::~CommitQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    {
        std::lock_guard lock(syncMutex_);
        syncStopping_ = true;
    }
    syncWake_.notify_one();
    syncThread_.join();
}

void CommitQueue::Submit(Work work, Done done) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back({std::move(work), std::move(done)});
    }
    wake_.notify_one();
}

void CommitQueue::Serve() {
    for (;;) {
        std::deque<Job> jobs;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            // An empty queue here means stopping; work still waiting is run first. With 1200 jobs
            // waiting, batches of 512, 512 and 176 follow.
            if (waiting_.empty()) return;
            while (!waiting_.empty() && jobs.size() < kMaxBatchJobs) {
                jobs.push_back(std::move(waiting_.front()));
                waiting_.pop_front();
            }
        }
        RunBatch(std::move(jobs));
    }
}

void CommitQueue::RunBatch(std::deque<Job> jobs) {
    bool committed = false;
    if (!broken_) {
        try {
            // One exception rolls back the whole batch, so jobs that had already run are also
            // answered as not stored.
            db_.Batch(
                [&] {
                    for (auto& job : jobs)
                        job.work();
                },
                Database::Sync::Later);
            committed = true;
        } catch (const std::exception& e) {
            log::Error(std::string("a batch of changes could not be stored: ") + e.what());
        }
    }
    {
        std::lock_guard lock(syncMutex_);
        unsynced_.push_back({std::move(jobs), committed});
    }
    syncWake_.notify_one();
}

void CommitQueue::Sync() {
    for (;;) {
        std::deque<Committed> batches;
        {
            std::unique_lock lock(syncMutex_);
            syncWake_.wait(lock, [this] { return syncStopping_ || !unsynced_.empty(); });
            if (unsynced_.empty()) return;
            batches.swap(unsynced_);
        }
        const bool anyCommitted =
            std::any_of(batches.begin(), batches.end(), [](const Committed& b) { return b.committed; });
        // These batches were committed before they were queued, so one sync covers them all.
        if (anyCommitted && !broken_ && !db_.SyncLog()) {
            log::Error("the disk refused to sync the log; no change is stored until the server starts again");
            broken_ = true;
        }
        const bool synced = !broken_;
        for (auto& batch : batches) {
            const bool durable = synced && batch.committed;
            auto finished = std::make_shared<std::deque<Job>>(std::move(batch.jobs));
            post_([finished, durable] {
                for (auto& job : *finished)
                    job.done(durable);
            });
        }
    }
}

}  // namespace ombrel::server::storage
