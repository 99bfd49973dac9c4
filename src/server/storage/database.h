#pragma once
// The server's one database: a SQLite file in the data folder, in write-ahead-log mode with full
// synchronisation, so that a change is on disk when its transaction commits. Opening takes an
// exclusive lock on the folder, checks the file's integrity and its schema version, and creates
// the schema in an empty file; any fault is a StorageError and leaves the files as they were.
// Every statement the server runs lives in this folder and binds its values as parameters.

#include <filesystem>
#include <functional>
#include <memory>

namespace SQLite {
class Database;
}

namespace ombrel::server::storage {

inline constexpr int kSchemaVersion = 5;

class Database {
public:
    explicit Database(const std::filesystem::path& dataDir);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs `work` inside one transaction: committed when it returns, rolled back when it throws.
    void Transact(const std::function<void()>& work);

    SQLite::Database& Handle() { return *db_; }

private:
    int lockFd_ = -1;
    std::unique_ptr<SQLite::Database> db_;
};

}  // namespace ombrel::server::storage
