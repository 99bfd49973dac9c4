#include "platform/services/analytics_gateway.h"

#include "core/io/json_value.h"

#include <fstream>
#include <system_error>

namespace ombrel::platform::services {
namespace {

std::string JsonLine(const AnalyticsRecord& record) {
    io::JsonDocument document;
    auto out = document.Out();
    out.Member("service").Set(ServiceName(record.service));
    out.Member("kind").Set(record.kind);
    out.Member("name").Set(record.name);
    auto properties = out.Member("properties");
    properties.MakeObject();
    for (const auto& [key, value] : record.properties)
        properties.Member(key).Set(value);
    return document.Text() + '\n';
}

}  // namespace

std::string_view ServiceName(AnalyticsService service) {
    switch (service) {
        case AnalyticsService::Product:
            return "product";
        case AnalyticsService::Game:
            return "game";
        case AnalyticsService::Install:
            return "install";
        case AnalyticsService::Attribution:
            return "attribution";
        case AnalyticsService::Social:
            return "social";
    }
    return "unknown";
}

AnalyticsGateway::AnalyticsGateway(std::optional<std::filesystem::path> journal)
    : journal_(std::move(journal)) {}

void AnalyticsGateway::Record(AnalyticsRecord record) {
    Append(record);
    records_.push_back(std::move(record));
    while (records_.size() > kKeptRecords)
        records_.pop_front();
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
    const std::string line = JsonLine(record);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*journal_, error);
    if (!error && size + line.size() > kJournalBytes) {
        std::filesystem::path older = *journal_;
        older += ".1";
        std::filesystem::rename(*journal_, older, error);
    }
    std::ofstream out(*journal_, std::ios::app | std::ios::binary);
    if (out) out << line;  // a full disk costs the journal, never the game
}

}  // namespace ombrel::platform::services
