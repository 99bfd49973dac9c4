#pragma once
// One record of the player's state, read through a store that may not exist yet: null while the
// game has no store or the record has not been downloaded, so a screen built early draws nothing
// rather than reading past the start-up download.

#include "data/player_db.h"

#include <memory>

namespace ombrel::data {

template <class Record>
Record* PlayerPart(const PlayerDB* store, std::shared_ptr<Record> PlayerDB::*record) {
    return store && store->*record ? (store->*record).get() : nullptr;
}

}  // namespace ombrel::data
