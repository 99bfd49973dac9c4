/*
 * Exercises the storage layer on real files, partly through storage::Database and its stores and
 * partly through a running server with a client. Every test takes a folder of its own from
 * FreshFolder, so no state passes between tests. Where a test reopens a folder, an inner block
 * first destroys the earlier owner, because a second opening of a folder in use is refused. What
 * must hold afterwards is read from the reopened database or from the raw bytes on disk.
 */
#include "server/storage/database.h"
#include "server/storage/player_store.h"
#include "server/storage/season_hall_store.h"
#include "server/storage/squad_store.h"
#include "server/storage/storage_error.h"
#include "server_fixture.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace ombrel::server::testing {
namespace {

// Binary mode keeps the bytes as they are on disk, which the exact comparison with a damaged
// file's content needs. A file that can't be opened yields an empty string rather than an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Joins the files directly inside the folder in whatever order the iterator gives them, so the
// result suits a search for some text but not a comparison between two calls.
std::string FolderBytes(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        all += ReadAll(entry.path());
    return all;
}

TEST(Storage, ChangesSurviveARestartAndDeviceSecretsAreKeptOnlyHashed) {
    const std::string device = "secret-device-identity-42";
    auto folder = FreshFolder("restart");
    std::string userId;
    {
        // The block ends this server before the second one below opens the same folder.
        RunningServer server(folder);
        TestClient client(server.Port());
        userId = client.LogIn(device);
        client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 4));
        // Looked at while the server still runs, when a log may lie beside the database file; the
        // same search after the shutdown covers what closing wrote.
        EXPECT_EQ(FolderBytes(folder).find(device), std::string::npos)
            << "no secret in the database or its log";
    }
    EXPECT_EQ(FolderBytes(folder).find(device), std::string::npos);
    RunningServer server(folder);
    TestClient client(server.Port());
    // The second server knows the device just from what was stored, so getting the same user back
    // shows that the hash is enough to find the account.
    EXPECT_EQ(client.LogIn(device), userId);
    EXPECT_EQ(client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["TutorialStep"], 4);
}

TEST(Storage, TheLogIsCopiedBackIntoTheFileWhileCommitsGoOnAndLosesNothing) {
    auto folder = FreshFolder("checkpoints");
    const auto file = folder / "ombrel.db";
    constexpr int kCommits = 300;
    {
        storage::Database db(folder);
        db.Handle().exec("CREATE TABLE filler (id INTEGER PRIMARY KEY, body BLOB NOT NULL)");
        // Taken from the database file alone, so growth of the log beside it doesn't count.
        const auto before = std::filesystem::file_size(file);
        // About 19 MiB in commits of 64 KiB each: several times what the log holds before a
        // checkpoint is due.
        for (int i = 0; i < kCommits; ++i)
            db.Transact([&] { db.Handle().exec("INSERT INTO filler (body) VALUES (zeroblob(65536))"); });
        bool copied = false;
        // Waits at most 200 times 50 ms, ten seconds in all, for the file to grow by more than 8
        // MiB of the 18.75 MiB inserted. The check runs while db is still open, since SQLite also
        // copies the log back when the last connection closes.
        for (int wait = 0; wait < 200 && !copied; ++wait) {
            copied = std::filesystem::file_size(file) > before + (8u << 20);
            if (!copied) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(copied) << "the database file holds only " << std::filesystem::file_size(file)
                            << " bytes";
    }
    storage::Database reopened(folder);
    EXPECT_EQ(reopened.Handle().execAndGet("SELECT count(*) FROM filler").getInt(), kCommits);
}

TEST(Storage, ASecondServerOnOneDataFolderIsRefused) {
    auto folder = FreshFolder("second-process");
    RunningServer first(folder);
    // The refusal must come as an exception from the constructor, and the login below shows that
    // the attempt didn't disturb the server that holds the folder.
    EXPECT_THROW(storage::Database{folder}, storage::StorageError);
    TestClient client(first.Port());
    EXPECT_FALSE(client.LogIn("still-serving-0123456789").empty());
}

TEST(Storage, ADamagedOrForeignDatabaseIsAnErrorThatOverwritesNothing) {
    struct Case {
        const char* name;
        std::string content;
    };
    std::string sqliteHeader = "SQLite format 3";
    // Building a string from a literal stops at the terminating zero, so the zero that belongs to
    // SQLite's 16-byte header is added by hand: 15 characters and 1.
    sqliteHeader.push_back('\0');
    for (const auto& c : std::vector<Case>{
             {"garbage", std::string(8192, 'x')},
             {"torn", sqliteHeader + std::string(100, '\x7f')},
         }) {
        auto folder = FreshFolder(std::string("damaged-") + c.name);
        {
            // The stream closes with its block, so the content is fully written before the
            // database tries to open it.
            std::ofstream out(folder / "ombrel.db", std::ios::binary);
            out << c.content;
        }
        try {
            storage::Database database(folder);
            ADD_FAILURE() << c.name << " was opened";
        } catch (const storage::StorageError& e) {
            // The message has to name the file, so that whoever reads it knows which one is
            // damaged.
            EXPECT_NE(std::string(e.what()).find("ombrel.db"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadAll(folder / "ombrel.db"), c.content) << c.name;
    }
}

TEST(Storage, AFileOfTheFirstSchemaLearnsItsPlayersFriendTags) {
    auto folder = FreshFolder("schema-one");
    {
        // Written through SQLite directly, since storage::Database would create the current
        // tables. P2's document is deliberately not JSON: the upgrade must get past it and leave
        // that player with an empty tag, while P1's tag is found.
        SQLite::Database old((folder / "ombrel.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        old.exec(
            "CREATE TABLE accounts (user_id TEXT PRIMARY KEY, device_hash BLOB NOT NULL UNIQUE, created_ms "
            "INTEGER NOT NULL);"
            "CREATE TABLE players (user_id TEXT PRIMARY KEY REFERENCES accounts(user_id), nickname TEXT NOT "
            "NULL,"
            " ranking INTEGER NOT NULL, country TEXT NOT NULL, document TEXT NOT NULL);"
            "INSERT INTO accounts VALUES ('P1', x'01', 0), ('P2', x'02', 0);"
            "INSERT INTO players VALUES ('P1', '', 0, '', "
            "'{\"friends\":{\"MorvikTag\":\"Pilot4321#4321\"}}'),"
            " ('P2', '', 0, '', 'not a document');"
            "PRAGMA user_version = 1;");
    }
    storage::Database database(folder);
    storage::PlayerStore store(database);
    database.Transact([&] {
        EXPECT_EQ(store.FindUserByFriendTag("Pilot4321#4321"), std::optional<std::string>("P1"));
        EXPECT_FALSE(store.FindUserByFriendTag("Pilot4321#4322"));
        // The second argument is the user who asks: P1's tag is taken for P2, but not for P1
        // itself.
        EXPECT_TRUE(store.FriendTagTaken("Pilot4321#4321", "P2"));
        EXPECT_FALSE(store.FriendTagTaken("Pilot4321#4321", "P1"));
        // Must be fatal, because the next line dereferences the loaded row.
        ASSERT_TRUE(store.LoadPlayer("P2"));
        EXPECT_EQ(store.LoadPlayer("P2")->friendTag, "");
        EXPECT_TRUE(storage::SquadStore(database).Search(std::nullopt, "", 10).empty())
            << "and gains the squads";
        EXPECT_TRUE(storage::SeasonHallStore(database).Records().empty()) << "and the hall of fame";
    });
}

}  // namespace
}  // namespace ombrel::server::testing
