#pragma once
// Replay files, kept by upload id with their uploader and match. Call inside Database::Transact.

#include "server/storage/database.h"

#include <optional>
#include <string>

namespace ombrel::server::storage {

class ReplayStore {
public:
    explicit ReplayStore(Database& db) : db_(db) {}

    void Save(const std::string& uploadId, const std::string& owner, const std::string& matchId,
              const std::string& bytes);
    std::optional<std::string> Load(const std::string& uploadId);

private:
    Database& db_;
};

}  // namespace ombrel::server::storage
