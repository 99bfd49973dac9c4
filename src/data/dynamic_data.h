#pragma once
// The player's whole dynamic state, as the last start-up download brings it: ten player
// documents, four world documents and three season flags. It is taken whole: every sub-document
// is read and checked first, and only then are the stores changed, so a bad download leaves the
// previous run's state untouched. The error names the sub-document in the form the error report
// shows: "Error Parsing PlayerChestsData...\n" and the fault.

#include "core/io/json_value.h"

namespace ombrel::data {

class GameMetaDataDB;
class PlayerDB;

void ApplyDynamicData(const io::JsonIn& document, PlayerDB& player, GameMetaDataDB& meta);

}  // namespace ombrel::data
