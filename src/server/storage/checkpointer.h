#pragma once
// Copies the write-ahead log back into the database file on a thread and connection of its own,
// so that a commit never waits for it. A checkpoint syncs the log before it copies and the file
// after, and the log is only reused once that is done, so a crash at any point loses nothing
// committed and synced. The committing connection asks for one as its log grows; should the log
// still reach a size where the copying never catches up, that connection finishes the copy itself
// so the log can start over (see Database).

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace SQLite {
class Database;
}  // namespace SQLite

namespace ombrel::server::storage {

class Checkpointer {
public:
    explicit Checkpointer(const std::filesystem::path& file);
    // Finishes the checkpoint under way, if any, and closes its connection.
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Asks for a checkpoint soon; asks made while one runs are served by one more.
    void Nudge();

private:
    void Serve();

    std::unique_ptr<SQLite::Database> db_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool asked_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::thread thread_;
};

}  // namespace ombrel::server::storage
