#pragma once
// Games that meet on one server, each its own process played by ombrel-drive from a script, with
// its output kept in files; and the helpers their journeys share: game files for short battles
// and full decks, and accounts the server already knows before a game first starts.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::journeys {

class DrivenProcess {
public:
    // `trained`: the game first plays a start through the training, as ombrel-drive --trained.
    DrivenProcess(const std::filesystem::path& folder, const std::string& name, const std::string& script,
                  const std::string& serverUrl, bool trained = true);
    ~DrivenProcess();
    DrivenProcess(const DrivenProcess&) = delete;
    DrivenProcess& operator=(const DrivenProcess&) = delete;

    void Kill();
    // The exit code, or -1 for a game that did not end by itself.
    int Wait();
    bool Started() const { return pid_ > 0; }
    std::string Out() const;
    std::string Err() const;
    const std::filesystem::path& Profile() const { return profile_; }
    // The profile folder a game of this name plays in, under `folder`.
    static std::filesystem::path ProfileOf(const std::filesystem::path& folder, const std::string& name);

private:
    std::filesystem::path out_, err_, profile_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Waits for two games played side by side: both must have started, and both must end by
// themselves with exit code 0. A failure names each game that did not, with its error output.
::testing::AssertionResult BothEnded(DrivenProcess& first, DrivenProcess& second);

// The shipped game files with one-minute battles, an eight-card starting deck, `newPlayer`
// applied to the new player's rules and `general` to the general settings (after the shortened
// battle's); removed by the caller.
std::filesystem::path ShortBattleGameFiles(const std::string& name,
                                           const std::function<void(nlohmann::json&)>& newPlayer = {},
                                           const std::function<void(nlohmann::json&)>& general = {});

// Makes the account of the game that will play in `profile` on the server stored in `serverData`
// (which must not be running), as a first start would, with the training done (and so in the
// first arena) and `edit` applied to its stored document. Returns the player's id.
std::string PrepareAccount(const std::filesystem::path& serverData, const std::filesystem::path& gameFiles,
                           const std::filesystem::path& profile,
                           const std::function<void(nlohmann::json&)>& edit = {});

// A public squad on the server stored in `serverData` (which must not be running), as its players
// would make it: each prepared account takes its nickname, the first founds the squad named
// `squadName` and the others join it (so a private squad holds its founder only). Each player is
// an id and a nickname.
struct SquadPlayer {
    std::string id, nickname;
};
void PrepareSquad(const std::filesystem::path& serverData, const std::filesystem::path& gameFiles,
                  const std::string& squadName, const std::vector<SquadPlayer>& players,
                  const std::string& privacy = "PUBLIC");

// Two prepared accounts made friends on the server stored in `serverData` (which must not be
// running), as their players would: `asker` sends a request to the tag of `answerer`, who accepts.
void PrepareFriends(const std::filesystem::path& serverData, const std::filesystem::path& gameFiles,
                    const std::string& askerId, const std::string& answererId,
                    const std::string& answererTag);

// The player's stored document, read from a server that has stopped.
nlohmann::json StoredPlayer(const std::filesystem::path& serverData, const std::string& playerId);

// A card from the hand every two seconds, `rounds` times, until the result screen shows.
std::string PlayingCards(int rounds);

// From the result, read from the screen, on to the menus.
inline constexpr const char* kToTheEnd =
    "wait-for ResultContinueButton 240s\nskip 3s\nprint\ntap ResultContinueButton\nwait-for BtnBattle 60s\n";

// The result the last printed result screen showed ("VICTORY", "DEFEAT", "DRAW"), or empty: only
// the shown one of its three titles prints.
std::string ShownResult(const std::string& out);

struct MatchRecord {
    std::string host, guest, mode, hostResult, guestResult;
};
// The matches the server registered, read from its database once it has stopped.
std::vector<MatchRecord> Matches(const std::filesystem::path& serverData);

}  // namespace ombrel::journeys
