#pragma once
// The storage's own thread, and group commit. Work handed in from the network thread runs here
// one piece at a time, in the order it came; whatever arrives while a commit is syncing to disk
// waits and goes into the next batch, so a busy server pays one sync for many requests instead of
// one each. A piece's completion is handed back only once its batch is durable, and is told
// whether it is, so nothing is ever answered as done before it is on disk.

#include "server/storage/database.h"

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

    void Serve();
    void RunBatch(std::deque<Job> jobs);

    Database& db_;
    Poster post_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace ombrel::server::storage
