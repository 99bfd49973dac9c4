#include "platform/services/analytics_gateway.h"

#include <fstream>

namespace ombrel::platform::services {
namespace {

// The journal is read by people: tabs and line breaks in a name or value would break its lines.
std::string Flat(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    }
    return out;
}

}  // namespace

std::string_view ServiceName(AnalyticsService service) {
    switch (service) {
        case AnalyticsService::Product: return "product";
        case AnalyticsService::Game: return "game";
        case AnalyticsService::Install: return "install";
        case AnalyticsService::Attribution: return "attribution";
        case AnalyticsService::Social: return "social";
    }
    return "unknown";
}

AnalyticsGateway::AnalyticsGateway(std::optional<std::filesystem::path> journal) : journal_(std::move(journal)) {}

void AnalyticsGateway::Record(AnalyticsRecord record) {
    Append(record);
    records_.push_back(std::move(record));
    while (records_.size() > kKeptRecords) records_.pop_front();
}

std::vector<AnalyticsRecord> AnalyticsGateway::Find(AnalyticsService service, std::string_view name) const {
    std::vector<AnalyticsRecord> found;
    for (const auto& record : records_) {
        if (record.service == service && record.name == name) found.push_back(record);
    }
    return found;
}

void AnalyticsGateway::Append(const AnalyticsRecord& record) const {
    if (!journal_) return;
    std::ofstream out(*journal_, std::ios::app);
    if (!out) return;  // a full disk costs the journal, never the game
    out << ServiceName(record.service) << '\t' << Flat(record.kind) << '\t' << Flat(record.name);
    for (const auto& [key, value] : record.properties) out << '\t' << Flat(key) << '=' << Flat(value);
    out << '\n';
}

}  // namespace ombrel::platform::services
