#pragma once
// The storage's own thread, and group commit. Work handed in from the network thread runs here
// one piece at a time, in the order it came; whatever arrives while a batch runs waits and goes
// into the next batch, so a busy server pays one sync for many requests instead of one each.
// A committed batch goes to a second thread that syncs the log, while the next batch's work
// already runs; one sync serves every batch committed before it. A piece's completion is handed
// back only once its batch is durable, and is told whether it is, so nothing is ever answered as
// done before it is on disk. Completions come back in the order the work came.
//
// A disk that refuses a sync leaves nothing certain: from then on no batch is run, and every
// piece is answered as not stored until the server is started again.

#include "server/storage/database.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ombrel::server::storage {

class CommitQueue {
public:
    // Runs a batch's completions where the caller wants them (its own thread's loop).
    using Poster = std::function<void(std::function<void()>)>;
    using Work = std::function<void()>;
    using Done = std::function<void(bool durable)>;

    CommitQueue(Database& db, Poster post);
    // Runs and commits what was handed in already, then stops the thread.
    ~CommitQueue();
    CommitQueue(const CommitQueue&) = delete;
    CommitQueue& operator=(const CommitQueue&) = delete;

    // `work` runs on the storage thread inside the next batch and must not throw; `done` is then
    // posted with the batch's fate.
    void Submit(Work work, Done done);

private:
    struct Job {
        Work work;
        Done done;
    };

    // A batch on its way to the disk.
    struct Committed {
        std::deque<Job> jobs;
        bool committed = false;
    };

    void Serve();
    void RunBatch(std::deque<Job> jobs);
    void Sync();

    Database& db_;
    Poster post_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    bool stopping_ = false;

    std::mutex syncMutex_;
    std::condition_variable syncWake_;
    std::deque<Committed> unsynced_;
    bool syncStopping_ = false;
    std::atomic<bool> broken_{false};

    std::thread syncThread_;
    std::thread thread_;
};

}  // namespace ombrel::server::storage
