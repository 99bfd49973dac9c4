#pragma once
// The JSON library itself, for the few files that build or take apart documents by hand (the
// wire codecs, the event tables). Everything else goes through json_value.h and json_mapping.h.

#include "core/io/json_value.h"

#include <nlohmann/json.hpp>
