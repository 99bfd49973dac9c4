/*
 * Runs the game as a child process under a script and prepares or reads the server data around it.
 * A DrivenProcess writes its script, starts the program with its output sent to files, and is then
 * waited for or killed. The helpers below it build the starting state by calling the server's own
 * service and storage in this process: accounts, squads, friendships and shortened game rules.
 * Others read results back from the database or from the game's output. An account and its game
 * meet through the profile folder, so both must be given the same one.
 */
#include "driven_process.h"

#include "engine/assets.h"
#include "journey_game.h"
#include "server/game_config.h"
#include "server/game_service.h"
#include "server/storage/database.h"
#include "server/storage/player_store.h"
#include "shell/device_id.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace ombrel::journeys {

namespace fs = std::filesystem;

namespace {

// A file that is absent or empty gives an empty string, not an error.
std::string ReadFile(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

}  // namespace

// Static, so an account can be prepared in the profile before the process that will use it exists.
fs::path DrivenProcess::ProfileOf(const fs::path& folder, const std::string& name) {
    return folder / (name + "-profile");
}

DrivenProcess::DrivenProcess(const fs::path& folder, const std::string& name, const std::string& script,
                             const std::string& serverUrl, bool trained)
    : out_(folder / (name + ".out")), err_(folder / (name + ".err")), profile_(ProfileOf(folder, name)) {
    const fs::path scriptFile = folder / (name + ".txt");
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(scriptFile) << script;
    fs::create_directories(profile_);
    std::vector<std::string> words = {
        OMBREL_DRIVE_PROGRAM, "--real-time", "--script", scriptFile, "--server", serverUrl,
        "--data-dir",         profile_,      "--shots",  folder};
    // Goes right after the program name. It has to happen before argv is filled, because inserting
    // can move the strings that argv points into.
    if (trained) words.insert(words.begin() + 1, "--trained");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // posix_spawn finds the end of the list by this null pointer. The list only borrows the text,
    // so words must stay alive and unchanged until the call returns.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptors 1 and 2 are standard output and standard error. Files left by an earlier run of
    // the same name are emptied.
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The software GL driver's own allocations are no leak of the game's.
    std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0"};
    // An inherited entry of the same name is left out, so the child sees just the one set above.
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("ASAN_OPTIONS=")) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int failed = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // After a failed start the id is not to be relied on, and -1 marks that there is no process.
    if (failed != 0) pid_ = -1;
}

DrivenProcess::~DrivenProcess() {
    // Ends a game that nobody waited for, as when a test stops at a failed assertion. Both
    // conditions matter: kill with an id of -1 would signal every process it may reach, and an id
    // that was already waited for may belong to another process by now.
    if (pid_ > 0 && !status_) Kill();
}

void DrivenProcess::Kill() {
    ::kill(pid_, SIGKILL);
    // Collects the killed child so that it does not remain as a zombie, and records -1 as its
    // status.
    Wait();
}

int DrivenProcess::Wait() {
    // The child can be collected only once, so the result is kept and later calls return it. An
    // exit code of 3 gives 3, and an end by a signal gives -1.
    if (!status_) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return *status_;
}

std::string DrivenProcess::Out() const {
    return ReadFile(out_);
}
std::string DrivenProcess::Err() const {
    return ReadFile(err_);
}

