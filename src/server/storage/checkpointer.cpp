#include "server/storage/checkpointer.h"

#include "core/log.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>

#include <string>

namespace ombrel::server::storage {

Checkpointer::Checkpointer(const std::filesystem::path& file)
    : db_(std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE)) {
    // In write-ahead-log mode FULL syncs the log before a checkpoint copies it and the database
    // file before the log may be reused: the copy is as safe as the commits it carries.
    db_->exec("PRAGMA synchronous = FULL");
    thread_ = std::thread([this] { Serve(); });
}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::Nudge() {
    {
        std::lock_guard lock(mutex_);
        asked_ = true;
    }
    wake_.notify_one();
}

void Checkpointer::Serve() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || asked_; });
            if (stopping_) return;
            asked_ = false;
        }
        // Passive: it copies what no reader still needs and never holds up the committing
        // connection, which goes on appending to the log meanwhile.
        int logFrames = 0;
        int copiedFrames = 0;
        const int result = sqlite3_wal_checkpoint_v2(db_->getHandle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                     &logFrames, &copiedFrames);
        if (result != SQLITE_OK && result != SQLITE_BUSY)
            log::Warning(std::string("a checkpoint of the log failed: ") + sqlite3_errstr(result));
        std::lock_guard lock(mutex_);
        if (result == SQLITE_OK) ++completed_;
    }
}

}  // namespace ombrel::server::storage
