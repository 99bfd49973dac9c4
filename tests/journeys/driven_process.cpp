#include "driven_process.h"

#include "engine/assets.h"
#include "journey_game.h"
#include "server/game_config.h"
#include "server/game_service.h"
#include "server/storage/database.h"
#include "server/storage/player_store.h"
#include "shell/device_id.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace ombrel::journeys {

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

}  // namespace

fs::path DrivenProcess::ProfileOf(const fs::path& folder, const std::string& name) {
    return folder / (name + "-profile");
}

DrivenProcess::DrivenProcess(const fs::path& folder, const std::string& name, const std::string& script,
                             const std::string& serverUrl, bool trained)
    : out_(folder / (name + ".out")), err_(folder / (name + ".err")), profile_(ProfileOf(folder, name)) {
    const fs::path scriptFile = folder / (name + ".txt");
    std::ofstream(scriptFile) << script;
    fs::create_directories(profile_);
    std::vector<std::string> words = {
        OMBREL_DRIVE_PROGRAM, "--real-time", "--script", scriptFile, "--server", serverUrl,
        "--data-dir",         profile_,      "--shots",  folder};
    if (trained) words.insert(words.begin() + 1, "--trained");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The software GL driver's own allocations are no leak of the game's.
    std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0"};
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("ASAN_OPTIONS=")) environment.emplace_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    const int failed = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) pid_ = -1;
}

DrivenProcess::~DrivenProcess() {
    if (pid_ > 0 && !status_) Kill();
}

void DrivenProcess::Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
}

int DrivenProcess::Wait() {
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

fs::path ShortBattleGameFiles(const std::string& name,
                              const std::function<void(nlohmann::json&)>& newPlayer) {
    const fs::path folder = JourneyGame::TempFolder(name);
    fs::copy(engine::Assets::Root() / "game", folder, fs::copy_options::recursive);
    auto edit = [&](const char* file, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json json = nlohmann::json::parse(std::ifstream(folder / file));
        change(json);
        std::ofstream(folder / file, std::ios::trunc) << json.dump(2);
    };
    edit("meta_data.json", [](nlohmann::json& tables) {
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
    const std::string device = shell::LoadOrCreateDeviceId(profile);
    const server::GameConfig config = server::GameConfig::Load(gameFiles);
    server::storage::Database db(serverData);
    server::GameService service(db, config, true);
    const std::string id = service.Authenticate(device).userId;
    db.Transact([&] {
        server::storage::PlayerStore store(db);
        auto row = store.LoadPlayer(id);
        if (!row) throw std::runtime_error("the new account was not stored");
        nlohmann::json document = nlohmann::json::parse(row->document);
        document["info"]["TutorialStep"] = 6;
        if (edit) edit(document);
        row->document = document.dump();
        store.SavePlayer(*row);
    });
    return id;
}

nlohmann::json StoredPlayer(const fs::path& serverData, const std::string& playerId) {
    server::storage::Database db(serverData);
    server::storage::PlayerStore store(db);
    auto row = store.LoadPlayer(playerId);
    return row ? nlohmann::json::parse(row->document) : nlohmann::json();
}

}  // namespace ombrel::journeys