::testing::AssertionResult BothEnded(DrivenProcess& first, DrivenProcess& second) {
    if (!first.Started() || !second.Started()) return ::testing::AssertionFailure() << "a game did not start";
    std::string failures;
    // Both games are waited for even when the first one failed, so the message holds the exit code
    // and error output of each that did.
    for (DrivenProcess* game : {&first, &second})
        if (const int code = game->Wait(); code != 0)
            failures += game->Profile().filename().string() + " ended with " + std::to_string(code) + ":\n" +
                        game->Err() + "\n";
    if (failures.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << failures;
}

fs::path ShortBattleGameFiles(const std::string& name, const std::function<void(nlohmann::json&)>& newPlayer,
                              const std::function<void(nlohmann::json&)>& general) {
    // The edits go to a copy in a temporary folder and the shared game files stay as they are. The
    // caller gets the folder.
    const fs::path folder = JourneyGame::TempFolder(name);
    fs::copy(engine::Assets::Root() / "game", folder, fs::copy_options::recursive);
    // Reads, changes and rewrites one JSON file. The input stream is closed before the file is
    // truncated, and a change that throws leaves the file untouched.
    auto edit = [&](const char* file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json json = nlohmann::json::parse(std::ifstream(folder / file));
        change(json);
        std::ofstream(folder / file, std::ios::trunc) << json.dump(2);
    };
    edit("meta_data.json", [&general](nlohmann::json& tables) {
        // The tables form a list, so the wanted one is searched for by its DataID. A pointer is
        // kept so that the edits reach the document itself and not a copy.
        nlohmann::json* found = nullptr;
        for (nlohmann::json& table : tables)
            if (table["DataID"] == "GeneralConfig") found = &table;
        if (found == nullptr) throw std::runtime_error("the game files hold no GeneralConfig");
        nlohmann::json& meta = *found;
        meta["MatchTimeSeconds"] = 60;
        meta["DoubleEnergyTimeSeconds"] = 30;
        meta["OvertimeSeconds"] = 30;
        // Long enough for the second game to press its button while the first one's room waits.
        meta["MinBattleSearchTime"] = 9;
        meta["MaxBattleSearchTime"] = 10;
        // The caller's change runs last and can override the values above. An empty function is
        // skipped, since calling it would throw.
        if (general) general(meta);
    });
    edit("new_player.json", [&](nlohmann::json& rules) {
        rules["DeckUnits"] = {"RUSH_U",    "BOOMER_U", "AUTOMAGUN_U", "SHARPS_U",
                              "SHOKERS_U", "MINIR_U",  "RUSTYB_U",    "MAMMOTH_U"};
        if (newPlayer) newPlayer(rules);
    });
    return folder;
}

std::string PrepareAccount(const fs::path& serverData, const fs::path& gameFiles, const fs::path& profile,
                           const std::function<void(nlohmann::json&)>& edit) {
    fs::create_directories(profile);
    // The device id is kept in the profile, and signing in with it here ties the account to
    // whatever game later starts on that profile.
    const std::string device = shell::LoadOrCreateDeviceId(profile);
    const server::GameConfig config = server::GameConfig::Load(gameFiles);
    server::storage::Database db(serverData);
    server::GameService service(db, config, true);
    const std::string id = service.Authenticate(device).userId;
    // Loading, editing and saving share one transaction, so an exception on the way does not leave
    // a half-prepared player.
    db.Transact([&] {
        server::storage::PlayerStore store(db);
        auto row = store.LoadPlayer(id);
        if (!row) throw std::runtime_error("the new account was not stored");
        nlohmann::json document = nlohmann::json::parse(row->document);
        // Where the training's last step leaves a player: done, and in the first arena (a battle
        // in arena 0 would never show on the replay TV).
        document["info"]["TutorialStep"] = 6;
        // A missing arena counts as 0 and becomes 1, while a player already in arena 3 stays
        // there.
        document["info"]["CurrentArena"] = std::max(document["info"].value("CurrentArena", 0), 1);
        // Runs after the defaults, which it may replace, and before the columns are copied, so a
        // new nickname or ranking reaches them too.
        if (edit) edit(document);
        // The columns the server looks players up by follow the edited document.
        row->nickname = document["info"]["NickName"].get<std::string>();
        row->ranking = document["info"]["Ranking"].get<std::int32_t>();
        row->friendTag = document["friends"]["MorvikTag"].get<std::string>();
        row->document = document.dump();
        store.SavePlayer(*row);
    });
    return id;
}

void PrepareSquad(const fs::path& serverData, const fs::path& gameFiles, const std::string& squadName,
                  const std::vector<SquadPlayer>& players, const std::string& privacy) {
    const server::GameConfig config = server::GameConfig::Load(gameFiles);
    server::storage::Database db(serverData);
    server::GameService service(db, config, true);
    // Counts on across all players, so no two requests of this squad share an id.
    std::int64_t requestId = 1;
    auto serve = [&](const std::string& id, const protocol::EventRequest& request) {
        // Requests go straight to the service without a network. A refusal throws, so that a
        // journey does not start from a squad that is only partly set up.
        const auto served = service.Handle(id, requestId++, request);
        if (served.reply.error)
            throw std::runtime_error(request.Key() + " was refused: " + served.reply.error->message);
        return nlohmann::json::parse(served.reply.scriptData);
    };
    std::string tag;
    for (const SquadPlayer& player : players) {
        serve(player.id, protocol::EventRequest("SET_USER_NICKNAME").Set("NICK_NAME", player.nickname));
        // The tag is still empty only for the first player, who founds the squad. The reply
        // supplies the tag with which everyone after that joins, so the order of the players
        // decides who the founder is.
        if (tag.empty()) {
            protocol::EventRequest found("CREATE_SQUAD");
            found.Set("SQUAD_NAME", squadName).Set("SQUAD_DESCRIPTION", "").Set("PRIVACY_TYPE", privacy);
            found.Set("MINIMUM_TROPHIES", 0).Set("SQUAD_FRAME", 0).Set("SQUAD_ICON", 0);
            found.Set("SQUAD_BACKGROUND", 0);
            found.Set("SQUAD_R", 255).Set("SQUAD_G", 126).Set("SQUAD_B", 0);
            tag = serve(player.id, found)["CreateSquadOutput"]["SquadData"]["SquadTag"].get<std::string>();
        } else {
            serve(player.id, protocol::EventRequest("JOIN_SQUAD").Set("SQUAD_ID", "").Set("SQUAD_TAG", tag));
        }
    }
}

void PrepareFriends(const fs::path& serverData, const fs::path& gameFiles, const std::string& askerId,
                    const std::string& answererId, const std::string& answererTag) {
    const server::GameConfig config = server::GameConfig::Load(gameFiles);
    server::storage::Database db(serverData);
    server::GameService service(db, config, true);
    auto serve = [&](const std::string& id, std::int64_t requestId, const protocol::EventRequest& request) {
        const auto served = service.Handle(id, requestId, request);
        if (served.reply.error)
            throw std::runtime_error(request.Key() + " was refused: " + served.reply.error->message);
    };
    // The request must be stored before it can be answered. It is addressed by the answerer's tag,
    // while the answer names the asker by player id.
    serve(askerId, 1, protocol::EventRequest("SEND_FRIEND_REQUEST").Set("FRIEND_MORVIK_TAG", answererTag));
    serve(answererId, 2,
          protocol::EventRequest("ANSWER_FRIEND_REQUEST").Set("ACCEPTED", 1).Set("REQUESTER_ID", askerId));
}

nlohmann::json StoredPlayer(const fs::path& serverData, const std::string& playerId) {
    server::storage::Database db(serverData);
    server::storage::PlayerStore store(db);
    auto row = store.LoadPlayer(playerId);
    // An unknown player gives a null document instead of an exception.
    return row ? nlohmann::json::parse(row->document) : nlohmann::json();
}

// Goes through the four unit buttons in turn: six rounds tap 0, 1, 2, 3, 0, 1. Zero rounds give an
// empty script.
std::string PlayingCards(int rounds) {
    std::string script;
    for (int round = 0; round < rounds; ++round)
        script +=
            "tap-if-shown UnitButton" + std::to_string(round % 4) + "\nskip-until ResultContinueButton 2s\n";
    return script;
}

// Finds the result title printed last, since the output may hold several. With a defeat at
// position 120 and a victory at 480, the answer is VICTORY. Without a title it is empty. The
// leading line break in each pattern ties it to the start of a line.
std::string ShownResult(const std::string& out) {
    static const std::pair<const char*, const char*> kTitles[] = {{"\nResultVictoryText \"", "VICTORY"},
                                                                  {"\nResultDefeatText \"", "DEFEAT"},
                                                                  {"\nResultDrawText \"", "DRAW"}};
    std::string shown;
    std::size_t latest = 0;
    for (const auto& [title, result] : kTitles) {
        const std::size_t at = out.rfind(title);
        if (at != std::string::npos && at >= latest) {
            latest = at;
            shown = result;
        }
    }
    return shown;
}

std::vector<MatchRecord> Matches(const fs::path& serverData) {
    server::storage::Database database(serverData);
    // The columns are read by position into the fields of MatchRecord, so the two orders must
    // change together. The query sets no order, so callers cannot count on the sequence of the
    // rows.
    SQLite::Statement query(database.Handle(),
                            "SELECT host_id, guest_id, game_mode, host_result, guest_result FROM matches");
    std::vector<MatchRecord> matches;
    while (query.executeStep()) {
        matches.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                           query.getColumn(2).getString(), query.getColumn(3).getString(),
                           query.getColumn(4).getString()});
    }
    return matches;
}

}  // namespace ombrel::journeys
