#pragma once
// The game's line to its server, made afresh for the first run and for each restart.

#include "platform/backend_connection.h"

#include <memory>
#include <string>

namespace ombrel::app {

std::unique_ptr<platform::BackendConnection> MakeServerLine(const std::string& url);

}  // namespace ombrel::app
