#include "server/storage/database.h"

#include "server/storage/checkpointer.h"
#include "server/storage/storage_error.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace ombrel::server::storage {
namespace {

// A checkpoint is asked for once the log holds this many pages (SQLite's own habit, about 4 MiB).
constexpr int kCheckpointFrames = 1000;
// A log that busy commits never let start over is finished by the committing connection at this
// size (64 MiB of 4 KiB pages): a rare pause, and a bound on the log's file.
constexpr int kLongestLogFrames = 16384;

constexpr const char* kSchema = R"(
CREATE TABLE accounts (
    user_id TEXT PRIMARY KEY,
    device_hash BLOB NOT NULL UNIQUE,
    created_ms INTEGER NOT NULL
);
CREATE TABLE players (
    user_id TEXT PRIMARY KEY REFERENCES accounts(user_id),
    nickname TEXT NOT NULL,
    ranking INTEGER NOT NULL,
    country TEXT NOT NULL,
    document TEXT NOT NULL,
    friend_tag TEXT NOT NULL DEFAULT ''
);
CREATE INDEX players_by_ranking ON players(ranking DESC, user_id);
CREATE INDEX players_by_country_ranking ON players(country, ranking DESC, user_id);
CREATE UNIQUE INDEX players_by_nickname ON players(nickname) WHERE nickname <> '';
CREATE INDEX players_by_friend_tag ON players(friend_tag) WHERE friend_tag <> '';
CREATE TABLE matches (
    match_id TEXT PRIMARY KEY,
    host_id TEXT NOT NULL,
    guest_id TEXT NOT NULL,
    game_mode TEXT NOT NULL,
    game_submode TEXT NOT NULL,
    host_result TEXT NOT NULL,
    guest_result TEXT NOT NULL,
    host_sim_id INTEGER NOT NULL DEFAULT 0,
    guest_sim_id INTEGER NOT NULL DEFAULT 0,
    created_ms INTEGER NOT NULL
);
CREATE INDEX matches_by_host ON matches(host_id, created_ms DESC);
CREATE INDEX matches_by_guest ON matches(guest_id, created_ms DESC);
CREATE TABLE replays (
    upload_id TEXT PRIMARY KEY,
    owner TEXT NOT NULL,
    match_id TEXT NOT NULL,
    bytes BLOB NOT NULL
);
)";

// Version 3: squads, beside their members' documents. The name is kept folded to lower case for
// searches, and the member count and trophy sum for the lists.
constexpr const char* kSquadsSchema = R"(
CREATE TABLE squads (
    squad_id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    name_folded TEXT NOT NULL,
    tag TEXT NOT NULL UNIQUE,
    country TEXT NOT NULL,
    ranking INTEGER NOT NULL,
    members INTEGER NOT NULL,
    document TEXT NOT NULL
);
CREATE INDEX squads_by_ranking ON squads(ranking DESC, squad_id);
CREATE INDEX squads_by_country_ranking ON squads(country, ranking DESC, squad_id);
)";

// Version 4: finished battles for the history and the replay TV, and the horde wave each player
// has reached, for the horde leaderboard.
constexpr const char* kBattlesSchema = R"(
CREATE TABLE battles (
    match_id TEXT PRIMARY KEY,
    host_id TEXT NOT NULL,
    guest_id TEXT NOT NULL,
    game_mode TEXT NOT NULL,
    arena INTEGER NOT NULL,
    score INTEGER NOT NULL,
    replay_id TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    record TEXT NOT NULL
);
CREATE INDEX battles_by_host ON battles(host_id, created_ms DESC);
CREATE INDEX battles_by_guest ON battles(guest_id, created_ms DESC);
CREATE INDEX battles_by_arena_score ON battles(arena, score DESC, created_ms DESC);
ALTER TABLE players ADD COLUMN horde_wave INTEGER NOT NULL DEFAULT 0;
CREATE INDEX players_by_horde_wave ON players(horde_wave DESC, user_id);
CREATE INDEX players_by_country_horde_wave ON players(country, horde_wave DESC, user_id);
)";

// Version 5: the hall of fame, one record per finished season.
constexpr const char* kSeasonHallSchema = R"(
CREATE TABLE season_hall (
    season INTEGER PRIMARY KEY,
    record TEXT NOT NULL
);
)";

// Version 6: a revision that every write of a player row draws afresh, so that a parsed copy of
// the document can be known still current without reading the document again.
constexpr const char* kRevisionSchema = R"(
ALTER TABLE players ADD COLUMN revision INTEGER NOT NULL DEFAULT 0;
)";

int LockFolder(const std::filesystem::path& dataDir) {
    std::filesystem::path lockPath = dataDir / "server.lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw StorageError("cannot open the lock file in the data folder " + dataDir.string());
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw StorageError("another server is already using the data folder " + dataDir.string());
    }
    return fd;
}

void CheckIntegrity(SQLite::Database& db, const std::filesystem::path& file) {
    std::string verdict;
    try {
        verdict = db.execAndGet("PRAGMA quick_check").getString();
    } catch (const SQLite::Exception& e) {
        throw StorageError("the database " + file.string() + " is damaged: " + e.what());
    }
    if (verdict != "ok") throw StorageError("the database " + file.string() + " is damaged: " + verdict);
}

// Version 2 keeps each player's friend tag in a column, so players who never chose a name can be
// found by their tag too; the tags of older files are read out of the stored documents.
constexpr const char* kFriendTagUpgrade = R"(
ALTER TABLE players ADD COLUMN friend_tag TEXT NOT NULL DEFAULT '';
UPDATE players SET friend_tag = coalesce(json_extract(document, '$.friends.MorvikTag'), '') WHERE json_valid(document);
CREATE INDEX players_by_friend_tag ON players(friend_tag) WHERE friend_tag <> '';
)";

