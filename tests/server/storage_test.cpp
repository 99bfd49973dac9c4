#include "server/storage/database.h"
#include "server/storage/storage_error.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace ombrel::server::testing {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FolderBytes(const std::filesystem::path& folder) {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) all += ReadAll(entry.path());
    return all;
}

TEST(Storage, ChangesSurviveARestartAndDeviceSecretsAreKeptOnlyHashed) {
    const std::string device = "secret-device-identity-42";
    auto folder = FreshFolder("restart");
    std::string userId;
    {
        RunningServer server(folder);
        TestClient client(server.Port());
        userId = client.LogIn(device);
        client.Ok(Event("UPDATE_TUTORIAL_PROGRESS").Set("TUTORIAL", 4));
        EXPECT_EQ(FolderBytes(folder).find(device), std::string::npos) << "no secret in the database or its log";
    }
    EXPECT_EQ(FolderBytes(folder).find(device), std::string::npos);
    RunningServer server(folder);
    TestClient client(server.Port());
    EXPECT_EQ(client.LogIn(device), userId);
    EXPECT_EQ(client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["TutorialStep"], 4);
}

TEST(Storage, ASecondServerOnOneDataFolderIsRefused) {
    auto folder = FreshFolder("second-process");
    RunningServer first(folder);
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
    sqliteHeader.push_back('\0');
    for (const auto& c : std::vector<Case>{
             {"garbage", std::string(8192, 'x')},
             {"torn", sqliteHeader + std::string(100, '\x7f')},
         }) {
        auto folder = FreshFolder(std::string("damaged-") + c.name);
        {
            std::ofstream out(folder / "ombrel.db", std::ios::binary);
            out << c.content;
        }
        try {
            storage::Database database(folder);
            ADD_FAILURE() << c.name << " was opened";
        } catch (const storage::StorageError& e) {
            EXPECT_NE(std::string(e.what()).find("ombrel.db"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadAll(folder / "ombrel.db"), c.content) << c.name;
    }
}

}  // namespace
}  // namespace ombrel::server::testing
