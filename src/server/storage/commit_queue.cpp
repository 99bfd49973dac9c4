#include "server/storage/commit_queue.h"

#include "core/log.h"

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
    thread_ = std::thread([this] { Serve(); });
}

CommitQueue::~CommitQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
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
    bool durable = true;
    try {
        db_.Batch([&] {
            for (auto& job : jobs)
                job.work();
        });
    } catch (const std::exception& e) {
        log::Error(std::string("a batch of changes could not be stored: ") + e.what());
        durable = false;
    }
    auto finished = std::make_shared<std::deque<Job>>(std::move(jobs));
    post_([finished, durable] {
        for (auto& job : *finished)
            job.done(durable);
    });
}

}  // namespace ombrel::server::storage