void PrepareSchema(SQLite::Database& db, const std::filesystem::path& file) {
    int version = db.execAndGet("PRAGMA user_version").getInt();
    if (version == kSchemaVersion) return;
    if (version < 0 || version > kSchemaVersion) {
        throw StorageError("the database " + file.string() + " has schema version " +
                           std::to_string(version) + "; this server knows version " +
                           std::to_string(kSchemaVersion));
    }
    if (version == 0 && db.execAndGet("SELECT count(*) FROM sqlite_master").getInt() != 0)
        throw StorageError("the database " + file.string() + " holds tables of another program");
    // An older file is brought up step by step, all in one transaction.
    SQLite::Transaction transaction(db);
    if (version == 0) {
        db.exec(kSchema);
        version = 2;
    }
    if (version == 1) db.exec(kFriendTagUpgrade);
    if (version <= 2) db.exec(kSquadsSchema);
    if (version <= 3) db.exec(kBattlesSchema);
    if (version <= 4) db.exec(kSeasonHallSchema);
    if (version <= 5) db.exec(kRevisionSchema);
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.commit();
}

}  // namespace

Database::Database(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) throw StorageError("cannot create the data folder " + dataDir.string() + ": " + ec.message());
    lockFd_ = LockFolder(dataDir);
    std::filesystem::path file = dataDir / "ombrel.db";
    try {
        db_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        CheckIntegrity(*db_, file);
        db_->exec("PRAGMA journal_mode = WAL");
        // Commits write the log without waiting for the disk; every commit is followed by a sync
        // of the log (SyncLog) before anyone hears of it. Checkpoints still sync the log before
        // they copy it and the database file after.
        db_->exec("PRAGMA synchronous = NORMAL");
        db_->exec("PRAGMA foreign_keys = ON");
        PrepareSchema(*db_, file);
        std::filesystem::path log = file;
        log += "-wal";
        logFd_ = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
        if (logFd_ < 0) throw StorageError("cannot open the log " + log.string() + " to sync it");
        if (!SyncLog()) throw StorageError("the log " + log.string() + " cannot be synced");
        checkpointer_ = std::make_unique<Checkpointer>(file);
        // Replaces the checkpoint SQLite would otherwise run inside the commit that fills the log.
        sqlite3_wal_hook(db_->getHandle(), &Database::OnLogWritten, this);
    } catch (const SQLite::Exception& e) {
        checkpointer_.reset();
        reused_.clear();
        db_.reset();
        if (logFd_ >= 0) ::close(logFd_);
        ::close(lockFd_);
        throw StorageError("cannot open the database " + file.string() + ": " + e.what());
    } catch (...) {
        checkpointer_.reset();
        reused_.clear();
        db_.reset();
        if (logFd_ >= 0) ::close(logFd_);
        ::close(lockFd_);
        throw;
    }
}

Database::~Database() {
    checkpointer_.reset();
    reused_.clear();
    db_.reset();
    if (logFd_ >= 0) ::close(logFd_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

int Database::OnLogWritten(void* self, sqlite3* handle, const char* schema, int frames) {
    auto& database = *static_cast<Database*>(self);
    if (frames >= kLongestLogFrames)
        sqlite3_wal_checkpoint_v2(handle, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    else if (frames >= kCheckpointFrames)
        database.checkpointer_->Nudge();
    return SQLITE_OK;
}

bool Database::SyncLog() {
    return ::fdatasync(logFd_) == 0;
}

void Database::Transact(const std::function<void()>& work) {
    if (inBatch_) return TransactInBatch(work);
    SQLite::Transaction transaction(*db_);
    work();
    transaction.commit();
    if (!SyncLog()) throw StorageError("a change was committed but the disk refused to sync it");
}

void Database::TransactInBatch(const std::function<void()>& work) {
    // A failed statement may have rolled the whole batch back already; what follows must then
    // not be stored, since the batch is reported as lost.
    if (sqlite3_get_autocommit(db_->getHandle()))
        throw StorageError("the batch of changes was lost: " + std::string(db_->getErrorMsg()));
    // Every request of a batch opens and releases its part: kept statements spare parsing them.
    Reused("SAVEPOINT part")->exec();
    try {
        work();
    } catch (...) {
        if (!sqlite3_get_autocommit(db_->getHandle())) {
            Reused("ROLLBACK TO part")->exec();
            Reused("RELEASE part")->exec();
        }
        throw;
    }
    Reused("RELEASE part")->exec();
}

void Database::Batch(const std::function<void()>& work, Sync sync) {
    if (inBatch_) throw std::logic_error("batches do not nest");
    SQLite::Transaction transaction(*db_);
    inBatch_ = true;
    try {
        work();
    } catch (...) {
        inBatch_ = false;
        throw;
    }
    inBatch_ = false;
    if (sqlite3_get_autocommit(db_->getHandle())) throw StorageError("the batch of changes was lost");
    transaction.commit();
    if (sync == Sync::Now && !SyncLog())
        throw StorageError("a batch of changes was committed but the disk refused to sync it");
}

}  // namespace ombrel::server::storage

namespace ombrel::server::storage {

Database::Lease::Lease(SQLite::Statement& statement) : statement_(statement) {
    statement_.clearBindings();
}

Database::Lease::~Lease() {
    statement_.tryReset();
}

Database::Lease Database::Reused(const char* sql) {
    auto& kept = reused_[sql];
    if (!kept) kept = std::make_unique<SQLite::Statement>(*db_, sql);
    return Lease(*kept);
}

}  // namespace ombrel::server::storage
