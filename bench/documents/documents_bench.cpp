// How fast the documents the server sends most are written and read: a full squad (members, a
// long chat history, open requests) and a replay file through gzip. Prints "name value" lines.

#include "core/io/gzip.h"
#include "core/io/json_mapping.h"
#include "protocol/squad_records.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace ombrel;

// Everything in it is fixed, so the text's size and the work of one write or read stay the same
// from run to run.
protocol::PlayerSquad BigSquad() {
    protocol::PlayerSquad squad;
    squad.SquadID = "squad-0001";
    squad.SquadName = "Rust Rangers";
    squad.SquadPrivacyType = "PUBLIC";
    for (int i = 0; i < 50; ++i) {
        protocol::PlayerInfo member;
        member.PlayerID = "player-" + std::to_string(i);
        member.NickName = "Ranger" + std::to_string(i);
        member.Ranking = 1000 + i * 37;
        member.LastSeen = 1767225600000 + i;
        squad.SquadMembers.push_back(member);
    }
    // i % 50 gives each of the 50 members ten messages; message 137, for example, comes from
    // player-37.
    for (int i = 0; i < 500; ++i) {
        squad.SquadMessages.push_back({"player-" + std::to_string(i % 50), "Ranger", squad.SquadID,
                                       "NORMAL_MESSAGE:good game, well played number " + std::to_string(i),
                                       std::to_string(i), std::to_string(1767225600000 + i)});
    }
    for (int i = 0; i < 20; ++i)
        squad.ActiveRequests.push_back(
            {"player-" + std::to_string(i), "RUSH_U", 1767225600000, 10, i % 10, {}});
    return squad;
}

// Runs fn a fixed number of times without a warm-up call, so the first call's extra costs count
// too. 200 calls in half a second give 400.
template <class Fn>
double PerSecond(int iterations, Fn&& fn) {
    auto start = Clock::now();
    for (int i = 0; i < iterations; ++i)
        fn();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return iterations / seconds;
}

}  // namespace

int main() {
    auto squad = BigSquad();
    std::string text = io::RecordToText(squad);
    // Gathers a size from each timed call. The exit status depends on the sum, so the compiler
    // cannot drop the work.
    std::size_t sink = 0;
    double writes = PerSecond(200, [&] { sink += io::RecordToText(squad).size(); });
    // Parses the text made before the timing began, so writing it is not counted here.
    double reads = PerSecond(
        200, [&] { sink += io::ParseRecord<protocol::PlayerSquad>(text, "squad").SquadMembers.size(); });
    std::printf("documents_squad_bytes %zu\n", text.size());
    std::printf("documents_squad_writes_per_s %.0f\n", writes);
    std::printf("documents_squad_reads_per_s %.0f\n", reads);

    // The fixed seed gives the same bytes each run. Values 0 to 15 carry only four random bits per
    // byte, which leaves gzip something to compress.
    std::mt19937 generator(7);
    std::vector<std::uint8_t> replay(4u << 20);
    for (auto& byte : replay)
        byte = static_cast<std::uint8_t>(generator() % 16);
    auto packed = io::GzipCompress(replay);
    auto start = Clock::now();
    constexpr int kRounds = 10;
    for (int i = 0; i < kRounds; ++i)
        sink += io::GzipDecompress(packed, replay.size()).size();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Counts inflated bytes, not packed ones: ten rounds of 4 MiB in half a second give 80.
    std::printf("gzip_inflate_mib_per_s %.0f\n", kRounds * 4.0 / seconds);
    return sink == 0 ? 1 : 0;
}
