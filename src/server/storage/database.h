#pragma once
// The server's one database: a SQLite file in the data folder, in write-ahead-log mode. A change
// is on disk once the log is synced after its commit: Transact and Batch sync before they return,
// and a batch may instead leave the sync to SyncLog, which another thread may call, so that the
// next batch's work goes on while the disk catches up. The log is copied back into the file by a
// Checkpointer on a thread of its own, never by a commit unless the log has grown far. Opening
// takes an
// exclusive lock on the folder, checks the file's integrity and its schema version, and creates
// the schema in an empty file; any fault is a StorageError and leaves the files as they were.
// Every statement the server runs lives in this folder and binds its values as parameters.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

struct sqlite3;

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace ombrel::server::storage {

class Checkpointer;

inline constexpr int kSchemaVersion = 6;

class Database {
public:
    explicit Database(const std::filesystem::path& dataDir);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs `work` inside one transaction: committed when it returns, rolled back when it throws.
    // Inside a batch it is a part of the batch's transaction instead, undone alone when it throws
    // and durable only once the batch commits.
    void Transact(const std::function<void()>& work);

    // Runs `work`, whose transactions all join one: a single commit, and so a single sync to disk,
    // makes all of them durable. Throws when that commit fails, and then none of them is stored.
    // With Sync::Later the batch is committed but durable only once SyncLog has returned true.
    enum class Sync { Now, Later };
    void Batch(const std::function<void()>& work, Sync sync = Sync::Now);

    // Brings every change committed so far to disk; false when the disk refused. Safe to call
    // from another thread than the one committing.
    bool SyncLog();

    SQLite::Database& Handle() { return *db_; }

    // A statement that every request runs, prepared once and kept. The lease clears it for its
    // use and resets it when it goes, so no kept statement holds a read open past its use.
    class Lease {
    public:
        explicit Lease(SQLite::Statement& statement);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SQLite::Statement* operator->() const { return &statement_; }
        SQLite::Statement& operator*() const { return statement_; }

    private:
        SQLite::Statement& statement_;
    };
    // `sql` is a literal: it names the statement for as long as the program runs.
    Lease Reused(const char* sql);

private:
    void TransactInBatch(const std::function<void()>& work);
    static int OnLogWritten(void* self, ::sqlite3* handle, const char* schema, int frames);

    int lockFd_ = -1;
    int logFd_ = -1;  // the write-ahead log, for syncing it
    std::unique_ptr<SQLite::Database> db_;
    std::unique_ptr<Checkpointer> checkpointer_;
    bool inBatch_ = false;
    std::map<const char*, std::unique_ptr<SQLite::Statement>> reused_;
};

}  // namespace ombrel::server::storage
