#pragma once
// A reply written to the development log whole, as the history and shop calls do, with every
// credential and transfer address blanked: a key that names a token, an address or a code keeps
// its place with the value "(hidden)", and so does any text that is itself an address.

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace ombrel::backend {

std::string ReplyForLog(const nlohmann::json& reply);

}  // namespace ombrel::backend
