// The server program as an operator runs it: killed outright in the middle of a stream of
// purchases it loses none it acknowledged, and it refuses, without touching a byte, a data folder
// another server holds or a database whose pages are damaged.

#include "server/storage/database.h"
#include "server/storage/player_store.h"
#include "server_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <fstream>
#include <sstream>

namespace ombrel::server::testing {
namespace {

namespace wire = protocol::wire;

// Has to be a pack the store sells; another amount is refused, and then no purchase would be
// acknowledged.
constexpr int kPack = 80;

// Binary mode keeps the bytes unchanged, so two reads can be compared byte for byte.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One ombrel-server process over a data folder, its output read through pipes.
class ServerProcess {
public:
    // Forks, runs the program with its output and errors on pipes, and blocks until the first
    // output line arrives or the pipe ends. Port 0 in --listen lets the system pick a free port,
    // and the child exits with 127 if the program cannot be run. The parent has to close its
    // copies of the write ends; otherwise the pipe would not end when the child dies, and the read
    // would hang.
    explicit ServerProcess(const std::filesystem::path& dataDir) {
        int out[2];
        int err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            ::close(out[0]);
            ::close(err[0]);
            // Both strings are named locals so that the pointers from c_str() stay valid until
            // execl has used them.
            const std::string data = dataDir.string();
            const std::string game = GameDir().string();
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::execl(OMBREL_SERVER_PROGRAM, OMBREL_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data-dir",
                    data.c_str(), "--game-dir", game.c_str(), "--sandbox-store", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        out_ = ::fdopen(out[0], "r");
        errFd_ = err[0];
        // The program says "listening on PORT" once it serves, or exits with its reason.
        char line[256];
        if (std::fgets(line, sizeof line, out_) && std::sscanf(line, "listening on %hu", &port_) == 1) return;
        // Port 0 means the program never began to serve, which is what callers test for.
        port_ = 0;
    }

    // Kills a process nobody has waited for, so a test that leaves early at an ASSERT leaves no
    // server running. The pid check matters: kill with -1 would signal every process it is allowed
    // to reach.
    ~ServerProcess() {
        if (pid_ > 0 && !exited_) Kill(SIGKILL);
        if (out_) std::fclose(out_);
        ::close(errFd_);
    }

    std::uint16_t Port() const { return port_; }

    // Sends the signal and waits for the end; the exit status.
    int Kill(int signal) {
        ::kill(pid_, signal);
        return Wait();
    }

    // Collects the ended process. A normal exit gives its own code and a signal gives 128 plus its
    // number, as shells do: SIGKILL is 9, so 137.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Reads until the pipe ends, so call it only for a server that has exited or is about to; on a
    // serving one it blocks. In the ASSERT_NE messages it runs only when the check fails, that is,
    // when the port is 0.
    std::string ErrorText() {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(errFd_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

private:
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
    int errFd_ = -1;
    std::uint16_t port_ = 0;
    bool exited_ = false;
};

std::string Device(int player) {
    return "crash-device-" + std::to_string(player) + "-0123456789";
}

// Logs the player in anew, which ends any other login of that player, so use it only when losing
// that login does not matter.
int Cores(std::uint16_t port, int player) {
    TestClient client(port);
    client.LogIn(Device(player));
    return client.Ok(Event("GetPlayerInfo"))["PlayerInfoData"]["HardCurrency"];
}

// Each balance must lie between two bounds, because a purchase under way at the kill may or may
// not have been stored. With 15 acknowledged and 16 sent, the player must hold from 1200 to 1280
// cores more than at the start.
TEST(Crash, AKilledServerLosesNoAcknowledgedChange) {
    auto folder = FreshFolder("sigkill");
    constexpr int kPlayers = 4;
    std::vector<int> startCores(kPlayers);
    std::vector<std::atomic<int>> acknowledged(kPlayers);
    std::vector<std::atomic<int>> sent(kPlayers);
    {
        ServerProcess server(folder);
        ASSERT_NE(server.Port(), 0) << server.ErrorText();
        for (int p = 0; p < kPlayers; ++p)
            startCores[p] = Cores(server.Port(), p);
        std::atomic<int> total{0};
        std::vector<std::thread> buyers;
        for (int p = 0; p < kPlayers; ++p) {
            buyers.emplace_back([&, p] {
                TestClient client(server.Port());
                client.LogIn(Device(p));
                // Each purchase waits for its reply, as the game does; a reply is an acknowledgement.
                for (std::int64_t id = 100; id < 200; ++id) {
                    // Counted before the send, while acknowledged is counted after the reply, so
                    // sent is never below the number of purchases the server could have stored.
                    sent[p]++;
                    client.SendRaw(wire::Encode(
                        wire::ClientMessage{id, Event("PURCHASE_CORES").Set("CORES_AMMOUNT", kPack)}));
                    auto message = client.Receive();
                    if (!message) return;
                    auto* reply = std::get_if<wire::Reply>(&*message);
                    if (!reply || reply->error) return;
                    acknowledged[p]++;
                    total++;
                }
            });
        }
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (total < 60 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_GE(total, 60) << "the purchases were acknowledged";
        // The kill comes while the buyers may still be running. Their connections then yield no
        // message, the threads return, and the joins below can finish.
        EXPECT_EQ(server.Kill(SIGKILL), 128 + SIGKILL);
        for (auto& buyer : buyers)
            buyer.join();
    }
    ServerProcess again(folder);
    ASSERT_NE(again.Port(), 0) << again.ErrorText();
    for (int p = 0; p < kPlayers; ++p) {
        const int cores = Cores(again.Port(), p);
        EXPECT_GE(cores, startCores[p] + kPack * acknowledged[p])
            << "player " << p << " lost an acknowledged purchase";
        EXPECT_LE(cores, startCores[p] + kPack * sent[p]) << "player " << p;
    }
    EXPECT_EQ(again.Kill(SIGTERM), 0) << "a clean stop on SIGTERM";
}

// In the game and in a battle, as the stored document says.
std::pair<bool, bool> Presence(const std::filesystem::path& folder, const std::string& userId) {
    storage::Database db(folder);
    storage::PlayerStore store(db);
    std::string document;
    db.Transact([&] { document = store.LoadPlayer(userId)->document; });
    auto info = nlohmann::json::parse(document)["info"];
    return {info["Online"].get<bool>(), info["InsideMatch"].get<bool>()};
}

TEST(Crash, APlayerInABattleWhenTheServerWasKilledIsOutOfTheGameOnceItIsBack) {
    auto folder = FreshFolder("presence");
    std::string userId;
    {
        ServerProcess server(folder);
        ASSERT_NE(server.Port(), 0) << server.ErrorText();
        TestClient client(server.Port());
        userId = client.LogIn(Device(0));
        client.Ok(Event("PLAYER_ENTER_EXIT_GAME").Set("IS_EXIT", "False"));
        client.Ok(Event("PLAYER_ENTER_EXIT_BATTLE").Set("IS_EXIT", "False"));
        EXPECT_EQ(server.Kill(SIGKILL), 128 + SIGKILL);
    }
    ASSERT_EQ(Presence(folder, userId), std::pair(true, true)) << "the kill left the player marked";
    {
        // The stale marks are gone before the port is announced.
        ServerProcess again(folder);
        ASSERT_NE(again.Port(), 0) << again.ErrorText();
        // SIGKILL leaves no chance to tidy up on the way out, so the cleared marks found below can
        // only come from the start.
        again.Kill(SIGKILL);
    }
    EXPECT_EQ(Presence(folder, userId), std::pair(false, false));
}

TEST(Crash, ASecondProgramOnTheFolderOrADamagedDatabaseIsRefusedAndLeftAlone) {
    auto folder = FreshFolder("refusals");
    {
        ServerProcess first(folder);
        ASSERT_NE(first.Port(), 0) << first.ErrorText();
        // Thirty players make the file grow beyond the size the damage below needs.
        for (int p = 0; p < 30; ++p)
            Cores(first.Port(), p);
        const std::string before = ReadAll(folder / "ombrel.db");
        ServerProcess second(folder);
        EXPECT_EQ(second.Port(), 0);
        EXPECT_EQ(second.Wait(), 1);
        EXPECT_NE(second.ErrorText().find("another server"), std::string::npos);
        EXPECT_EQ(ReadAll(folder / "ombrel.db"), before);
        EXPECT_EQ(Cores(first.Port(), 0), Cores(first.Port(), 0)) << "the first goes on serving";
        EXPECT_EQ(first.Kill(SIGTERM), 0);
    }
    // Scribble over the middle of a page that holds players.
    std::string bytes = ReadAll(folder / "ombrel.db");
    ASSERT_GT(bytes.size(), 4u * 4096);
    // Overwrites the 64 bytes from offset 12288 and leaves the file's length as it was.
    for (std::size_t i = 3 * 4096; i < 3 * 4096 + 64; ++i)
        bytes[i] = '\x55';
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the next server opens the file.
    std::ofstream(folder / "ombrel.db", std::ios::binary | std::ios::trunc) << bytes;
    ServerProcess damaged(folder);
    EXPECT_EQ(damaged.Port(), 0);
    EXPECT_EQ(damaged.Wait(), 1);
    EXPECT_NE(damaged.ErrorText().find("damaged"), std::string::npos);
    EXPECT_EQ(ReadAll(folder / "ombrel.db"), bytes) << "nothing is written over a damaged file";
}

}  // namespace
}  // namespace ombrel::server::testing
