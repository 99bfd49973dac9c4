#pragma once
// The server's one database: a SQLite file in the data folder, in write-ahead-log mode with full
// synchronisation, so that a change is on disk when its transaction commits. Opening takes an
// exclusive lock on the folder, checks the file's integrity and its schema version, and creates
// the schema in an empty file; any fault is a StorageError and leaves the files as they were.
// Every statement the server runs lives in this folder and binds its values as parameters.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace ombrel::server::storage {

inline constexpr int kSchemaVersion = 5;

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
    void Batch(const std::function<void()>& work);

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

    int lockFd_ = -1;
    std::unique_ptr<SQLite::Database> db_;
    bool inBatch_ = false;
    std::map<const char*, std::unique_ptr<SQLite::Statement>> reused_;
};

}  // namespace ombrel::server::storage
