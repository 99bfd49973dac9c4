#pragma once
// Where the game's analytics go on this desktop build: every service the game reports to (product
// analytics, game analytics, install attribution, attribution events and the social network's
// app events) is a sink that records what it was told, in memory for the menus' development tools
// and, when a journal file is given, one JSON object per line in that file. Nothing leaves the
// machine; the gateway is what lets the callers treat the five services as real.
//
// The journal is bounded: once it would grow past kJournalBytes it becomes "<name>.1", replacing
// the one before, and a fresh journal begins. A profile never holds more than twice the bound.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrel::platform::services {

enum class AnalyticsService { Product, Game, Install, Attribution, Social };
std::string_view ServiceName(AnalyticsService service);

struct AnalyticsRecord {
    AnalyticsService service = AnalyticsService::Product;
    std::string kind;  // "event", "design", "progression", "business", "revenue", "user", "start"
    std::string name;
    std::vector<std::pair<std::string, std::string>> properties;
};

class AnalyticsGateway {
public:
    // Keeps the latest records in memory; older ones are only in the journal.
    static constexpr std::size_t kKeptRecords = 2000;
    // About a month of play's records, and still quick to read through by hand.
    static constexpr std::uintmax_t kJournalBytes = 1024 * 1024;

    explicit AnalyticsGateway(std::optional<std::filesystem::path> journal = std::nullopt);

    void Record(AnalyticsRecord record);
    const std::deque<AnalyticsRecord>& Recorded() const { return records_; }
    // Records of one service with this name, in order.
    std::vector<AnalyticsRecord> Find(AnalyticsService service, std::string_view name) const;
    void Clear() { records_.clear(); }

private:
    void Append(const AnalyticsRecord& record) const;

    std::optional<std::filesystem::path> journal_;
    std::deque<AnalyticsRecord> records_;
};

}  // namespace ombrel::platform::services
